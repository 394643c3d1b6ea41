#!/usr/bin/env python3
"""Checks that every link in the manual resolves.

Reads docs/*.md and the top-level README.md. A link `[text](target)` with a relative target must name a file or
folder that exists, and its `#anchor`, if any, a heading of that page (as the usual renderers make anchors: lower
case, punctuation dropped, spaces as hyphens, a repeated heading numbered). A page named in the text (`hud.md`)
must be a page of docs/. Links to the web and mail addresses are not followed.

Usage: tools/check_docs_links.py [ROOT]   (ROOT defaults to the checkout this script lies in)
"""
import pathlib
import re
import sys

LINK = re.compile(r"(?<!!)\[(?:[^\]\[]|\[[^\]]*\])*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)|!\[[^\]]*\]\(([^)\s]+)\)")
PAGE_NAME = re.compile(r"(?<![\w/.-])([A-Za-z0-9_-]+\.md)\b")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines outside fenced code, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def slug(heading):
    text = heading.strip().lower()
    text = re.sub(r"[`*_~]", lambda m: "_" if m.group(0) == "_" else "", text)
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        seen = {}
        found = set()
        for _, line in prose_lines(path.read_text(encoding="utf-8")):
            match = re.match(r"^(#{1,6})\s+(.*?)\s*#*\s*$", line)
            if not match:
                continue
            base = slug(match.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
        cache[path] = found
    return cache[path]


def check_page(page, root, pages):
    problems = []
    text = page.read_text(encoding="utf-8")
    for number, line in prose_lines(text):
        where = f"{page.relative_to(root)}:{number}"
        targets = []
        for match in LINK.finditer(line):
            targets.append(match.group(1) or match.group(2))
        for target in targets:
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue  # http:, https:, mailto:
            path_part, _, anchor = target.partition("#")
            destination = (page.parent / path_part).resolve() if path_part else page.resolve()
            if not destination.exists():
                problems.append(f"{where}: the link '{target}' names nothing that exists")
                continue
            if anchor:
                if destination.suffix != ".md" or destination.is_dir():
                    problems.append(f"{where}: the link '{target}' has an anchor but names no page")
                elif anchor not in anchors(destination):
                    problems.append(f"{where}: the page {destination.name} has no heading for '#{anchor}'")
        stripped = LINK.sub("", line)
        for name in PAGE_NAME.findall(stripped):
            if name not in pages and name != "README.md":
                problems.append(f"{where}: '{name}' is no page of docs/")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    root = root.resolve()
    docs = root / "docs"
    pages = {page.name for page in docs.glob("*.md")}
    problems = []
    for page in sorted(docs.glob("*.md")) + [root / "README.md"]:
        problems += check_page(page, root, pages)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} link(s) in the docs do not resolve.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
