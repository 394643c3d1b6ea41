"""The widget kit's nine-slice pieces: frames, panels, buttons in five tones and four states, tabs, badges, bars,
slider and input field. Each piece is (name, width, height, borders (left, top, right, bottom), svg)."""

from kit import mix, shade


def _svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def _gradient(ident, top, bottom):
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def _box(x, y, w, h, r, fill, stroke="none", width=0, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{width}"{extra}/>')


def frames(c):
    pieces = []
    w = h = 96
    body = (_box(1.5, 1.5, w - 3, h - 3, 18, c["panel"], c["line"], 3)
            + _box(6, 6, w - 12, 28, 12, "#ffffff", extra=' fill-opacity="0.03"'))
    pieces.append(("window_frame", w, h, (28, 28, 28, 28), _svg(w, h, body)))
    body = (_box(2, 2, w - 4, h - 4, 18, c["panel"], c["gold"], 3)
            + _box(7, 7, w - 14, h - 14, 13, "none", c["ink"], 2, ' stroke-opacity="0.7"'))
    pieces.append(("popup_frame", w, h, (28, 28, 28, 28), _svg(w, h, body)))
    body = _box(1, 1, 62, 62, 12, c["panel"], c["line"], 2)
    pieces.append(("panel", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = (_box(1, 1, 62, 62, 12, c["raised"], c["line"], 2)
            + _box(4, 3, 56, 16, 9, "#ffffff", extra=' fill-opacity="0.04"'))
    pieces.append(("panel_raised", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = _box(1, 1, 62, 62, 12, c["raised"], c["red"], 2)
    pieces.append(("panel_raised_error", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = _box(1, 1, 62, 62, 12, mix(c["raised"], c["gold"], 0.12), c["gold"], 2)
    pieces.append(("panel_raised_selected", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = _box(0, 0, 64, 64, 0, c["ink"], extra=' fill-opacity="0.92"')
    pieces.append(("bar_top", 64, 64, (0, 0, 0, 0), _svg(64, 64, body + '<rect y="62" width="64" height="2" '
                                                                  f'fill="{c["line"]}"/>')))
    # The HUD's bars are solid: the map's labels and objects must not show through them.
    body = _box(1, 1, 62, 62, 14, c["ink"], c["line"], 2)
    pieces.append(("panel_hud", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    return pieces


TONES = ("gold", "green", "red", "blue", "plain")
STATES = ("normal", "hover", "pressed", "disabled")


def _button(c, tone, state):
    w, h = 96, 80
    base = c["raised"] if tone == "plain" else c[tone]
    edge = c["line"] if tone == "plain" else shade(base, -0.35)
    if state == "hover":
        base = shade(base, 0.12)
    if state == "pressed":
        base = shade(base, -0.12)
    if state == "disabled":
        base = mix(base, c["panel"], 0.65)
        edge = mix(edge, c["panel"], 0.6)
    lip = 2 if state == "pressed" else 6
    top = 4 if state == "pressed" else 0
    defs = _gradient("face", shade(base, 0.14), base)
    body = (_box(1, 1 + top, w - 2, h - 2 - top, 14, edge)
            + _box(2, 2 + top, w - 4, h - 4 - top - lip, 13, "url(#face)",
                   shade(base, 0.3) if state != "disabled" else base, 1.5)
            + (_box(8, 5 + top, w - 16, 14, 7, "#ffffff", extra=' fill-opacity="0.16"') if state != "disabled" else ""))
    return (f"button_{tone}_{state}", w, h, (22, 22, 22, 28), _svg(w, h, body, defs))


def buttons(c):
    return [_button(c, tone, state) for tone in TONES for state in STATES]


def widgets(c):
    pieces = []
    body = _box(0, 0, 64, 64, 0, "none") + f'<rect x="4" y="58" width="56" height="6" rx="3" fill="{c["gold"]}"/>'
    pieces.append(("tab_selected", 64, 64, (16, 8, 16, 8), _svg(64, 64, body)))
    body = f'<rect x="0" y="62" width="64" height="2" fill="{c["line"]}"/>'
    pieces.append(("tab_normal", 64, 64, (16, 8, 16, 8), _svg(64, 64, body)))
    body = f'<rect x="0" y="62" width="64" height="2" fill="{c["dim"]}"/>'
    pieces.append(("tab_hover", 64, 64, (16, 8, 16, 8), _svg(64, 64, body)))
    # The chosen tab's soft light, drawn added over the bar: a round spot whose halves become the light's ends.
    defs = ('<radialGradient id="spot"><stop offset="0" stop-color="#ffffff" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    pieces.append(("tab_glow", 64, 64, (0, 0, 0, 0), _svg(64, 64, '<circle cx="32" cy="32" r="32" fill="url(#spot)"/>',
                                                          defs)))
    # A count's badge: red for what asks to be seen, green for what is done and waits (a quest to claim, points to
    # spend), so that two counts side by side read as two.
    for name, tone in (("badge", "red"), ("badge_done", "green")):
        body = (f'<rect x="2" y="2" width="44" height="44" rx="22" fill="{c[tone]}" stroke="{c["ink"]}" '
                f'stroke-width="3"/><rect x="9" y="6" width="30" height="12" rx="6" fill="#ffffff" fill-opacity="0.18"/>')
        pieces.append((name, 48, 48, (22, 22, 22, 22), _svg(48, 48, body)))
    body = _box(2, 2, 44, 44, 10, c["ink"], c["gold"], 3)
    pieces.append(("badge_level", 48, 48, (16, 16, 16, 16), _svg(48, 48, body)))
    # The dot on a map label's level badge that tells whose an object is.
    for owner, tone in (("self", "gold"), ("alliance", "blue"), ("enemy", "red"), ("none", "dim")):
        body = (f'<circle cx="12" cy="12" r="10" fill="{c[tone]}" stroke="{c["ink"]}" stroke-width="2.5"/>'
                f'<circle cx="9" cy="8" r="3.5" fill="#ffffff" fill-opacity="0.3"/>')
        pieces.append((f"map_owner_{owner}", 24, 24, (0, 0, 0, 0), _svg(24, 24, body)))
    body = _box(1, 1, 46, 22, 11, c["ink"], c["line"], 2)
    pieces.append(("bar_track", 48, 24, (12, 0, 12, 0), _svg(48, 24, body)))
    for tone in ("green", "gold", "blue", "red"):
        defs = _gradient("fill", shade(c[tone], 0.25), c[tone])
        body = (_box(0, 0, 48, 24, 12, "url(#fill)")
                + _box(5, 3, 38, 7, 3.5, "#ffffff", extra=' fill-opacity="0.22"'))
        pieces.append((f"bar_fill_{tone}", 48, 24, (12, 0, 12, 0), _svg(48, 24, body, defs)))
    body = _box(1, 1, 46, 14, 7, c["ink"], c["line"], 2)
    pieces.append(("slider_track", 48, 16, (8, 0, 8, 0), _svg(48, 16, body)))
    body = _box(0, 0, 48, 16, 8, c["gold"])
    pieces.append(("slider_fill", 48, 16, (8, 0, 8, 0), _svg(48, 16, body)))
    defs = _gradient("knob", shade(c["gold"], 0.35), shade(c["gold"], -0.1))
    body = (f'<circle cx="28" cy="28" r="24" fill="url(#knob)" stroke="{c["ink"]}" stroke-width="3"/>'
            f'<circle cx="28" cy="28" r="9" fill="{shade(c["gold"], -0.3)}"/>')
    pieces.append(("slider_knob", 56, 56, (0, 0, 0, 0), _svg(56, 56, body, defs)))
    body = _box(1.5, 1.5, 61, 61, 10, c["ink"], c["line"], 3)
    pieces.append(("input_field", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = _box(1.5, 1.5, 61, 61, 10, c["ink"], c["gold"], 3)
    pieces.append(("input_field_focused", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = _box(1.5, 1.5, 61, 61, 10, c["ink"], mix(c["line"], c["panel"], 0.5), 3, ' fill-opacity="0.6"')
    pieces.append(("input_field_disabled", 64, 64, (16, 16, 16, 16), _svg(64, 64, body)))
    body = (f'<circle cx="48" cy="48" r="44" fill="{c["raised"]}" stroke="{c["line"]}" stroke-width="4"/>'
            f'<circle cx="48" cy="48" r="38" fill="none" stroke="{c["ink"]}" stroke-opacity="0.5" stroke-width="2"/>')
    pieces.append(("button_round", 96, 96, (0, 0, 0, 0), _svg(96, 96, body)))
    body = (f'<circle cx="48" cy="48" r="44" fill="{mix(c["raised"], c["gold"], 0.35)}" stroke="{c["gold"]}" '
            f'stroke-width="4"/>')
    pieces.append(("button_round_selected", 96, 96, (0, 0, 0, 0), _svg(96, 96, body)))
    body = f'<rect x="0" y="0" width="16" height="2" fill="{c["line"]}"/>'
    pieces.append(("divider", 16, 2, (4, 0, 4, 0), _svg(16, 2, body)))
    body = (_box(1.5, 1.5, 45, 45, 9, c["ink"], c["line"], 3))
    pieces.append(("checkbox_off", 48, 48, (0, 0, 0, 0), _svg(48, 48, body)))
    body = (_box(1.5, 1.5, 45, 45, 9, c["green"], shade(c["green"], -0.35), 3)
            + f'<path d="M12,25 L21,34 L37,14" fill="none" stroke="{c["text"]}" stroke-width="6" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')
    pieces.append(("checkbox_on", 48, 48, (0, 0, 0, 0), _svg(48, 48, body)))
    body = _box(0, 0, 64, 64, 16, c["ink"], extra=' fill-opacity="0.75"')
    pieces.append(("tooltip", 64, 64, (20, 20, 20, 20), _svg(64, 64, body)))
    body = (f'<circle cx="32" cy="32" r="26" fill="none" stroke="{c["line"]}" stroke-width="7"/>'
            f'<path d="M32,6 A26,26 0 0 1 58,32" fill="none" stroke="{c["gold"]}" stroke-width="7" '
            f'stroke-linecap="round"/>')
    pieces.append(("spinner", 64, 64, (0, 0, 0, 0), _svg(64, 64, body)))
    # The tutorial's pointing arrow, its tip at the bottom middle, and the small mark of a march line.
    defs = _gradient("arrow", shade(c["gold"], 0.35), c["gold"])
    body = (f'<path d="M32,4 H64 V70 H90 L48,124 L6,70 H32 Z" fill="url(#arrow)" stroke="{c["ink"]}" '
            f'stroke-width="5" stroke-linejoin="round"/>')
    pieces.append(("tutorial_arrow", 96, 128, (0, 0, 0, 0), _svg(96, 128, body, defs)))
    body = (f'<path d="M6,26 L20,8 L34,26" fill="none" stroke="{c["gold"]}" stroke-width="6" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    pieces.append(("tutorial_march_mark", 40, 32, (0, 0, 0, 0), _svg(40, 32, body)))
    return pieces


def item_frames(c, rarity_colours):
    pieces = []
    for rarity, colour in enumerate(rarity_colours, start=1):
        defs = _gradient("bg", mix(c["raised"], colour, 0.28), c["panel"])
        body = (_box(2.5, 2.5, 123, 123, 18, "url(#bg)", colour, 5)
                + _box(9, 9, 110, 40, 12, "#ffffff", extra=' fill-opacity="0.05"'))
        pieces.append((f"item_frame_{rarity}", 128, 128, (24, 24, 24, 24), _svg(128, 128, body, defs)))
    return pieces


def all_pieces(c, rarity_colours):
    return frames(c) + buttons(c) + widgets(c) + item_frames(c, rarity_colours)
