"""Scenes put together from shared parts: each root a scene shares with others is written once, as a
template under content/templates/<folder>/, and every scene places it.  A scene whose root differs
from the shared one only by what it adds (objects, components, fields set otherwise) places the
template with those additions as edits, so the guided scenes read as their plain scene plus the guide.

A part's references to objects outside it are written from the scene's roots ("/GameManager"), so it
is placed at a scene's top level, where those objects are; the content check follows them through the
scenes that place it.
"""

import os

from scenekit import GENERATOR, ROOT, SchemaError, Writer, dump, shown
from genfile import remove  # noqa: E402 (on the path scenekit puts tools/ on)

CONTENT = os.path.join(ROOT, 'content')
OBJECT_KEYS = ('tag', 'active', 'position', 'scale')


class Parts:
    """The shared roots of a run of the generator: their templates, and the files it wrote, so that
    parts it no longer writes go."""

    def __init__(self, registry, content=CONTENT):
        self.reg = registry
        self.content = content
        self.folders = {}  # folder -> {root name: (template path under content/, shared root Node)}
        self.written = set()

    def shared(self, folders):
        """The names of the roots the parts in those folders give."""
        return {name for f in folders for name in self.folders.get(f, {})}

    def share(self, folder, roots):
        """Makes each root a part under templates/<folder>/ (by its name) and writes it."""
        for r in roots:
            rel = 'templates/%s/%s.json' % (folder, r.name)
            self.folders.setdefault(folder, {})[r.name] = (rel, r)
            path = os.path.join(self.content, rel)
            w = Writer(self.reg, base=r)
            doc = {'root': w.node(r)}
            if w.problems:
                raise SchemaError(shown(path), w.problems, self.reg)
            dump(path, doc)
            self.written.add(os.path.normpath(path))

    def write_scene(self, path, roots, folders=('services',)):
        """Writes a scene: a root with a part of the same name in those folders is placed from it (with
        the edits that make it the scene's), any other is written whole."""
        w = Writer(self.reg)
        templates = {name: t for f in folders for name, t in self.folders.get(f, {}).items()}
        objects = [self.place(r, w, templates[r.name]) if r.name in templates else w.node(r) for r in roots]
        if w.problems:
            raise SchemaError(shown(path), w.problems, self.reg)
        return dump(path, {'objects': objects})

    def place(self, root, w, template):
        rel, shared = template
        d = {'template': rel}
        edits = {}
        self._edit(shared, root, '', w, d, edits, rel)
        if edits:
            d['edits'] = edits
        return d

    def _edit(self, shared, mine, path, w, here, edits, rel):
        """Adds to `here` (the placement, for the root) or to `edits` what `mine` has beyond `shared`."""
        where = '%s (as %s)' % (mine.path() or mine.name, rel)
        a, b = _keys(self.reg, shared), _keys(self.reg, mine)
        edit = {}
        for k in OBJECT_KEYS:
            if a.get(k) != b.get(k):
                if k not in b and k != 'active':
                    raise SystemExit('%s: the scene drops "%s" of the shared part, which an edit cannot' % (where, k))
                edit[k] = b.get(k, True)
        comps = []
        if [c.type for c in shared.comps] != [c.type for c in mine.comps][:len(shared.comps)]:
            raise SystemExit('%s: the scene\'s components differ from the shared part\'s, which an edit cannot '
                             'say' % where)
        for i, c in enumerate(mine.comps):
            if i >= len(shared.comps):
                if any(o.type == c.type for o in mine.comps[:i]):
                    raise SystemExit('%s: a second %s, which an edit would take for the first' % (where, c.type))
                comps.append((c, None))
                continue
            ca, cb = a['components'][i], b['components'][i]
            if ca != cb:
                if any(k not in cb for k in ca) or any(o.type == c.type for o in mine.comps[:i]):
                    raise SystemExit('%s: %s differs from the shared part\'s in a way an edit cannot say' %
                                     (where, c.type))
                comps.append((c, {k for k in cb if ca.get(k) != cb[k]}))
        if comps:
            edit['components'] = w.object_keys(mine, comps)['components']
        names = [c.name for c in shared.children]
        if names != [c.name for c in mine.children][:len(names)]:
            raise SystemExit('%s: the scene\'s objects under it differ from the shared part\'s, which an edit '
                             'cannot say' % where)
        added = mine.children[len(names):]
        if added:
            edit['children'] = [w.node(c) for c in added]
        if edit:
            if path:
                edits[path] = edit
            else:
                here.update(edit)
        for s, m in zip(shared.children, mine.children):
            self._edit(s, m, (path + '/' if path else '') + s.name, w, here, edits, rel)

    def remove_stale(self, folders):
        """Takes away parts under those folders of templates/ that this run did not write (only files
        carrying the generator's mark)."""
        for folder in folders:
            d = os.path.join(self.content, 'templates', folder)
            if not os.path.isdir(d):
                continue
            for name in sorted(os.listdir(d)):
                path = os.path.normpath(os.path.join(d, name))
                if path in self.written or not name.endswith('.json'):
                    continue
                with open(path, encoding='utf-8') as f:
                    if GENERATOR in f.readline():
                        remove(path)


def _keys(reg, n):
    """A node's own keys as a template file writes them (its paths from its root), to compare."""
    w = Writer(reg, base=n.root())
    return w.object_keys(n)

