"""Small kit for writing Velmora's scene and template files from Python.

A scene is a tree of `Node`s.  Components are added with `Node.add`, field values may be plain
JSON values, other `Node`s (written as object paths) or `Bind` lists (event bindings).  Paths are
worked out when the file is written, so a node can be referred to before its place in the tree is
final.

`Registry` is the game's own list of component classes, their fields and operations, as
`velmora --dump-schema` prints it.  `load_registry` reads it from a built game when one is newer than
the copy committed beside this file (schema.json, which it then brings up to date), else from that
copy; a test fails when the copy differs from what the game registers.  Every component, field,
operation and value a file is given is checked against it: a name the game does not register, a
value of the wrong kind or a required field left out stops the generator with a message naming it,
and nothing of that file is written.
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from genfile import ROOT, Output, finish_check, json_comment, shown, to_json, write_text  # noqa: E402,F401

SCHEMA = os.path.join(HERE, 'schema.json')
GENERATOR = 'tools/scenes/make_scenes.py'
REFRESH = ('build the game and run the generator again (it reads a newer built game), or refresh the copy: '
           'velmora --dump-schema > tools/scenes/schema.json')

# ---------------------------------------------------------------- the component registry


class SchemaError(SystemExit):
    """Content that the game's registry does not accept; exits the generator with the problems."""

    def __init__(self, where, problems, registry=None):
        source = registry.source if registry else shown(SCHEMA)
        text = '%s: %d problem%s against the game\'s components (%s):\n' % (
            where, len(problems), '' if len(problems) == 1 else 's', source)
        text += ''.join('  %s\n' % p for p in problems)
        if registry and registry.from_game:
            text += ('The game does not register what is named: use the names the C++ has now, or rebuild '
                     'the game if its code has them.')
        else:
            text += 'If the C++ has what is named, the schema copy is out of date: ' + REFRESH
        super().__init__(text)
        self.problems = problems


class Registry:
    """The component classes the game registers, read from the dumped schema."""

    def __init__(self, path=SCHEMA, text=None, source=None):
        """From a schema file, or from the `text` a game printed (`source` names the game)."""
        self.source = source or shown(path)
        self.from_game = text is not None
        try:
            if text is None:
                with open(path, encoding='utf-8') as f:
                    text = f.read()
            doc = json.loads(text)
        except (OSError, ValueError) as e:
            raise SystemExit('cannot read the game\'s component schema %s: %s\n%s' % (self.source, e, REFRESH))
        self.classes = {}  # name -> {'fields': {name: field}, 'ops': {name: arg kind}}
        for name, c in doc['components'].items():
            self.classes[name] = {'fields': {f['name']: f for f in c['fields']},
                                  'ops': {o['name']: o['arg'] for o in c['ops']}}

    def has(self, cls):
        return cls in self.classes

    def has_op(self, cls, op):
        return cls in self.classes and op in self.classes[cls]['ops']

    def field(self, cls, name):
        return self.classes.get(cls, {}).get('fields', {}).get(name)

    def required(self, cls):
        return [n for n, f in self.classes.get(cls, {}).get('fields', {}).items() if f.get('required')]


BUILT_GAMES = ['build/debug/velmora', 'build/release/velmora', 'build/asan/velmora']


def load_registry(schema=None, velmora=None):
    """The registry to check content against: `schema` (a dump file) when given; else the dump of the
    game `velmora`, or of the newest built game when it is newer than the committed copy; else that
    copy.  A dump taken from a game also brings the copy up to date (in check mode, a copy that
    differs is listed as a differing file)."""
    if schema:
        return Registry(schema)
    if velmora is None:
        built = [p for p in (os.path.join(ROOT, b) for b in BUILT_GAMES) if os.path.exists(p)]
        newest = max(built, key=os.path.getmtime, default=None)
        if newest and (not os.path.exists(SCHEMA) or os.path.getmtime(newest) > os.path.getmtime(SCHEMA)):
            velmora = newest
    if velmora is None:
        return Registry(SCHEMA)
    try:
        run = subprocess.run([velmora, '--dump-schema'], capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.SubprocessError) as e:
        raise SystemExit('cannot run %s --dump-schema: %s' % (shown(velmora), e))
    if run.returncode != 0:
        raise SystemExit('%s --dump-schema failed (exit %d): %s' % (shown(velmora), run.returncode,
                                                                    run.stderr.strip()))
    reg = Registry(text=run.stdout, source=shown(velmora))
    if write_text(SCHEMA, run.stdout) and not Output.check:
        print('%s brought up to date from %s' % (shown(SCHEMA), shown(velmora)))
    return reg


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _is_whole(v):
    """An integer, or a float with no fraction (written as an integer)."""
    return _is_number(v) and float(v).is_integer()


def _numbers(v, lo, hi):
    return isinstance(v, (list, tuple)) and lo <= len(v) <= hi and all(_is_number(x) for x in v)


ASSET_KINDS = {'picture', 'sound', 'font', 'text', 'template'}


