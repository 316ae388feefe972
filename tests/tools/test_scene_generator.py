"""The scene generator against the game's component schema: a name the game does not register, or a
value it would not accept, stops the generator with a message naming it and writes nothing."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
SCENES = os.path.join(ROOT, 'tools', 'scenes')
sys.path.insert(0, SCENES)
sys.dont_write_bytecode = True

import compose  # noqa: E402
import scenekit  # noqa: E402
from scenekit import Bind, CompRef, Node, Registry, SchemaError, write_scene  # noqa: E402


def game_schema():
    with open(scenekit.SCHEMA, encoding='utf-8') as f:
        return json.load(f)


def rename(items, old, new):
    for x in items:
        if x['name'] == old:
            x['name'] = new
            return
    raise AssertionError('%s is not in the schema any more; pick another for this test' % old)


class GeneratorAgainstARenamedCpp(unittest.TestCase):
    """The game's schema as it would be after a rename in C++ that the generator did not follow."""

    def run_generator(self, schema, from_game=False):
        """Runs the generator in check mode against `schema`, given as a dump file or, with `from_game`,
        printed by a stand-in for a built game."""
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, 'schema.json')
            with open(path, 'w', encoding='utf-8') as f:
                json.dump(schema, f)
            source = ['--schema', path]
            if from_game:
                game = os.path.join(d, 'velmora')
                with open(game, 'w', encoding='utf-8') as f:
                    f.write('#!%s\nimport sys\nassert sys.argv[1:] == ["--dump-schema"]\n'
                            'sys.stdout.write(open(%r).read())\n' % (sys.executable, path))
                os.chmod(game, 0o755)
                source = ['--velmora', game]
            return subprocess.run([sys.executable, os.path.join(SCENES, 'make_scenes.py'), '--check'] + source,
                                  capture_output=True, text=True)

    def test_the_game_schema_passes(self):
        r = self.run_generator(game_schema())
        self.assertEqual(r.returncode, 0, r.stderr + r.stdout)

    def test_a_rename_fails_naming_what_is_missing(self):
        def op(s):
            rename(s['components']['MainGameScript']['ops'], 'GotoMakeup', 'GotoMakeUp')

        def field(s):
            rename(s['components']['ItemButtonScript']['fields'], 'lockImage', 'lockIcon')

        def component(s):
            s['components']['ScoreBar'] = s['components'].pop('ItemScoreScript')

        cases = [(op, 'operation MainGameScript.GotoMakeup'),
                 (field, 'no field lockImage on ItemButtonScript'),
                 (component, 'component ItemScoreScript, which the game does not register')]
        for change, named in cases:
            with self.subTest(named):
                schema = game_schema()
                change(schema)
                r = self.run_generator(schema)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(named, r.stderr)
                self.assertIn('velmora --dump-schema', r.stderr)

    def test_a_built_game_that_lacks_an_operation_fails_the_generator(self):
        schema = game_schema()
        rename(schema['components']['MainGameScript']['ops'], 'GotoMakeup', 'GotoMakeUp')
        r = self.run_generator(schema, from_game=True)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn('operation MainGameScript.GotoMakeup, which the game does not register', r.stderr)
        self.assertIn('velmora', r.stderr)


FIXTURE = {'components': {
    'Panel': {'fields': [{'name': 'size', 'type': 'int'},
                         {'name': 'mode', 'type': 'enum', 'enum': ['Dress', 'MakeUp']},
                         {'name': 'tint', 'type': 'colour'},
                         {'name': 'label', 'type': 'component', 'component': 'Label', 'required': True},
                         {'name': 'onTap', 'type': 'event'}],
              'ops': [{'name': 'Close', 'arg': 'none'}, {'name': 'Add', 'arg': 'int'}]},
    'Label': {'fields': [], 'ops': []}}}


