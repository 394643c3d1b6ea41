"""Tinted pictograms in frames: items, units, boosts, research, avatars and the like.

A pictogram is a Game Icons path body (512 × 512, filled with currentColor). A framed icon is drawn on a square
canvas: the frame's shape, then the pictogram tinted with a light-to-tint gradient over a dark offset shadow,
then optional badges (a small pictogram in a disc, a text label, tier pips).
"""

from kit import mix, shade

FONT = "Noto Sans"


class Pictograms:
    def __init__(self, icons_json):
        self._icons = icons_json["icons"]
        self._aliases = icons_json.get("aliases", {})

    def body(self, name):
        while name in self._aliases and name not in self._icons:
            name = self._aliases[name]["parent"]
        if name not in self._icons:
            raise KeyError(f"no pictogram named {name!r}")
        return self._icons[name]["body"]


def _paint(body, fill):
    return body.replace('fill="currentColor"', f'fill="{fill}"')


def glyph(pictograms, name, x, y, size, tint, ident, outline="#14181f", shadow=True):
    """A pictogram of `size` pixels at (x, y), tinted, with a shadow below it."""
    scale = size / 512
    light = shade(tint, 0.45)
    parts = [f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
             f'<stop offset="1" stop-color="{shade(tint, -0.12)}"/></linearGradient>']
    body = pictograms.body(name)
    if shadow:
        parts.append(f'<g transform="translate({x + size * 0.03:.2f},{y + size * 0.04:.2f}) scale({scale:.5f})" '
                     f'opacity="0.55">{_paint(body, outline)}</g>')
    parts.append(f'<g transform="translate({x:.2f},{y:.2f}) scale({scale:.5f})">{_paint(body, f"url(#{ident})")}</g>')
    return "".join(parts)


def frame(shape, size, colours, border):
    """The frame: `shape` is "square", "round", "plain", "diamond", "shield" or "banner"."""
    s = size
    fill_top, fill_bottom = colours["raised"], colours["panel"]
    grad = (f'<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{fill_top}"/>'
            f'<stop offset="1" stop-color="{fill_bottom}"/></linearGradient>')
    w = max(2.0, s * 0.035)
    if shape == "plain":
        return ""
    if shape == "round":
        return (f'{grad}<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - w}" fill="url(#bg)" stroke="{border}" '
                f'stroke-width="{w * 1.4:.2f}"/><circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - w * 2.6:.2f}" '
                f'fill="none" stroke="{colours["ink"]}" stroke-opacity="0.5" stroke-width="{w * 0.6:.2f}"/>')
    if shape == "diamond":
        m = s / 2
        return (f'{grad}<path d="M{m},{w * 1.5} L{s - w * 1.5},{m} L{m},{s - w * 1.5} L{w * 1.5},{m} z" '
                f'fill="url(#bg)" stroke="{border}" stroke-width="{w * 1.4:.2f}" stroke-linejoin="round"/>')
    if shape == "shield":
        return (f'{grad}<path d="M{s * 0.5},{s * 0.04} L{s * 0.9},{s * 0.16} L{s * 0.86},{s * 0.6} '
                f'Q{s * 0.78},{s * 0.84} {s * 0.5},{s * 0.96} Q{s * 0.22},{s * 0.84} {s * 0.14},{s * 0.6} '
                f'L{s * 0.1},{s * 0.16} z" fill="url(#bg)" stroke="{border}" stroke-width="{w * 1.4:.2f}" '
                f'stroke-linejoin="round"/>')
    radius = s * 0.14
    return (f'{grad}<rect x="{w}" y="{w}" width="{s - 2 * w}" height="{s - 2 * w}" rx="{radius:.2f}" '
            f'fill="url(#bg)" stroke="{border}" stroke-width="{w * 1.4:.2f}"/>'
            f'<rect x="{w * 2.6:.2f}" y="{w * 2.6:.2f}" width="{s - 5.2 * w:.2f}" height="{s * 0.32:.2f}" '
            f'rx="{radius * 0.7:.2f}" fill="#ffffff" fill-opacity="0.05" stroke="none"/>')


