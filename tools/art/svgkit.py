"""Small SVG drawing kit for Velmora's art script.

Everything is drawn in "character pixels": x = world_x * 100, y = -world_y * 100
(SVG's y grows downwards).  Shapes remember their points so a picture can be
cropped tightly to what was drawn, and they can be clipped to a convex outline
(used for round avatars and for irises inside the eye).

Only features the game's rasteriser understands are written: path, circle,
ellipse, rect, linear/radial gradients, opacity attributes.  No text, filters,
masks, clip paths or style blocks.
"""

import colorsys
import math

# ---------------------------------------------------------------- colours


def hex_rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgb_hex(r, g, b):
    cl = lambda v: max(0, min(255, int(round(v * 255))))
    return '#%02X%02X%02X' % (cl(r), cl(g), cl(b))


def mix(c1, c2, t):
    a, b = hex_rgb(c1), hex_rgb(c2)
    return rgb_hex(*[a[i] + (b[i] - a[i]) * t for i in range(3)])


def shade(c, dl, ds=0.0):
    """Darken (dl < 0) or lighten (dl > 0) keeping the hue.

    Darkening raises the channels to a power and scales them, which deepens
    the colour without the neon look that plain lightness changes give pale
    colours; lightening mixes toward white.  ds nudges the saturation."""
    r, g, b = hex_rgb(c)
    if dl < 0:
        t = -dl
        r, g, b = [v ** (1 + 2.0 * t) * (1 - 0.6 * t) for v in (r, g, b)]
    elif dl > 0:
        t = min(1.0, dl * 2.0)
        r, g, b = [v + (1 - v) * t for v in (r, g, b)]
    if ds:
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        r, g, b = colorsys.hls_to_rgb(h, l, max(0.0, min(1.0, s + ds)))
    return rgb_hex(r, g, b)


def light(c, t=0.1):
    return shade(c, t)


def dark(c, t=0.1):
    return shade(c, -t)


def line_of(c):
    """The thin outline colour for a fill: the same hue, clearly darker."""
    return shade(c, -0.3)


# ---------------------------------------------------------------- numbers


def fmt(v):
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def pc(v):
    return fmt(v * 100) + '%'


def P(x, y):
    return fmt(x) + ',' + fmt(y)


# ---------------------------------------------------------------- curves


def _pt(p):
    return (p[0], p[1])


def smooth_segments(pts, closed=True, k=1.0):
    """Catmull-Rom through the points, as cubic segments (p0, c1, c2, p1).

    A point given as (x, y, 'c') is a corner: the curve leaves and enters it
    without rounding."""
    n = len(pts)
    segs = []
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[i]
        p1 = pts[(i + 1) % n]
        pm = pts[(i - 1) % n] if (closed or i > 0) else p0
        p2 = pts[(i + 2) % n] if (closed or i + 2 < n) else p1
        a, b = _pt(p0), _pt(p1)
        if len(p0) > 2:
            c1 = (a[0] + (b[0] - a[0]) / 3.0, a[1] + (b[1] - a[1]) / 3.0)
        else:
            c1 = (a[0] + (b[0] - pm[0]) * k / 6.0, a[1] + (b[1] - pm[1]) * k / 6.0)
        if len(p1) > 2:
            c2 = (b[0] - (b[0] - a[0]) / 3.0, b[1] - (b[1] - a[1]) / 3.0)
        else:
            c2 = (b[0] - (p2[0] - a[0]) * k / 6.0, b[1] - (p2[1] - a[1]) * k / 6.0)
        segs.append((a, c1, c2, b))
    return segs


def segs_d(segs, closed=True):
    if not segs:
        return ''
    out = ['M' + P(*segs[0][0])]
    for a, c1, c2, b in segs:
        out.append('C' + P(*c1) + ' ' + P(*c2) + ' ' + P(*b))
    if closed:
        out.append('Z')
    return ''.join(out)