class FixtureSchemaTest(unittest.TestCase):
    """A scratch folder with the fixture's schema in it, read into `self.reg`."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        path = os.path.join(self.dir.name, 'schema.json')
        with open(path, 'w', encoding='utf-8') as f:
            json.dump(FIXTURE, f)
        self.reg = Registry(path)

    def tearDown(self):
        self.dir.cleanup()


class WriterChecksValues(FixtureSchemaTest):
    def write(self, **fields):
        root = Node('Root')
        text = Node('Text', root).add('Label')
        bare = Node('Bare', root)
        fields = {k: (v(text, bare) if callable(v) else v) for k, v in fields.items()}
        fields.setdefault('label', CompRef(text, 'Label'))
        root.add('Panel', **fields)
        out = os.path.join(self.dir.name, 'S.json')
        write_scene(out, [root], self.reg)
        return out

    def test_a_well_made_file_is_written(self):
        out = self.write(size=3.0, mode='MakeUp', tint=[1, 0.5, 0],
                         onTap=lambda t, b: [Bind(t.parent, 'Panel', 'Add', 2), Bind(t.parent, 'Panel', 'Close')])
        with open(out, encoding='utf-8') as f:
            self.assertIn('"op": "Add"', f.read())

    def test_each_fault_is_named_and_nothing_is_written(self):
        cases = [
            ({'size': '3'}, "Panel.size: expected int, not '3'"),
            ({'size': True}, 'Panel.size: expected int, not True'),
            ({'size': 2.5}, 'Panel.size: expected int, not 2.5'),
            ({'mode': 'Party'}, "expected one of Dress, MakeUp, not 'Party'"),
            ({'tint': [1, 2]}, 'Panel.tint: expected colour'),
            ({'label': None}, 'Panel.label is required and not given'),
            ({'label': lambda t, b: CompRef(b, 'Label')}, 'Panel.label: Bare has no Label'),
            ({'colour': '#fff'}, 'no field colour on Panel'),
            ({'onTap': lambda t, b: Bind(t.parent, 'Panel', 'Close', 1)}, 'Panel.Close takes no argument'),
            ({'onTap': lambda t, b: Bind(t.parent, 'Panel', 'Add', 'two')}, "Panel.Add takes int, not 'two'"),
            ({'onTap': lambda t, b: Bind(t.parent, 'Panel', 'Add')}, 'Panel.Add takes int, not None'),
            ({'onTap': lambda t, b: Bind(t.parent, 'Dialog', 'Close')}, 'component Dialog'),
        ]
        for fields, named in cases:
            with self.subTest(named):
                with self.assertRaises(SchemaError) as e:
                    self.write(**fields)
                self.assertIn(named, str(e.exception))
                self.assertEqual(e.exception.code, str(e.exception))  # exits with the message
                self.assertFalse(os.path.exists(os.path.join(self.dir.name, 'S.json')))


def read(path):
    with open(path, encoding='utf-8') as f:
        return json.loads(''.join(line for line in f if not line.startswith('//')))


class ScenesFromSharedParts(FixtureSchemaTest):
    """A scene placing a shared part says only what it adds; what an edit cannot say stops the
    generator rather than being written wrong."""

    @staticmethod
    def part(extra=False):
        """A panel root with a card and a title on it, and a manager root beside it; with `extra`, the
        guided form: a hint under the card, the title's size and taps changed, a label added to it."""
        root = Node('Panel')
        card = Node('Card', root)
        title = Node('Title', card).add('Label')
        manager = Node('Manager').add('Label')
        title.add('Panel', size=1, label=CompRef(title, 'Label'), onTap=[Bind(root, 'Panel', 'Close')])
        root.add('Panel', label=CompRef(manager, 'Label'))
        if extra:
            Node('Hint', card).add('Label')
            title.set('Panel', size=2, onTap=[Bind(root, 'Panel', 'Close'), Bind(manager, 'Panel', 'Add', 1)])
            manager.add('Panel', label=CompRef(manager, 'Label'))
        return [root, manager]

    def test_a_guided_scene_is_its_part_with_edits(self):
        parts = compose.Parts(self.reg, self.dir.name)
        parts.share('ui', self.part()[:1])
        out = os.path.join(self.dir.name, 'S.json')
        parts.write_scene(out, self.part(extra=True), ('ui',))
        tmpl = read(os.path.join(self.dir.name, 'templates', 'ui', 'Panel.json'))['root']
        # Inside the part its own objects are named from the holder; the manager, outside it, from the
        # scene's roots.
        self.assertEqual(tmpl['components'][0]['label'], '/Manager')
        self.assertEqual(tmpl['children'][0]['children'][0]['components'][1]['label'], './')
        placed = read(out)['objects'][0]
        self.assertEqual(placed['template'], 'templates/ui/Panel.json')
        self.assertEqual(list(placed['edits']), ['Card', 'Card/Title'])
        self.assertEqual(placed['edits']['Card'], {'children': [{'name': 'Hint', 'components': [{'type': 'Label'}]}]})
        # Only the fields that differ, the taps whole.
        self.assertEqual(placed['edits']['Card/Title']['components'], [{'type': 'Panel', 'size': 2, 'onTap': [
            {'target': '../..', 'component': 'Panel', 'op': 'Close'},
            {'target': 'Manager', 'component': 'Panel', 'op': 'Add', 'arg': 1}]}])

    def test_what_an_edit_cannot_say_stops_the_generator(self):
        def dropped_child(roots):
            roots[0].children[0].children.clear()

        def other_component_order(roots):
            roots[0].comps.insert(0, scenekit.Comp('Label', {}))

        def dropped_field(roots):
            roots[0].children[0].children[0].comp('Panel').fields.pop('size')

        for change in (dropped_child, other_component_order, dropped_field):
            with self.subTest(change.__name__):
                parts = compose.Parts(self.reg, self.dir.name)
                parts.share('ui', self.part()[:1])
                roots = self.part()
                change(roots)
                with self.assertRaises(SystemExit):
                    parts.write_scene(os.path.join(self.dir.name, 'S.json'), roots, ('ui',))


class PathsFromTheHolder(unittest.TestCase):
    def test_near_objects_are_named_from_the_holder_and_far_ones_not(self):
        root = Node('R')
        card = Node('Card', root)
        button = Node('Button', card)
        icon = Node('Icon', button)
        deep = Node('Deep', Node('B', Node('A', root)))
        for target, holder, path in ((button, button, './'), (icon, button, './Icon'), (card, button, '..'),
                                     (root, button, '../..'), (deep, button, '../../A/B/Deep'),
                                     (root, icon, None)):
            with self.subTest(path):
                self.assertEqual(scenekit.relative_path(target, holder), path)


if __name__ == '__main__':
    unittest.main()
