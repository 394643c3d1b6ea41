"""The kit of isometric shapes that buildings, terrain and map objects are made of.

World units: x runs to the lower right, y to the lower left, z up; one unit is `Scene.unit` pixels across the
screen. Light falls from the left: faces toward the lower left are the base colour, faces toward the lower right
are darker, tops are lighter. A scene collects shapes with a depth key (farther first) and writes them as SVG in a
fixed frame, so that two scenes of one size are drawn to one scale and a bigger building looks bigger.
"""

import re
from dataclasses import dataclass, field


def _channels(colour):
    colour = colour.lstrip("#")
    return [int(colour[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(channels):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in channels)


def shade(colour, amount):
    """Lightens (amount > 0) toward white or darkens (amount < 0) toward black, by a fraction."""
    channels = _channels(colour)
    if amount >= 0:
        return _hex([c + (255 - c) * amount for c in channels])
    return _hex([c * (1 + amount) for c in channels])


def mix(first, second, amount):
    a, b = _channels(first), _channels(second)
    return _hex([x + (y - x) * amount for x, y in zip(a, b)])


def _num(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


@dataclass
class Scene:
    """A fixed frame: `width` × `height` pixels with the world origin at (`origin_x`, `origin_y`)."""
    width: int
    height: int
    unit: float
    origin_x: float
    origin_y: float
    items: list = field(default_factory=list)
    outline: str = "#2a2f38"

    def point(self, x, y, z):
        return (self.origin_x + (x - y) * self.unit, self.origin_y + (x + y) * self.unit / 2 - z * self.unit)

    def poly(self, points, fill, extra=""):
        text = " ".join(f"{_num(px)},{_num(py)}" for px, py in (self.point(*p) for p in points))
        return f'<polygon points="{text}" fill="{fill}"{extra}/>'

    def add(self, key, elements):
        self.items.append((key, len(self.items), elements))

    def svg(self, background="", view=None, size=None):
        """The drawing; `view` (x, y, width, height) shows that part of the frame only, drawn `size` pixels square."""
        body = "".join("".join(elements) for _, _, elements in sorted(self.items, key=lambda item: item[:2]))
        width, height = (size, size) if size else (self.width, self.height)
        box = " ".join(_num(v) for v in view) if view else f"0 0 {self.width} {self.height}"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="{box}">{background}'
                f'<g stroke="{self.outline}" stroke-width="{_num(self.unit * 0.035)}" stroke-linejoin="round">'
                f'{body}</g></svg>')

    def bounds(self):
        """The box (left, top, right, bottom) around what is drawn: every absolute point of the shapes, and the
        circles and ellipses whole. The short relative strokes (a flag's cloth, a crown's arc) lie within a tenth of
        a unit or so of a point that is counted."""
        xs, ys = [], []
        for _, _, elements in self.items:
            for element in elements:
                for points in re.findall(r'points="([^"]+)"', element):
                    for pair in points.split():
                        x, y = pair.split(",")
                        xs.append(float(x))
                        ys.append(float(y))
                for path in re.findall(r' d="([^"]+)"', element):
                    for x, y in re.findall(r"[ML]\s*(-?[\d.]+)[ ,](-?[\d.]+)", path):
                        xs.append(float(x))
                        ys.append(float(y))
                attributes = dict(re.findall(r'(?<![\w-])(\w+)="(-?[\d.]+)"', element))
                number = lambda key: float(attributes.get(key, 0))
                if element.startswith("<rect"):
                    xs += [number("x"), number("x") + number("width")]
                    ys += [number("y"), number("y") + number("height")]
                elif element.startswith("<circle") or element.startswith("<ellipse"):
                    rx, ry = (number("r"), number("r")) if "r" in attributes else (number("rx"), number("ry"))
                    xs += [number("cx") - rx, number("cx") + rx]
                    ys += [number("cy") - ry, number("cy") + ry]
                elif element.startswith("<line"):
                    xs += [number("x1"), number("x2")]
                    ys += [number("y1"), number("y2")]
        return (min(xs), min(ys), max(xs), max(ys)) if xs else (0, 0, self.width, self.height)

    def framed(self, size, margin=0.06):
        """The drawing cut to a square around what is drawn, with a small margin, `size` pixels across: a picture
        that fills its frame in a list, where the scene's own frame leaves room for the tallest of its kind."""
        left, top, right, bottom = self.bounds()
        side = max(right - left, bottom - top) * (1 + 2 * margin)
        cx, cy = (left + right) / 2, (top + bottom) / 2
        return self.svg(view=(cx - side / 2, cy - side / 2, side, side), size=size)


def _key(x, y, w, d, z=0.0):
    return (round(x + w / 2 + y + d / 2, 3), round(z, 3))


def shadow(scene, x, y, w, d, grow=0.35):
    """A soft shadow on the ground under a footprint, toward the lower right."""
    cx, cy = scene.point(x + w / 2 + 0.25, y + d / 2 + 0.05, 0)
    rx = (w + d) / 2 * scene.unit * (1 + grow)
    ry = rx / 2
    scene.add((-1e6, 0), [f'<ellipse cx="{_num(cx)}" cy="{_num(cy)}" rx="{_num(rx)}" ry="{_num(ry)}" '
                          f'fill="#14181f" fill-opacity="0.22" stroke="none"/>'])


def plot(scene, x, y, w, d, colour="#d9c79c"):
    """A flat patch of ground (a dirt yard or paving) drawn under everything else."""
    scene.add((-1e6 + 1, 0), [scene.poly([(x, y, 0), (x + w, y, 0), (x + w, y + d, 0), (x, y + d, 0)], colour,
                                         ' stroke="none"')])


def _face_windows(scene, corner, along, rows, columns, z, h, length, colour):
    """Windows on a vertical face starting at `corner`, running along the unit vector `along`."""
    elements = []
    if rows <= 0 or columns <= 0:
        return elements
    cell_w = length / columns
    cell_h = h / rows
    ww, wh = min(0.22, cell_w * 0.4), min(0.36, cell_h * 0.5)
    for column in range(columns):
        for row in range(rows):
            u = cell_w * (column + 0.5) - ww / 2
            v = z + cell_h * (row + 0.5) - wh / 2
            ax, ay = corner[0] + along[0] * u, corner[1] + along[1] * u
            bx, by = ax + along[0] * ww, ay + along[1] * ww
            elements.append(scene.poly([(ax, ay, v), (bx, by, v), (bx, by, v + wh), (ax, ay, v + wh)], colour,
                                       ' stroke-width="0.6"'))
    return elements


def block(scene, x, y, z, w, d, h, colour, windows=(0, 0), window_colour="#efc24f", door=None, key=None,
          top=True):
    """A box. `windows` = (rows, columns per face); `door` = "left" or "right" puts a door on that face."""
    left = shade(colour, 0)
    right = mix(shade(colour, -0.2), "#c8902c", 0.16)
    lid = shade(colour, 0.18)
    x1, y1, z1 = x + w, y + d, z + h
    elements = [
        scene.poly([(x, y1, z), (x1, y1, z), (x1, y1, z1), (x, y1, z1)], left),
        scene.poly([(x1, y, z), (x1, y1, z), (x1, y1, z1), (x1, y, z1)], right),
    ]
    if top:
        elements.append(scene.poly([(x, y, z1), (x1, y, z1), (x1, y1, z1), (x, y1, z1)], lid))
    rows, columns = windows
    elements += _face_windows(scene, (x, y1), (1, 0), rows, columns, z, h, w, window_colour)
    elements += _face_windows(scene, (x1, y1), (0, -1), rows, max(1, round(columns * d / w)) if columns else 0, z,
                              h, d, shade(window_colour, -0.12))
    if door:
        dw, dh = min(0.45, (w if door == "left" else d) * 0.3), min(0.7, h * 0.55)
        if door == "left":
            cx = x + w / 2 - dw / 2
            elements.append(scene.poly([(cx, y1, z), (cx + dw, y1, z), (cx + dw, y1, z + dh), (cx, y1, z + dh)],
                                       "#6b4a2f"))
        else:
            cy = y + d / 2 + dw / 2
            elements.append(scene.poly([(x1, cy, z), (x1, cy - dw, z), (x1, cy - dw, z + dh), (x1, cy, z + dh)],
                                       "#5a3d26"))
    scene.add(key or _key(x, y, w, d, z), elements)


def gable(scene, x, y, z, w, d, h, colour, wall, axis="x", overhang=0.12, key=None):
    """A pitched roof over the footprint; the ridge runs along `axis`; the visible gable end is in `wall`."""
    o = overhang
    x0, y0, x1, y1, z1, ze = x - o, y - o, x + w + o, y + d + o, z + h, z - o * 0.5
    if axis == "x":
        ym = y + d / 2
        elements = [
            scene.poly([(x0, ym, z1), (x1, ym, z1), (x1, y0, ze), (x0, y0, ze)], shade(colour, -0.1)),
            scene.poly([(x + w, y, z), (x + w, y + d, z), (x + w, ym, z1)], shade(wall, -0.2)),
            scene.poly([(x0, ym, z1), (x1, ym, z1), (x1, y1, ze), (x0, y1, ze)], colour),
        ]
    else:
        xm = x + w / 2
        elements = [
            scene.poly([(xm, y0, z1), (xm, y1, z1), (x0, y1, ze), (x0, y0, ze)], shade(colour, 0.08)),
            scene.poly([(x, y + d, z), (x + w, y + d, z), (xm, y + d, z1)], wall),
            scene.poly([(xm, y0, z1), (xm, y1, z1), (x1, y1, ze), (x1, y0, ze)], shade(colour, -0.22)),
        ]
    scene.add(key or _key(x, y, w, d, z + 0.01), elements)


def spire(scene, x, y, z, w, d, h, colour, key=None):
    """A pyramid roof; a little wider than its tower."""
    o = 0.12
    x0, y0, x1, y1 = x - o, y - o, x + w + o, y + d + o
    apex = (x + w / 2, y + d / 2, z + h)
    elements = [
        scene.poly([(x0, y1, z), (x1, y1, z), apex], shade(colour, 0.05)),
        scene.poly([(x1, y0, z), (x1, y1, z), apex], shade(colour, -0.25)),
    ]
    scene.add(key or _key(x, y, w, d, z + 0.01), elements)


def crenels(scene, x, y, z, w, d, colour, size=0.22, key=None):
    """Merlons along the two front edges of a top, and along the back edges so the ring reads from any side."""
    elements = []
    step = size * 2
    lid = shade(colour, 0.18)

    def merlon(mx, my):
        x1, y1, z1 = mx + size, my + size, z + size
        return [scene.poly([(mx, y1, z), (x1, y1, z), (x1, y1, z1), (mx, y1, z1)], colour, ' stroke-width="0.5"'),
                scene.poly([(x1, my, z), (x1, y1, z), (x1, y1, z1), (x1, my, z1)], shade(colour, -0.2),
                           ' stroke-width="0.5"'),
                scene.poly([(mx, my, z1), (x1, my, z1), (x1, y1, z1), (mx, y1, z1)], lid, ' stroke-width="0.5"')]

    count_x = max(1, int((w + size) / step))
    count_y = max(1, int((d + size) / step))
    for i in range(count_x):
        elements += merlon(x + i * step, y)
    for j in range(1, count_y):
        elements += merlon(x, y + j * step)
    for j in range(count_y):
        elements += merlon(x + w - size, y + j * step)
    for i in range(count_x - 1):
        elements += merlon(x + i * step, y + d - size)
    scene.add(key or _key(x, y, w, d, z + 0.02), elements)


def flag(scene, x, y, z, h, colour, key=None):
    px, py = scene.point(x, y, z)
    tx, ty = scene.point(x, y, z + h)
    u = scene.unit
    elements = [
        f'<line x1="{_num(px)}" y1="{_num(py)}" x2="{_num(tx)}" y2="{_num(ty)}" stroke="#3b3f47" '
        f'stroke-width="{_num(u * 0.06)}"/>',
        f'<path d="M{_num(tx)},{_num(ty)} l{_num(u * 0.55)},{_num(u * 0.12)} l{_num(-u * 0.05)},{_num(u * 0.14)} '
        f'l{_num(-u * 0.5)},{_num(u * 0.04)} z" fill="{colour}" stroke-width="{_num(u * 0.02)}"/>',
    ]
    scene.add(key or _key(x, y, 0, 0, z + h), elements)


def conifer(scene, x, y, h, colour="#3f7d3f", key=None):
    """A fir tree: three tiers split into a light and a dark half, on a short trunk."""
    u = scene.unit
    bx, by = scene.point(x, y, 0)
    elements = [f'<rect x="{_num(bx - u * 0.06)}" y="{_num(by - u * 0.3)}" width="{_num(u * 0.12)}" '
                f'height="{_num(u * 0.3)}" fill="#6b4a2f" stroke="none"/>']
    tiers = 3
    for tier in range(tiers):
        base = by - u * (0.2 + tier * h * 0.24)
        top = base - u * h * 0.42
        half = u * h * (0.36 - tier * 0.07)
        elements.append(f'<path d="M{_num(bx - half)},{_num(base)} L{_num(bx)},{_num(top)} L{_num(bx)},'
                        f'{_num(base + u * 0.05)} z" fill="{shade(colour, 0.08)}" stroke="none"/>')
        elements.append(f'<path d="M{_num(bx)},{_num(base + u * 0.05)} L{_num(bx)},{_num(top)} L{_num(bx + half)},'
                        f'{_num(base)} z" fill="{shade(colour, -0.25)}" stroke="none"/>')
    scene.add(key or _key(x, y, 0, 0, 0.5), elements)


def round_tree(scene, x, y, r, colour="#5c9a45", key=None):
    u = scene.unit
    bx, by = scene.point(x, y, 0)
    elements = [f'<rect x="{_num(bx - u * 0.07)}" y="{_num(by - u * 0.5)}" width="{_num(u * 0.14)}" '
                f'height="{_num(u * 0.5)}" fill="#6b4a2f" stroke="none"/>',
                f'<circle cx="{_num(bx)}" cy="{_num(by - u * (0.45 + r))}" r="{_num(u * r)}" fill="{colour}" '
                f'stroke="none"/>',
                f'<path d="M{_num(bx)},{_num(by - u * (0.45 + 2 * r))} a{_num(u * r)},{_num(u * r)} 0 0 1 0,'
                f'{_num(u * 2 * r)} z" fill="{shade(colour, -0.22)}" stroke="none"/>']
    scene.add(key or _key(x, y, 0, 0, 0.5), elements)


def rock(scene, x, y, w, h, colour="#8c8f96", key=None):
    """A faceted peak of stone on a square footprint."""
    apex = (x + w * 0.45, y + w * 0.45, h)
    elements = [
        scene.poly([(x, y + w, 0), (x + w, y + w, 0), apex], shade(colour, 0.1)),
        scene.poly([(x + w, y, 0), (x + w, y + w, 0), apex], shade(colour, -0.28)),
        scene.poly([(x, y, 0), (x, y + w, 0), apex], shade(colour, 0.3), ' fill-opacity="0.9"'),
    ]
    scene.add(key or _key(x, y, w, w, 0), elements)


def field_patch(scene, x, y, w, d, colour="#e2b45a", rows=5, key=None):
    """A tilled field: a low slab with furrows along x."""
    elements = [scene.poly([(x, y, 0.08), (x + w, y, 0.08), (x + w, y + d, 0.08), (x, y + d, 0.08)],
                           shade(colour, 0.05)),
                scene.poly([(x, y + d, 0), (x + w, y + d, 0), (x + w, y + d, 0.08), (x, y + d, 0.08)],
                           shade(colour, -0.3)),
                scene.poly([(x + w, y, 0), (x + w, y + d, 0), (x + w, y + d, 0.08), (x + w, y, 0.08)],
                           shade(colour, -0.4))]
    for row in range(rows):
        fy = y + d * (row + 0.5) / rows
        elements.append(scene.poly([(x + 0.08, fy - 0.06, 0.08), (x + w - 0.08, fy - 0.06, 0.08),
                                    (x + w - 0.08, fy + 0.06, 0.08), (x + 0.08, fy + 0.06, 0.08)],
                                   shade(colour, -0.28), ' stroke="none"'))
    scene.add(key or (-1e5, 0), elements)


def fence(scene, x, y, w, d, colour="#8a6a45", key=None):
    """Posts and a rail around a footprint's front edges."""
    elements = []
    u = scene.unit

    def post(px, py):
        ax, ay = scene.point(px, py, 0)
        bx, by = scene.point(px, py, 0.35)
        return f'<line x1="{_num(ax)}" y1="{_num(ay)}" x2="{_num(bx)}" y2="{_num(by)}" stroke="{colour}" ' \
               f'stroke-width="{_num(u * 0.06)}"/>'

    corners = [(x, y + d), (x + w, y + d), (x + w, y)]
    for (ax, ay), (bx, by) in zip(corners, corners[1:]):
        steps = max(1, round(max(abs(bx - ax), abs(by - ay)) / 0.5))
        for i in range(steps + 1):
            elements.append(post(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps))
    points = " ".join(f"{_num(px)},{_num(py)}" for px, py in (scene.point(cx, cy, 0.25) for cx, cy in corners))
    elements.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="{_num(u * 0.05)}"/>')
    scene.add(key or _key(x, y, w, d, 0.3), elements)


def smoke(scene, x, y, z, key=None):
    u = scene.unit
    px, py = scene.point(x, y, z)
    elements = [f'<circle cx="{_num(px + u * (0.05 + i * 0.12))}" cy="{_num(py - u * (0.2 + i * 0.3))}" '
                f'r="{_num(u * (0.1 + i * 0.05))}" fill="#c9ccd2" fill-opacity="{_num(0.8 - i * 0.2)}" '
                f'stroke="none"/>' for i in range(3)]
    scene.add(key or _key(x, y, 0, 0, z + 1), elements)