def bez(a, c1, c2, b, t):
    u = 1 - t
    return (u * u * u * a[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * b[0],
            u * u * u * a[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * b[1])


def flatten(segs, steps=10):
    out = []
    for a, c1, c2, b in segs:
        for j in range(steps):
            out.append(bez(a, c1, c2, b, j / float(steps)))
    if segs:
        out.append(segs[-1][3])
    return out


def poly_d(pts, closed=True):
    if not pts:
        return ''
    d = 'M' + P(*pts[0]) + ''.join('L' + P(*p) for p in pts[1:])
    return d + ('Z' if closed else '')


def ellipse_pts(cx, cy, rx, ry, n=48, rot=0.0):
    cr, sr = math.cos(rot), math.sin(rot)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return out


def mirror(pts):
    return [(-p[0], p[1]) + tuple(p[2:]) for p in pts]


def sym(right_half):
    """A closed outline symmetric about x = 0 from its right half, given from
    the top centre point down to the bottom centre point."""
    left = [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(right_half[1:-1])]
    return list(right_half) + left


def shift(pts, dx, dy):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in pts]


def scale_pts(pts, sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return [(cx + (p[0] - cx) * sx, cy + (p[1] - cy) * sy) + tuple(p[2:]) for p in pts]


def rotate_pts(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (p[0] - cx) * c - (p[1] - cy) * s, cy + (p[0] - cx) * s + (p[1] - cy) * c) + tuple(p[2:])
            for p in pts]


# ---------------------------------------------------------------- clipping


def clip_convex(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon
    (clip given counter-clockwise or clockwise, either works)."""
    def area(poly):
        return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                   for i in range(len(poly)))
    if area(clip) < 0:
        clip = list(reversed(clip))
    out = list(subject)
    for i in range(len(clip)):
        if not out:
            break
        a, b = clip[i], clip[(i + 1) % len(clip)]

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
            x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
            den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
            if abs(den) < 1e-12:
                return q
            t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))
        inp = out
        out = []
        for j in range(len(inp)):
            cur, prev = inp[j], inp[j - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
    return out


def clip_polyline(pts, clip):
    """Open polyline clipped by a convex polygon: list of runs inside."""
    def inside_all(p):
        ok = True
        for i in range(len(clip)):
            a, b = clip[i], clip[(i + 1) % len(clip)]
            if (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) < 0:
                ok = False
        return ok
    runs, cur = [], []
    for p in pts:
        if inside_all(p):
            cur.append(p)
        else:
            if len(cur) > 1:
                runs.append(cur)
            cur = []
    if len(cur) > 1:
        runs.append(cur)
    return runs


# ---------------------------------------------------------------- the picture


class Svg:
    def __init__(self):
        self.defs = []
        self.els = []
        self.minx = self.miny = float('inf')
        self.maxx = self.maxy = float('-inf')
        self.n = 0
        self.clip = None  # convex polygon in drawing coordinates, or None
        self.track = True

    # -- bounds
    def _grow(self, pts, pad=0.0):
        if not self.track:
            return
        for p in pts:
            self.minx = min(self.minx, p[0] - pad)
            self.maxx = max(self.maxx, p[0] + pad)
            self.miny = min(self.miny, p[1] - pad)
            self.maxy = max(self.maxy, p[1] + pad)

    # -- gradients (objectBoundingBox units)
    def _gid(self):
        self.n += 1
        return 'g%d' % self.n

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            a = '<stop offset="%s" stop-color="%s"' % (fmt(off * 100) + '%', col)
            if op < 1.0:
                a += ' stop-opacity="%s"' % ('%.3g' % op)
            out.append(a + '/>')
        return ''.join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._gid()
        # coordinates as percentages: the rasteriser reads bare numbers as user units
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, pc(x1), pc(y1), pc(x2), pc(y2), self._stops(stops)))
        return 'url(#%s)' % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._gid()
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, pc(cx), pc(cy), pc(r), self._stops(stops)))
        return 'url(#%s)' % gid

    def soft(self, base, top=0.10, bottom=-0.05, vertical=True):
        """The house fill: a gentle gradient of the colour, lighter at the top."""
        a, b = shade(base, top), shade(base, bottom)
        if vertical:
            return self.lin([(0, a), (1, b)])
        return self.lin([(0, b), (0.5, a), (1, b)], 0, 0, 1, 0)

    def glow(self, base, op=1.0, inner=None):
        inner = inner or base
        return self.rad([(0, inner, op), (0.55, base, op * 0.7), (1, base, 0)])

    # -- style attributes
    @staticmethod
    def _style(fill, stroke, sw, op, fop, sop, cap, extra):
        a = ['fill="%s"' % (fill if fill else 'none')]
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(sw)))
            if cap:
                a.append('stroke-linecap="round"')
            if sop is not None and sop < 1:
                a.append('stroke-opacity="%s"' % ('%.3g' % sop))
        if op is not None and op < 1:
            a.append('opacity="%s"' % ('%.3g' % op))
        if fop is not None and fop < 1:
            a.append('fill-opacity="%s"' % ('%.3g' % fop))
        if extra:
            a.append(extra)
        return ' '.join(a)

    def _emit_path(self, d, pts, fill, stroke, sw, op, fop, sop, cap, extra, pad_extra=0):
        self._grow(pts, (sw / 2.0 if stroke else 0) + pad_extra)
        self.els.append('<path d="%s" %s/>' % (d, self._style(fill, stroke, sw, op, fop, sop, cap, extra)))

    # -- shapes
    def blob(self, pts, fill, stroke=None, sw=2.0, op=None, fop=None, sop=None, k=1.0, closed=True,
             cap=True, extra=None):
        """A smooth shape through the points (corners marked with 'c')."""
        segs = smooth_segments(pts, closed, k)
        if self.clip is not None:
            flat = flatten(segs, 8)
            if closed:
                c = clip_convex(flat, self.clip)
                if len(c) < 3:
                    return
                self._emit_path(poly_d(c), c, fill, stroke, sw, op, fop, sop, cap, extra)
            else:
                for run in clip_polyline(flat, self.clip):
                    self._emit_path(poly_d(run, False), run, fill, stroke, sw, op, fop, sop, cap, extra)
            return
        ctrl = []
        for s in segs:
            ctrl.extend(s)
        self._emit_path(segs_d(segs, closed), ctrl, fill, stroke, sw, op, fop, sop, cap, extra)

    def curve(self, pts, stroke, sw=2.0, op=None, k=1.0, fill=None, sop=None):
        """A smooth open stroke."""
        self.blob(pts, fill, stroke, sw, op=op, k=k, closed=False, sop=sop)

    def poly(self, pts, fill, stroke=None, sw=2.0, op=None, fop=None, closed=True, cap=True, sop=None):
        pts = [_pt(p) for p in pts]
        if self.clip is not None:
            if closed:
                pts = clip_convex(pts, self.clip)
                if len(pts) < 3:
                    return
            else:
                for run in clip_polyline(pts, self.clip):
                    self._emit_path(poly_d(run, False), run, fill, stroke, sw, op, fop, sop, cap, None)
                return
        self._emit_path(poly_d(pts, closed), pts, fill, stroke, sw, op, fop, sop, cap, None)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=2.0, op=None, fop=None, rot=0.0, sop=None):
        if self.clip is not None or rot:
            pts = ellipse_pts(cx, cy, rx, ry, 64, math.radians(rot))
            self.poly(pts, fill, stroke, sw, op, fop, sop=sop)
            return
        self._grow([(cx - rx, cy - ry), (cx + rx, cy + ry)], sw / 2.0 if stroke else 0)
        self.els.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
                        % (fmt(cx), fmt(cy), fmt(rx), fmt(ry),
                           self._style(fill, stroke, sw, op, fop, sop, False, None)))

    def circle(self, cx, cy, r, fill, stroke=None, sw=2.0, op=None, fop=None, sop=None):
        if self.clip is not None:
            self.ellipse(cx, cy, r, r, fill, stroke, sw, op, fop, sop=sop)
            return
        self._grow([(cx - r, cy - r), (cx + r, cy + r)], sw / 2.0 if stroke else 0)
        self.els.append('<circle cx="%s" cy="%s" r="%s" %s/>'
                        % (fmt(cx), fmt(cy), fmt(r), self._style(fill, stroke, sw, op, fop, sop, False, None)))

    def rect(self, x, y, w, h, r, fill, stroke=None, sw=2.0, op=None, fop=None, sop=None):
        r = min(r, w / 2.0, h / 2.0)
        if r <= 0:
            self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill, stroke, sw, op, fop, sop=sop)
            return
        if self.clip is not None:
            pts = rounded_rect_pts(x, y, w, h, r)
            self.poly(pts, fill, stroke, sw, op, fop, sop=sop)
            return
        self._grow([(x, y), (x + w, y + h)], sw / 2.0 if stroke else 0)
        self.els.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" %s/>'
                        % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fmt(r),
                           self._style(fill, stroke, sw, op, fop, sop, False, None)))

    def sparkle(self, x, y, r, fill='#FFFFFF', op=0.95, thin=0.22):
        """A four-pointed twinkle."""
        t = r * thin
        pts = [(x, y - r, 'c'), (x + t, y - t), (x + r, y, 'c'), (x + t, y + t),
               (x, y + r, 'c'), (x - t, y + t), (x - r, y, 'c'), (x - t, y - t)]
        d = ('M%s Q%s %s Q%s %s Q%s %s Q%s %sZ' %
             (P(x, y - r), P(x + t, y - t), P(x + r, y), P(x + t, y + t), P(x, y + r),
              P(x - t, y + t), P(x - r, y), P(x - t, y - t), P(x, y - r)))
        if self.clip is not None:
            self.poly([_pt(p) for p in pts], fill, op=op)
            return
        self._emit_path(d, [(x - r, y - r), (x + r, y + r)], fill, None, 0, op, None, None, False, None)

    def star(self, x, y, r, fill, stroke=None, sw=2.0, op=None, inner=0.48, rot=-90, round_=True):
        pts = star_pts(x, y, r, inner, rot)
        if round_:
            self.blob([p + ('c',) for p in pts], fill, stroke, sw, op)
        else:
            self.poly(pts, fill, stroke, sw, op)

    def heart(self, x, y, s, fill, stroke=None, sw=2.0, op=None, rot=0):
        pts = heart_pts(x, y, s)
        if rot:
            pts = rotate_pts(pts, rot, x, y)
        self.blob(pts, fill, stroke, sw, op)

    def raw(self, text, bbox=None):
        if bbox:
            self._grow([(bbox[0], bbox[1]), (bbox[2], bbox[3])])
        self.els.append(text)

    def mark(self, x0, y0, x1, y1):
        """Include a region in the crop without drawing."""
        self._grow([(x0, y0), (x1, y1)])

    # -- output
    def box(self, margin=2.0):
        x0 = math.floor(self.minx - margin)
        y0 = math.floor(self.miny - margin)
        x1 = math.ceil(self.maxx + margin)
        y1 = math.ceil(self.maxy + margin)
        return (x0, y0, x1 - x0, y1 - y0)

    def text(self, box=None, size=None):
        if box is None:
            box = self.box()
        x, y, w, h = box
        if size is None:
            size = (w, h)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%spx" height="%spx" viewBox="%s %s %s %s">'
                % (fmt(size[0]), fmt(size[1]), fmt(x), fmt(y), fmt(w), fmt(h)))
        parts = [head]
        if self.defs:
            parts.append('<defs>' + ''.join(self.defs) + '</defs>')
        parts.extend(self.els)
        parts.append('</svg>\n')
        return '\n'.join(parts)


def rounded_rect_pts(x, y, w, h, r, n=8):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90.0 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_pts(x, y, r, inner=0.48, rot=-90, n=5):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180.0 * i / n)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return pts


def heart_pts(x, y, s):
    """A heart of size s (about s wide), centred at (x, y)."""
    u = s / 100.0
    raw = [(0, -22), (18, -44), (46, -40), (52, -12), (36, 18), (0, 46, 'c'),
           (-36, 18), (-52, -12), (-46, -40), (-18, -44), (0, -22, 'c')]
    raw = raw[:-1]
    raw[0] = (0, -22, 'c')
    return [(x + p[0] * u, y + p[1] * u) + tuple(p[2:]) for p in raw]
