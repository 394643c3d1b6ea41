"""What each building type looks like at each of its five level bands (band 1 = levels 1 to 4 ... band 5 = 20+).

Every recipe draws into a scene whose footprint runs from -2 to 2 on both axes, with the kit `k` and the world
palette `p`. A recipe grows with its band: taller bodies, more wings, towers and flags. Each type keeps one
silhouette of its own across the bands so that a player knows it at a glance.
"""


def citadel(k, s, p, b):
    keep = 1.1 + 0.12 * b
    height = 1.6 + 0.45 * b
    k.shadow(s, -keep / 2, -keep / 2, keep, keep, grow=0.9)
    if b >= 4:
        k.block(s, -1.75, -1.75, 0, 3.5, 0.35, 0.9, p["stone"])
        k.crenels(s, -1.75, -1.75, 0.9, 3.5, 0.35, p["stone"])
        k.block(s, -1.75, -1.75, 0, 0.35, 3.5, 0.9, p["stone"])
        k.crenels(s, -1.75, -1.75, 0.9, 0.35, 3.5, p["stone"])
    k.block(s, -keep / 2, -keep / 2, 0, keep, keep, height, p["wall"], windows=(b + 1, 2), door="left")
    k.spire(s, -keep / 2, -keep / 2, height, keep, keep, 1.2 + 0.15 * b, p["roof_blue"])
    if b >= 5:
        k.flag(s, 0, 0, height + 1.2 + 0.15 * b, 0.8, p["gold"])
    corners = [(1.2, -1.5), (-1.5, 1.2), (1.2, 1.2), (-1.5, -1.5)][:min(4, b - 1)]
    if b == 1:
        k.block(s, 0.6, 0.3, 0, 1.0, 1.0, 0.9, p["wall"], windows=(1, 2))
        k.gable(s, 0.6, 0.3, 0.9, 1.0, 1.0, 0.6, p["roof_red"], p["wall"])
    for cx, cy in corners:
        th = 1.2 + 0.4 * b
        k.block(s, cx, cy, 0, 0.6, 0.6, th, p["wall"], windows=(max(1, b - 1), 1))
        k.spire(s, cx, cy, th, 0.6, 0.6, 0.9, p["roof_blue"])
    if b >= 3:
        k.block(s, -0.45, keep / 2, 0, 0.9, 0.7, 1.0 + 0.2 * b, p["wall"], door="left", windows=(1, 1))
        k.spire(s, -0.45, keep / 2, 1.0 + 0.2 * b, 0.9, 0.7, 0.8, p["roof_blue"])