def badge(pictograms, name, tint, size, colours, corner="br", ident="badge"):
    """A small disc in a corner with a pictogram in it."""
    r = size * 0.2
    cx = size - r - size * 0.04 if corner[1] == "r" else r + size * 0.04
    cy = size - r - size * 0.04 if corner[0] == "b" else r + size * 0.04
    return (f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{colours["ink"]}" stroke="{tint}" '
            f'stroke-width="{size * 0.025:.2f}"/>'
            + glyph(pictograms, name, cx - r * 0.68, cy - r * 0.68, r * 1.36, tint, ident, shadow=False))


def label(text, size, colours, tint=None, corner="bl"):
    """A short text on a dark pill (an amount, a duration, a level)."""
    height = size * 0.26
    width = max(height * 1.2, height * 0.62 * len(text) + height * 0.5)
    x = size * 0.06 if corner[1] == "l" else size - width - size * 0.06
    if corner[1] == "c":
        x = (size - width) / 2
    y = size - height - size * 0.05 if corner[0] == "b" else size * 0.05
    return (f'<rect x="{x:.2f}" y="{y:.2f}" width="{width:.2f}" height="{height:.2f}" rx="{height / 2:.2f}" '
            f'fill="{colours["ink"]}" fill-opacity="0.88" stroke="{tint or colours["line"]}" '
            f'stroke-width="{size * 0.015:.2f}"/>'
            f'<text x="{x + width / 2:.2f}" y="{y + height * 0.76:.2f}" font-family="{FONT}" font-weight="bold" '
            f'font-size="{height * 0.78:.2f}" fill="{colours["text"]}" text-anchor="middle">{text}</text>')


def pips(count, size, tint, colours):
    """Tier marks: small diamonds along the top edge."""
    r = size * 0.045
    gap = r * 2.6
    start = size / 2 - gap * (count - 1) / 2
    parts = []
    for i in range(count):
        cx, cy = start + i * gap, size * 0.1
        parts.append(f'<path d="M{cx:.2f},{cy - r:.2f} L{cx + r:.2f},{cy:.2f} L{cx:.2f},{cy + r:.2f} '
                     f'L{cx - r:.2f},{cy:.2f} z" fill="{tint}" stroke="{colours["ink"]}" '
                     f'stroke-width="{size * 0.01:.2f}"/>')
    return "".join(parts)


def icon_svg(pictograms, colours, size, pictogram, tint, shape="square", border=None, extras="", scale=0.66,
             offset=(0.0, 0.0), backdrop=""):
    border = border or colours["line"]
    glyph_size = size * scale
    x = (size - glyph_size) / 2 + offset[0] * size
    y = (size - glyph_size) / 2 + offset[1] * size
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'{frame(shape, size, colours, border)}{backdrop}'
            f'{glyph(pictograms, pictogram, x, y, glyph_size, tint, "tint")}{extras}</svg>')


def wide_svg(pictograms, colours, width, height, pictogram, tint, accent, medallion=True):
    """A wide backdrop for banners, news and event headers: a gradient band with a big faint pictogram, and at its
    left the pictogram in a round medallion. A backdrop that stands behind a row with its own picture has no
    medallion: stretched over a row of another shape, the circle would turn into an oval."""
    dark = mix(colours["panel"], accent, 0.25)
    medal = (f'<circle cx="{height * 0.5:.2f}" cy="{height * 0.5:.2f}" r="{height * 0.4:.2f}" fill="{colours["ink"]}" '
             f'fill-opacity="0.55" stroke="{accent}" stroke-width="3"/>'
             f'{glyph(pictograms, pictogram, height * 0.22, height * 0.22, height * 0.56, tint, "tint")}'
             if medallion else "")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><linearGradient id="band" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{mix(colours["raised"], accent, 0.45)}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
            f'<rect width="{width}" height="{height}" rx="{height * 0.08:.2f}" fill="url(#band)"/>'
            f'<g opacity="0.18">{glyph(pictograms, pictogram, width * 0.55, -height * 0.1, height * 1.2, "#ffffff", "faint", shadow=False)}</g>'
            f'{medal}<rect x="1" y="1" width="{width - 2}" height="{height - 2}" rx="{height * 0.08:.2f}" fill="none" '
            f'stroke="{accent}" stroke-width="3"/></svg>')
