#!/usr/bin/env python3
"""Checks that each folder of src/ includes only folders on lower floors.

Folders on one floor do not include each other, with one exception: services may include model. The areas of
screens/ never include one another. Headers of third parties and the standard library (<...>) are not checked.
"""
import pathlib
import re
import sys

FLOORS = {
    "core": 0,
    "protocol": 1, "engine": 1,
    "net": 2, "gamedata": 2, "assets": 2,
    "game": 3,
    "model": 4, "services": 4,
    "state": 5,
    "ui": 6,
    "city": 7, "map": 7,
    "screens": 8,
    "tutorial": 9,
    "app": 10,
}
# Pairs on one floor where the first may include the second.
ALLOWED_SIDEWAYS = {("services", "model")}
# The generated message code sits in the build tree under these roots.
GENERATED = {"protocol": "protocol"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path: str) -> str | None:
    parts = path.split("/")
    if parts[0] == "screens" and len(parts) > 1:
        return "screens/" + parts[1]
    return parts[0] if parts[0] in FLOORS or parts[0] == "pch" else None


def floor(folder: str) -> int:
    return FLOORS[folder.split("/")[0]]


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        rel = file.relative_to(root).as_posix()
        own = folder_of(rel)
        if own is None:
            problems.append(f"{rel}: not in a known folder; add its floor to tools/check_includes.py")
            continue
        if own == "pch":
            continue
        text = file.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = folder_of(match.group(1))
            if target is None or target == own or target == "pch":
                continue
            line = text.count("\n", 0, match.start()) + 1
            if own.startswith("screens/") and target.startswith("screens/"):
                problems.append(f"{rel}:{line}: screen area {own} includes another area, {target}")
            elif floor(target) > floor(own) or (
                    floor(target) == floor(own) and (own, target) not in ALLOWED_SIDEWAYS):
                problems.append(f"{rel}:{line}: {own} (floor {floor(own)}) includes {match.group(1)} "
                                f"of {target} (floor {floor(target)})")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