def kind_problem(kind, v, field=None):
    """Why `v` (a generator value, before writing) cannot be a field of this kind; None if it can."""
    if kind.endswith('[]'):
        if not isinstance(v, (list, tuple)):
            return 'expected a list of %s' % kind[:-2]
        for i, x in enumerate(v):
            p = kind_problem(kind[:-2], x, field)
            if p:
                return '[%d]: %s' % (i, p)
        return None
    ok = {
        'int': lambda: _is_whole(v),
        'float': lambda: _is_number(v),
        'bool': lambda: isinstance(v, bool),
        'string': lambda: isinstance(v, str),
        'colour': lambda: (isinstance(v, str) and v.startswith('#')) or _numbers(v, 3, 4),
        'vector2': lambda: _numbers(v, 2, 2),
        'vector3': lambda: _numbers(v, 2, 3),
        'object': lambda: isinstance(v, (Node, str)),
        'component': lambda: isinstance(v, (Node, CompRef, str)),
        'event': lambda: isinstance(v, Bind) or (isinstance(v, (list, tuple)) and
                                                 all(isinstance(b, Bind) for b in v)),
        'enum': lambda: (isinstance(v, str) and v in (field or {}).get('enum', [])),
    }.get(kind, lambda: isinstance(v, str) if kind in ASSET_KINDS else True)
    if ok():
        return None
    if kind == 'enum':
        return 'expected one of %s, not %r' % (', '.join((field or {}).get('enum', [])), v)
    return 'expected %s, not %r' % (kind, v if not isinstance(v, Node) else 'object ' + v.name)


ARG_OK = {
    'int': _is_whole,
    'float': _is_number,
    'bool': lambda a: isinstance(a, bool),
    'string': lambda a: isinstance(a, str),
    'object': lambda a: isinstance(a, (Node, str)),
}


# ---------------------------------------------------------------- scene objects


class Bind:
    """One event binding: target object, component class, operation, optional argument."""

    def __init__(self, target, component, op, arg=None, has_arg=None):
        self.target, self.component, self.op, self.arg = target, component, op, arg
        self.has_arg = (arg is not None) if has_arg is None else has_arg


class CompRef:
    """A field that refers to a component of the given class on `node`."""

    def __init__(self, node, type_):
        self.node, self.type = node, type_


class Comp:
    def __init__(self, type_, fields):
        self.type = type_
        self.fields = fields


class Node:
    def __init__(self, name, parent=None, active=True, position=None, scale=None, tag=None):
        assert name and '/' not in name and ' ' not in name, name
        self.name = name
        self.parent = None
        self.children = []
        self.comps = []
        self.active = active
        self.position = position
        self.scale = scale
        self.tag = tag
        if parent is not None:
            parent.attach(self)

    def attach(self, child):
        assert child.parent is None
        assert all(c.name != child.name for c in self.children), (self.path(), child.name)
        child.parent = self
        self.children.append(child)
        return child

    def add(self, type_, **fields):
        self.comps.append(Comp(type_, fields))
        return self

    def comp(self, type_):
        for c in self.comps:
            if c.type == type_:
                return c
        return None

    def set(self, type_, **fields):
        self.comp(type_).fields.update(fields)
        return self

    def root(self):
        n = self
        while n.parent is not None:
            n = n.parent
        return n

    def path(self, base=None):
        """Path from the file's roots; in a template (base = its root) from below the root."""
        names = []
        n = self
        while n is not None and n is not base:
            names.append(n.name)
            n = n.parent
        if base is not None and n is None:
            raise ValueError('%s is not inside the template %s' % (self.name, base.name))
        return '/'.join(reversed(names))

    def find(self, path):
        n = self
        for part in path.split('/'):
            n = next(c for c in n.children if c.name == part)
        return n

    def index(self):
        return self.parent.children.index(self)


# ---------------------------------------------------------------- writing


# How far up from the object holding a field a path climbs before it is written from the file's roots
# instead: "../Title" and "../../Card/Label" read at a glance, a longer climb does not.
CLIMB = 2


def relative_path(target, holder):
    """`target` from `holder`: "./" for the holder itself, "./Label" below it, "../Title" beside it,
    "../.." two up; None when it lies further than CLIMB steps up."""
    up = holder
    for k in range(CLIMB + 1):
        if up is None:
            return None
        names = []
        n = target
        while n is not None and n is not up:
            names.append(n.name)
            n = n.parent
        if n is up:
            down = '/'.join(reversed(names))
            if k == 0:
                return './' + down
            return '/'.join(['..'] * k) + ('/' + down if down else '')
        up = up.parent
    return None


def tidy(v, places):
    """A number as a designer would type it: at most `places` decimals (no 37.599999999999994)."""
    if isinstance(v, float):
        return round(v, places)
    if isinstance(v, (list, tuple)) and all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v):
        return [tidy(x, places) for x in v]
    return v


# Decimals kept for a component's numbers: canvas units (a thousandth of a pixel, which keeps every picture's pixels
# where they were), and the world's units of 100 pixels and everything else.
CANVAS_PLACES, PLACES = 3, 4
CANVAS_COMPONENTS = {'RectTransform'}


