"""Small kit for writing Velmora's scene and template files from Python.

A scene is a tree of `Node`s.  Components are added with `Node.add`, field values may be plain
JSON values, other `Node`s (written as object paths) or `Bind` lists (event bindings).  Paths are
worked out when the file is written, so a node can be referred to before its place in the tree is
final.

`Registry` reads which component classes the game registers, and their fields and operations, from
the C++ sources (`VEL_REGISTER(Name)` and the `Describe` functions).  Components, fields and
bindings that the code does not know yet are left out of the files (and listed), so that the
content stays loadable while the code catches up; `--all` writes them anyway.
"""

import json
import os
import re

# ---------------------------------------------------------------- the component registry


class Registry:
    def __init__(self, src_root):
        self.classes = {}   # name -> {'fields': set, 'ops': set}
        self.left_out = []  # what the files did not get, for the author
        self.keep_all = False
        if src_root and os.path.isdir(src_root):
            self._scan(src_root)

    def _scan(self, root):
        texts = {}
        for d, _, files in os.walk(root):
            for f in files:
                if f.endswith(('.cpp', '.h')):
                    p = os.path.join(d, f)
                    with open(p, encoding='utf-8', errors='replace') as fh:
                        texts[p] = fh.read()
        registered = set()
        for t in texts.values():
            for m in re.finditer(r'VEL_REGISTER\((\w+)\)', t):
                if m.group(1) != 'T':
                    registered.add(m.group(1))
        # Helpers such as DescribeGraphic(s) that add shared fields.
        helpers = {}
        for t in texts.values():
            for m in re.finditer(r'static void (Describe\w+)\s*\(Schema<T>&\s*\w*\)\s*\{', t):
                helpers[m.group(1)] = self._body(t, m.end() - 1)
        bodies = {}
        for t in texts.values():
            for m in re.finditer(r'void\s+(?:(\w+)::)?Describe\s*\(\s*Schema<(\w+)>\s*&\s*\w*\s*\)\s*\{', t):
                cls = m.group(2)
                bodies[cls] = bodies.get(cls, '') + self._body(t, m.end() - 1)
        for cls in registered:
            body = bodies.get(cls, '')
            for name, hb in helpers.items():
                if re.search(r'\b' + name + r'\s*\(', body):
                    body += hb
            fields = set(re.findall(r'\.?\b(?:Field|Enum)\s*\(\s*"(\w+)"', body))
            ops = set(re.findall(r'\.?\bOp\s*\(\s*"(\w+)"', body))
            self.classes[cls] = {'fields': fields, 'ops': ops}

    @staticmethod
    def _body(text, brace):
        depth = 0
        for i in range(brace, len(text)):
            if text[i] == '{':
                depth += 1
            elif text[i] == '}':
                depth -= 1
                if depth == 0:
                    return text[brace:i + 1]
        return text[brace:]

    def has(self, cls):
        return self.keep_all or cls in self.classes

    def has_op(self, cls, op):
        return self.keep_all or (cls in self.classes and op in self.classes[cls]['ops'])

    def note(self, what):
        self.left_out.append(what)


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


class Writer:
    def __init__(self, registry, base=None):
        self.reg = registry
        self.base = base  # template root, or None in a scene

    def ref(self, node):
        return node.path(self.base)

    def value(self, v, where):
        if isinstance(v, Node):
            return self.ref(v)
        if isinstance(v, (list, tuple)):
            if v and all(isinstance(b, Bind) for b in v):
                return self.bindings(v, where)
            return [self.value(x, where) for x in v]
        if isinstance(v, Bind):
            return self.bindings([v], where)
        return v

    def bindings(self, binds, where):
        out = []
        for b in binds:
            if not self.reg.has_op(b.component, b.op):
                self.reg.note('binding %s.%s (on %s)' % (b.component, b.op, where))
                continue
            d = {'target': self.ref(b.target), 'component': b.component, 'op': b.op}
            if b.has_arg:
                d['arg'] = self.ref(b.arg) if isinstance(b.arg, Node) else b.arg
            out.append(d)
        return out

    def node(self, n):
        d = {'name': n.name}
        if n.tag:
            d['tag'] = n.tag
        if not n.active:
            d['active'] = False
        if n.position is not None:
            d['position'] = [round(float(x), 4) for x in n.position]
        if n.scale is not None:
            d['scale'] = [round(float(x), 4) for x in n.scale]
        comps = []
        for c in n.comps:
            where = n.path(self.base) or n.name
            if not self.reg.has(c.type):
                self.reg.note('component %s (on %s)' % (c.type, where))
                continue
            cd = {'type': c.type}
            for k, v in c.fields.items():
                if v is None:
                    continue
                if isinstance(v, CompRef):
                    if not self.reg.has(v.type):
                        self.reg.note('field %s.%s (no %s yet)' % (c.type, k, v.type))
                        continue
                    v = v.node
                cd[k] = self.value(v, '%s.%s on %s' % (c.type, k, where))
            comps.append(cd)
        if comps:
            d['components'] = comps
        if n.children:
            d['children'] = [self.node(ch) for ch in n.children]
        return d


def dump(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1, ensure_ascii=False) + '\n'
    old = None
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            old = f.read()
    if old != text:
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
    return old != text


def write_scene(path, roots, registry):
    w = Writer(registry)
    return dump(path, {'objects': [w.node(r) for r in roots]})


def write_template(path, root, registry):
    w = Writer(registry, base=root)
    return dump(path, {'root': w.node(root)})