def walls(k, s, p, b):
    height = 0.7 + 0.22 * b
    k.shadow(s, -1.8, -1.8, 3.6, 3.6, grow=0.05)
    k.block(s, -1.8, -1.8, 0, 3.6, 0.45, height, p["stone"])
    k.crenels(s, -1.8, -1.8, height, 3.6, 0.45, p["stone"])
    k.block(s, -1.8, -1.35, 0, 0.45, 3.15, height, p["stone"])
    k.crenels(s, -1.8, -1.35, height, 0.45, 3.15, p["stone"])
    towers = [(-1.95, -1.95), (1.35, -1.95), (-1.95, 1.35), (-0.3, -1.95), (-1.95, -0.3)][:1 + b // 2 + (b >= 5)]
    for tx, ty in towers:
        th = height + 0.6 + 0.1 * b
        k.block(s, tx, ty, 0, 0.75, 0.75, th, p["wall"], windows=(1, 1))
        if b >= 3:
            k.spire(s, tx, ty, th, 0.75, 0.75, 0.8, p["roof_blue"])
        else:
            k.crenels(s, tx, ty, th, 0.75, 0.75, p["wall"], size=0.18)
    if b >= 2:
        k.block(s, 0.2, 0.2, 0, 1.1, 0.9, height + 0.5, p["wall"], door="left")
        k.crenels(s, 0.2, 0.2, height + 0.5, 1.1, 0.9, p["wall"], size=0.18)
    if b >= 4:
        k.flag(s, 0.75, 0.65, height + 0.5, 0.8, p["roof_red"])


def watch_tower(k, s, p, b):
    height = 2.0 + 0.55 * b
    k.shadow(s, -0.5, -0.5, 1.0, 1.0, grow=0.8)
    if b >= 4:
        k.block(s, -0.9, -0.9, 0, 1.8, 1.8, 0.35, p["stone"])
        base = 0.35
    else:
        base = 0
    k.block(s, -0.45, -0.45, base, 0.9, 0.9, height, p["wall"], windows=(2 + b // 2, 1), door="left")
    k.spire(s, -0.45, -0.45, base + height, 0.9, 0.9, 1.1 + 0.1 * b, p["roof_red"])
    if b >= 2:
        k.flag(s, 0, 0, base + height + 1.1 + 0.1 * b, 0.7, p["roof_red"])
    if b >= 5:
        k.block(s, 0.7, 0.5, 0, 0.6, 0.6, 1.6, p["wall"], windows=(1, 1))
        k.spire(s, 0.7, 0.5, 1.6, 0.6, 0.6, 0.7, p["roof_red"])


def farm(k, s, p, b):
    fw, fd = 2.4 + 0.3 * b, 1.6 + 0.2 * b
    k.field_patch(s, -fw / 2, -0.2, fw, min(2.2, fd), p["field"], rows=3 + b)
    if b >= 3:
        k.field_patch(s, -2, -1.9, 1.3, 1.5, p["field"], rows=4)
    k.shadow(s, -0.3, -1.4, 1.2, 1.0)
    k.block(s, -0.3, -1.4, 0, 1.2, 1.0, 0.7 + 0.1 * b, p["wall"], windows=(1, 1), door="left")
    k.gable(s, -0.3, -1.4, 0.7 + 0.1 * b, 1.2, 1.0, 0.6, p["roof_red"], p["wall"], axis="y")
    if b >= 4:
        k.block(s, 1.1, -1.6, 0, 0.6, 0.6, 1.3, p["stone"])
        k.spire(s, 1.1, -1.6, 1.3, 0.6, 0.6, 0.5, p["roof_red"])
    if b >= 5:
        k.round_tree(s, 1.7, -0.4, 0.35, p["leaf"])


def sawmill(k, s, p, b):
    k.shadow(s, -1.3, -1.2, 1.6 + 0.1 * b, 1.2)
    k.block(s, -1.3, -1.2, 0, 1.6 + 0.1 * b, 1.2, 0.8 + 0.1 * b, p["wood"], door="left", windows=(1, 2))
    k.gable(s, -1.3, -1.2, 0.8 + 0.1 * b, 1.6 + 0.1 * b, 1.2, 0.6, p["roof_green"], p["wood"])
    for i in range(1 + b // 2):
        for j in range(3 - i % 2):
            k.block(s, 0.6 + 0.05 * i, 0.2 + j * 0.32, i * 0.28, 1.1, 0.28, 0.28, p["log"])
    trees = [(-1.6, 1.2), (-0.9, 1.7), (1.7, -1.4), (-1.8, 0.3), (1.8, 1.6)][:b]
    for tx, ty in trees:
        k.conifer(s, tx, ty, 1.3, p["fir"])
    if b >= 4:
        k.block(s, 0.6, -1.7, 0, 1.0, 0.8, 0.7, p["wood"])
        k.gable(s, 0.6, -1.7, 0.7, 1.0, 0.8, 0.4, p["roof_green"], p["wood"], axis="y")


def quarry(k, s, p, b):
    rocks = [(-1.8, -1.8, 1.6, 1.5), (-0.4, -1.9, 1.2, 1.1), (-1.9, -0.3, 1.2, 1.0), (0.6, -1.6, 1.0, 0.9),
             (-1.8, 0.8, 0.9, 0.8)][:1 + b // 2 + (b >= 5)]
    for rx, ry, rw, rh in rocks:
        k.rock(s, rx, ry, rw * (0.8 + 0.06 * b), rh * (0.8 + 0.1 * b), p["rock"])
    k.plot(s, -0.3, -0.3, 2.1, 2.1, p["dirt"])
    for i in range(1 + b):
        k.block(s, 0.1 + (i % 3) * 0.45, 0.9 + (i // 3) * 0.45, 0, 0.35, 0.35, 0.3, p["stone"])
    k.block(s, 0.8, -0.2, 0, 0.9, 0.8, 0.6, p["wood"], door="left")
    k.gable(s, 0.8, -0.2, 0.6, 0.9, 0.8, 0.45, p["roof_slate"], p["wood"], axis="y")


def mine(k, s, p, b):
    k.rock(s, -1.9, -1.9, 2.6 + 0.15 * b, 1.6 + 0.3 * b, p["iron"])
    if b >= 3:
        k.rock(s, 0.4, -1.9, 1.2, 1.0 + 0.1 * b, p["rock"])
    k.block(s, -0.5, 0.45, 0, 0.8, 0.2, 0.75, "#2e2a27")
    k.block(s, -0.6, 0.4, 0.75, 1.0, 0.3, 0.15, p["log"])
    k.block(s, -0.45, 0.65, 0, 0.7, 1.3, 0.04, "#6e5a45")
    k.block(s, -0.35, 1.2, 0.05, 0.5, 0.45, 0.3, p["log"])
    for i in range(min(3, b)):
        k.block(s, -0.28 + 0.12 * i, 1.28, 0.35, 0.12, 0.3, 0.1, p["iron"])
    if b >= 2:
        k.block(s, 0.8, 0.3, 0, 0.9, 0.8, 0.65, p["wood"], door="left")
        k.gable(s, 0.8, 0.3, 0.65, 0.9, 0.8, 0.45, p["roof_slate"], p["wood"], axis="y")
    if b >= 4:
        k.block(s, 1.2, -1.0, 0, 0.2, 0.2, 1.8, p["log"])
        k.block(s, 0.6, -1.0, 1.6, 0.8, 0.2, 0.12, p["log"])


def store_house(k, s, p, b):
    length = 1.9 + 0.25 * b
    k.shadow(s, -length / 2, -0.8, length, 1.4)
    k.block(s, -length / 2, -0.8, 0, length, 1.4, 0.9 + 0.2 * b, p["wall"], windows=(1 + b // 3, 3),
            door="left")
    k.gable(s, -length / 2, -0.8, 0.9 + 0.2 * b, length, 1.4, 0.8, p["roof_orange"], p["wall"])
    crates = [(-1.6, 0.9), (-1.2, 1.0), (-1.45, 1.3), (1.2, 0.9), (0.9, 1.3), (1.5, 1.25)][:1 + b]
    for cx, cy in crates:
        k.block(s, cx, cy, 0, 0.32, 0.32, 0.32, p["wood"])
    if b >= 4:
        k.block(s, -1.6, -1.9, 0, 1.2, 1.0, 0.8, p["wall"], windows=(1, 2))
        k.gable(s, -1.6, -1.9, 0.8, 1.2, 1.0, 0.5, p["roof_orange"], p["wall"], axis="y")


def hospital(k, s, p, b):
    width = 1.6 + 0.2 * b
    k.shadow(s, -width / 2, -0.8, width, 1.4)
    k.block(s, -width / 2, -0.8, 0, width, 1.4, 0.9 + 0.25 * b, "#f4efe4", windows=(1 + b // 2, 3),
            door="left")
    k.gable(s, -width / 2, -0.8, 0.9 + 0.25 * b, width, 1.4, 0.7, "#e9e4da", "#f4efe4")
    k.block(s, -0.12, 0.62, 0.95 + 0.25 * b, 0.24, 0.04, 0.55, p["roof_red"], top=False)
    k.block(s, -0.3, 0.62, 1.1 + 0.25 * b, 0.6, 0.04, 0.2, p["roof_red"], top=False)
    if b >= 3:
        k.block(s, width / 2, -0.5, 0, 0.9, 1.0, 0.8, "#f4efe4", windows=(1, 1))
        k.gable(s, width / 2, -0.5, 0.8, 0.9, 1.0, 0.5, p["roof_red"], "#f4efe4", axis="y")
    if b >= 2:
        k.flag(s, -width / 2, -0.8, 1.6 + 0.25 * b, 0.7, "#f4efe4")
    for i in range(b // 2):
        k.round_tree(s, -1.7 + i * 0.6, 1.5, 0.3, p["leaf"])


def barracks(k, s, p, b):
    length = 2.0 + 0.3 * b
    k.shadow(s, -length / 2, -1.2, length, 1.2)
    k.block(s, -length / 2, -1.2, 0, length, 1.2, 0.8 + 0.15 * b, p["wall"], windows=(1, 3), door="left")
    k.gable(s, -length / 2, -1.2, 0.8 + 0.15 * b, length, 1.2, 0.65, p["roof_red"], p["wall"])
    k.flag(s, length / 2 - 0.2, -0.6, 1.4 + 0.15 * b, 0.8, p["roof_red"])
    k.plot(s, -1.2, 0.3, 2.4, 1.5, p["dirt"])
    for i in range(min(4, b + 1)):
        k.block(s, -0.9 + i * 0.6, 0.9, 0, 0.12, 0.12, 0.6, p["log"])
        k.block(s, -0.98 + i * 0.6, 0.9, 0.4, 0.28, 0.12, 0.08, p["log"])
    if b >= 4:
        k.block(s, 1.3, 0.5, 0, 0.6, 0.6, 1.8, p["wall"], windows=(2, 1))
        k.spire(s, 1.3, 0.5, 1.8, 0.6, 0.6, 0.7, p["roof_red"])


def market(k, s, p, b):
    k.plot(s, -1.9, -1.9, 3.8, 3.8, p["dirt"])
    colours = [p["roof_red"], p["roof_blue"], p["gold"], p["roof_green"], p["roof_purple"], p["roof_orange"]]
    places = [(-0.5, 0.6), (0.7, -0.6), (-1.7, -0.6), (0.7, 0.8), (-1.7, 0.8), (-0.5, -1.8)]
    for index, (sx, sy) in enumerate(places[:1 + b]):
        k.block(s, sx, sy, 0, 0.9, 0.7, 0.45, p["wood"])
        k.gable(s, sx, sy, 0.45, 0.9, 0.7, 0.35, colours[index % len(colours)], p["wood"])
    if b >= 3:
        k.block(s, -0.6, -0.9, 0, 1.2, 1.1, 1.1 + 0.15 * b, p["wall"], windows=(1, 2), door="left")
        k.spire(s, -0.6, -0.9, 1.1 + 0.15 * b, 1.2, 1.1, 0.9, p["roof_orange"])
    if b >= 5:
        k.flag(s, 0, -0.35, 2.0 + 0.15 * b, 0.6, p["gold"])


def villa(k, s, p, b):
    height = 1.0 + 0.15 * b
    k.shadow(s, -1.0, -1.0, 2.0, 1.6)
    k.block(s, -1.0, -1.0, 0, 2.0, 1.4, height, p["wall"], windows=(1 + b // 3, 3), door="left")
    k.gable(s, -1.0, -1.0, height, 2.0, 1.4, 0.8, p["roof_purple"], p["wall"])
    if b >= 2:
        k.block(s, 0.9, -0.6, 0, 0.9, 1.2, height * 0.8, p["wall"], windows=(1, 1))
        k.gable(s, 0.9, -0.6, height * 0.8, 0.9, 1.2, 0.6, p["roof_purple"], p["wall"], axis="y")
    if b >= 4:
        k.block(s, -1.8, -0.6, 0, 0.7, 0.7, height + 0.9, p["wall"], windows=(2, 1))
        k.spire(s, -1.8, -0.6, height + 0.9, 0.7, 0.7, 0.9, p["roof_purple"])
    for i in range(min(4, b)):
        k.round_tree(s, -1.4 + i * 0.9, 1.4, 0.3, p["leaf"])
    if b >= 5:
        k.flag(s, -1.45, -0.25, height + 1.8, 0.6, p["gold"])


def forge(k, s, p, b):
    length = 1.8 + 0.2 * b
    k.shadow(s, -length / 2, -1.0, length, 1.4)
    k.block(s, -length / 2, -1.0, 0, length, 1.4, 0.9 + 0.12 * b, p["dark_stone"], windows=(1, 2),
            window_colour="#f08a3c", door="left")
    k.gable(s, -length / 2, -1.0, 0.9 + 0.12 * b, length, 1.4, 0.6, p["roof_slate"], p["dark_stone"])
    chimneys = 1 + (b >= 3) + (b >= 5)
    for i in range(chimneys):
        cx = length / 2 - 0.5 - i * 0.7
        top = 2.0 + 0.2 * b
        k.block(s, cx, -0.95, 0, 0.35, 0.35, top, p["dark_stone"])
        k.smoke(s, cx + 0.17, -0.78, top)
    k.block(s, -0.3, 0.9, 0, 0.5, 0.3, 0.35, "#3b3f47")
    k.block(s, -0.45, 0.85, 0.35, 0.8, 0.4, 0.12, "#3b3f47")
    if b >= 4:
        k.block(s, 0.9, 0.7, 0, 0.5, 0.5, 0.4, p["log"])


def hero_house(k, s, p, b):
    height = 0.9 + 0.15 * b
    k.shadow(s, -1.0, -0.9, 1.8, 1.5)
    k.block(s, -1.0, -0.9, 0, 1.8, 1.3, height, p["wall"], windows=(1 + b // 3, 2), door="left")
    k.gable(s, -1.0, -0.9, height, 1.8, 1.3, 0.7, p["roof_teal"], p["wall"])
    k.block(s, -0.6, 0.4, 0, 1.1, 0.9, height * 0.7, p["wall"], windows=(1, 1))
    k.gable(s, -0.6, 0.4, height * 0.7, 1.1, 0.9, 0.5, p["roof_teal"], p["wall"])
    if b >= 3:
        k.block(s, 0.9, -1.2, 0, 0.7, 0.7, height + 0.8, p["wall"], windows=(2, 1))
        k.spire(s, 0.9, -1.2, height + 0.8, 0.7, 0.7, 0.9, p["gold"])
    if b >= 2:
        k.flag(s, -0.95, -0.85, height + 0.7, 0.7, p["roof_teal"])
    if b >= 5:
        k.flag(s, 1.25, -0.85, height + 1.7, 0.6, p["gold"])


def academy(k, s, p, b):
    height = 1.0 + 0.2 * b
    k.shadow(s, -1.2, -1.0, 2.4, 1.6)
    k.block(s, -1.2, -1.0, 0, 2.4, 1.3, height, p["wall"], windows=(1 + b // 2, 4), door="left")
    k.gable(s, -1.2, -1.0, height, 2.4, 1.3, 0.6, p["roof_blue"], p["wall"])
    k.block(s, -0.35, 0.3, 0, 0.7, 0.5, height * 0.8, p["stone"])
    for i in range(3):
        k.block(s, -0.3 + i * 0.24, 0.8, 0, 0.1, 0.1, height * 0.8, "#f4efe4")
    k.gable(s, -0.4, 0.3, height * 0.8, 0.8, 0.6, 0.4, p["roof_blue"], p["stone"], axis="y")
    if b >= 2:
        k.block(s, 1.0, -1.4, 0, 0.7, 0.7, height + 1.0, p["wall"], windows=(2, 1))
        k.spire(s, 1.0, -1.4, height + 1.0, 0.7, 0.7, 1.0 + 0.1 * b, p["roof_purple"])
    if b >= 4:
        k.block(s, -1.9, -1.4, 0, 0.7, 0.7, height + 0.6, p["wall"], windows=(2, 1))
        k.spire(s, -1.9, -1.4, height + 0.6, 0.7, 0.7, 0.9, p["roof_purple"])


def menagerie(k, s, p, b):
    pen = 1.8 + 0.2 * b
    k.plot(s, -pen / 2, 0.0, pen, 1.8, "#9cc46a")
    k.fence(s, -pen / 2, 0.0, pen, 1.8, p["log"])
    k.shadow(s, -1.2, -1.8, 1.6, 1.2)
    k.block(s, -1.2, -1.8, 0, 1.6, 1.2, 0.8 + 0.12 * b, p["wood"], door="left")
    k.gable(s, -1.2, -1.8, 0.8 + 0.12 * b, 1.6, 1.2, 0.7, p["roof_green"], p["wood"])
    trees = [(1.4, -1.4), (1.8, -0.6), (0.6, 0.7), (-0.5, 1.2), (1.2, 1.3)][:b]
    for tx, ty in trees:
        k.round_tree(s, tx, ty, 0.32, p["leaf"])
    if b >= 3:
        k.block(s, 0.5, -1.8, 0, 0.8, 0.7, 0.6, p["dark_stone"])
        k.crenels(s, 0.5, -1.8, 0.6, 0.8, 0.7, p["dark_stone"], size=0.12)
    if b >= 5:
        k.flag(s, -0.4, -1.2, 1.9, 0.7, p["roof_green"])


def staff(k, s, p, b):
    height = 0.9 + 0.15 * b
    k.shadow(s, -1.0, -1.2, 2.0, 1.4)
    k.block(s, -1.0, -1.2, 0, 2.0, 1.4, height, p["wall"], windows=(1, 3), door="left")
    k.gable(s, -1.0, -1.2, height, 2.0, 1.4, 0.75, p["roof_slate"], p["wall"])
    k.flag(s, -1.3, 0.5, 0, 1.7 + 0.1 * b, p["roof_red"])
    k.flag(s, 1.1, 0.4, 0, 1.7 + 0.1 * b, p["roof_blue"])
    tents = [(-1.8, 0.7), (-0.4, 0.9), (1.0, 0.8), (1.2, -1.9)][:b - 1]
    for index, (tx, ty) in enumerate(tents):
        cloth = [p["roof_red"], p["roof_blue"], "#e4d7b8"][index % 3]
        k.gable(s, tx, ty, 0, 0.8, 0.9, 0.85, cloth, k.shade(cloth, -0.15), axis="y", overhang=0.02)


def workshop(k, s, p, b):
    length = 1.8 + 0.2 * b
    height = 0.9 + 0.12 * b
    k.shadow(s, -length / 2, -1.0, length, 1.3)
    k.block(s, -length / 2, -1.0, 0, length, 1.3, height, p["wood"], windows=(1, 2), door="left")
    k.gable(s, -length / 2, -1.0, height, length, 1.3, 0.6, p["roof_orange"], p["wood"])
    if b >= 2:
        k.block(s, length / 2, -0.8, 0, 0.7, 1.0, height * 0.7, p["stone"], door="right")
        k.gable(s, length / 2, -0.8, height * 0.7, 0.7, 1.0, 0.4, p["roof_slate"], p["stone"], axis="y")
    crane = 1.6 + 0.3 * b
    k.block(s, 1.3, 0.6, 0, 0.18, 0.18, crane, p["log"])
    k.block(s, 0.3, 0.6, crane - 0.1, 1.3, 0.16, 0.12, p["log"])
    k.block(s, 0.35, 0.62, crane - 0.9, 0.3, 0.3, 0.3, p["stone"])
    for i in range(min(3, b)):
        k.block(s, -1.5 + i * 0.4, 0.7, 0, 0.3, 0.6, 0.2, p["log"])


def shrine_of_war(k, s, p, b):
    steps = 1 + b // 2
    k.shadow(s, -1.6, -1.6, 3.2, 3.2, grow=0.05)
    for i in range(steps):
        size = 3.2 - i * 0.7
        k.block(s, -size / 2, -size / 2, i * 0.3, size, size, 0.3, p["stone"], key=(i, 0))
    top = steps * 0.3
    height = 1.8 + 0.45 * b
    k.block(s, -0.3, -0.3, top, 0.6, 0.6, height, p["dark_stone"], key=(10, 0))
    k.spire(s, -0.3, -0.3, top + height, 0.6, 0.6, 0.6, p["roof_red"], key=(10, 1))
    braziers = [(-1.3, 1.0), (1.0, -1.3), (1.0, 1.0), (-1.3, -1.3)][:min(4, b)]
    for bx, by in braziers:
        k.block(s, bx, by, 0.3, 0.3, 0.3, 0.4, "#3b3f47", key=(bx + by + 12, 0))
        k.smoke(s, bx + 0.15, by + 0.15, 0.8, key=(bx + by + 12, 1))
    if b >= 3:
        k.flag(s, 0.0, 0.0, top + height + 0.6, 0.7, p["roof_red"], key=(20, 0))


def garrison(k, s, p, b):
    size = 1.6 + 0.1 * b
    height = 1.0 + 0.25 * b
    k.shadow(s, -size / 2, -size / 2, size, size, grow=0.4)
    k.block(s, -size / 2, -size / 2, 0, size, size, height, p["stone"], windows=(1 + b // 3, 2), door="left")
    k.crenels(s, -size / 2, -size / 2, height, size, size, p["stone"])
    k.flag(s, 0, 0, height, 1.0, p["roof_blue"])
    towers = [(size / 2 - 0.1, -size / 2 - 0.3), (-size / 2 - 0.3, size / 2 - 0.1), (size / 2 - 0.1, size / 2 - 0.1),
              (-size / 2 - 0.3, -size / 2 - 0.3)][:b - 1]
    for tx, ty in towers:
        k.block(s, tx, ty, 0, 0.5, 0.5, height + 0.5, p["stone"], windows=(1, 1))
        k.crenels(s, tx, ty, height + 0.5, 0.5, 0.5, p["stone"], size=0.14)


RECIPES = {
    "Farm": farm, "StoreHouse": store_house, "Hospital": hospital, "Barracks": barracks, "Sawmill": sawmill,
    "Quarry": quarry, "Mine": mine, "Market": market, "Villa": villa, "Forge": forge, "HeroHouse": hero_house,
    "Academy": academy, "Citadel": citadel, "Menagerie": menagerie, "Staff": staff, "Workshop": workshop,
    "ShrineOfWar": shrine_of_war, "Garrison": garrison, "Walls": walls, "WatchTower": watch_tower,
}