class Writer:
    def __init__(self, registry, base=None):
        self.reg = registry
        self.base = base  # template root, or None in a scene
        self.problems = []

    def ref(self, node, holder=None):
        """A path to `node` as the field of `holder` names it: from the holder when it is near, else
        from the file's roots; from a template to an object outside it, from the scene's roots."""
        if self.base is not None and node.root() is not self.base.root():
            return '/' + node.path()
        if self.base is not None and not _inside(node, self.base):
            return '/' + node.path()
        near = relative_path(node, holder) if holder is not None else None
        return near or node.path(self.base)

    def value(self, v, where, holder=None):
        if isinstance(v, Node):
            return self.ref(v, holder)
        if isinstance(v, (list, tuple)):
            if v and all(isinstance(b, Bind) for b in v):
                return self.bindings(v, where, holder)
            return [self.value(x, where, holder) for x in v]
        if isinstance(v, Bind):
            return self.bindings([v], where, holder)
        return v

    def bindings(self, binds, where, holder=None):
        out = []
        for b in binds:
            if not self.reg.has(b.component):
                self.problems.append('%s: binding to component %s, which the game does not register'
                                     % (where, b.component))
            elif not self.reg.has_op(b.component, b.op):
                self.problems.append('%s: binding to operation %s.%s, which the game does not register'
                                     % (where, b.component, b.op))
            else:
                arg = self.reg.classes[b.component]['ops'][b.op]
                if arg == 'none' and b.has_arg:
                    self.problems.append('%s: %s.%s takes no argument' % (where, b.component, b.op))
                elif arg != 'none' and not (b.has_arg and ARG_OK[arg](b.arg)):
                    self.problems.append('%s: %s.%s takes %s, not %r'
                                         % (where, b.component, b.op, arg, b.arg if b.has_arg else None))
            d = {'target': self.ref(b.target, holder), 'component': b.component, 'op': b.op}
            if b.has_arg:
                d['arg'] = self.ref(b.arg, holder) if isinstance(b.arg, Node) else b.arg
            out.append(d)
        return out

    def node(self, n):
        d = {'name': n.name}
        d.update(self.object_keys(n))
        if n.children:
            d['children'] = [self.node(ch) for ch in n.children]
        return d

    def object_keys(self, n, comps=None):
        """The keys of `n` but its name and children: tag, active, position, scale and its components
        (`comps`: only those, each with only the fields given, as (component, field names))."""
        d = {}
        if n.tag:
            d['tag'] = n.tag
        if not n.active:
            d['active'] = False
        if n.position is not None:
            d['position'] = [round(float(x), 4) for x in n.position]
        if n.scale is not None:
            d['scale'] = [round(float(x), 4) for x in n.scale]
        out = []
        for c, only in (comps if comps is not None else [(c, None) for c in n.comps]):
            where = n.path(self.base) or n.name
            if not self.reg.has(c.type):
                self.problems.append('%s: component %s, which the game does not register' % (where, c.type))
                continue
            cd = {'type': c.type}
            places = CANVAS_PLACES if c.type in CANVAS_COMPONENTS else PLACES
            for k, v in c.fields.items():
                if v is None or (only is not None and k not in only):
                    continue
                at = '%s: %s.%s' % (where, c.type, k)
                field = self.reg.field(c.type, k)
                if field is None:
                    self.problems.append('%s: no field %s on %s in the game' % (at, k, c.type))
                    continue
                why = kind_problem(field['type'], v, field)
                if why:
                    self.problems.append('%s: %s' % (at, why))
                if isinstance(v, CompRef):
                    if not self.reg.has(v.type):
                        self.problems.append('%s: refers to component %s, which the game does not register'
                                             % (at, v.type))
                    elif v.node.comp(v.type) is None:
                        self.problems.append('%s: %s has no %s' % (at, v.node.name, v.type))
                    v = v.node
                cd[k] = tidy(self.value(v, '%s.%s on %s' % (c.type, k, where), n), places)
            for k in self.reg.required(c.type) if only is None else ():
                if c.fields.get(k) is None:
                    self.problems.append('%s: %s.%s is required and not given' % (where, c.type, k))
            out.append(cd)
        if out:
            d['components'] = out
        return d


def _inside(node, base):
    while node is not None and node is not base:
        node = node.parent
    return node is base


def dump(path, doc):
    """Writes a content JSON file (the game's loader reads // comments) marked with its generator."""
    return write_text(path, json_comment(GENERATOR) + to_json(doc) + '\n')


def _checked(path, w, doc):
    if w.problems:
        raise SchemaError(shown(path), w.problems, w.reg)
    return doc


def write_scene(path, roots, registry):
    """Writes a scene file; raises SchemaError (nothing written) when the registry refuses any of it."""
    w = Writer(registry)
    return dump(path, _checked(path, w, {'objects': [w.node(r) for r in roots]}))


def write_template(path, root, registry):
    """Writes a template file; raises SchemaError (nothing written) when the registry refuses any of it."""
    w = Writer(registry, base=root)
    return dump(path, _checked(path, w, {'root': w.node(root)}))
