#!/usr/bin/env python3
"""The include graph of src/, folder by folder.

    scripts/includes.py [SRC]

Prints, floor by floor from the top, which folders each folder includes (and how many includes). Fails
(status 1) when an include runs upward, when a folder is on no floor, or when the folders form a circle.

The floors, top first; a folder may include its own floor's folders and every floor below. The top floor is
what knows every window; the bottom one reads what comes from outside the game.
"""
import os
import re
import sys

FLOORS = [
    ['.', 'windows'],  # main.cpp and the window table, every window
    ['story'],  # the story windows: dialogue, reader, history
    ['ui'],  # the panels drawn inside a window: menu, preferences, help
    ['app'],  # the run and its windows: the window base, its effects, the window manager
    ['layouts', 'audio'],  # the window layouts and their controls; what makes sound
    ['accessibility', 'aids', 'voice', 'keys', 'startup', 'assets'],  # what assistive technology is told; the reading
    # aids; the game's own voice; the key table; start-up; pictures
    ['i18n', 'save'],  # the words and the language; the per-user store
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The folder of src/ a file (or an include, written from src/) belongs to."""
    head, _, rest = path.partition('/')
    return head if rest else '.'


def graph(src):
    edges = {}
    for top, _, files in os.walk(src):
        for name in files:
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.relpath(os.path.join(top, name), src)
            here = folder_of(path)
            with open(os.path.join(top, name), encoding='utf-8') as text:
                for included in INCLUDE.findall(text.read()):
                    if not os.path.exists(os.path.join(src, included)):
                        continue  # a file of the build (a .moc) or of the same folder, written without its path
                    there = folder_of(included)
                    if there != here:
                        edges.setdefault(here, {}).setdefault(there, []).append(f'{path} -> {included}')
            edges.setdefault(here, {})
    return edges


def circles(edges):
    """Each circle of folders found, as a list of folders."""
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == 'open':
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 'done'

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
    edges = graph(src)
    floor = {f: i for i, names in enumerate(FLOORS) for f in names}
    failures = []
    for f in sorted(edges):
        if f not in floor:
            failures.append(f'{f}/ is on no floor: add it to FLOORS in {os.path.basename(__file__)}')
    for i, names in enumerate(FLOORS):
        print(f'floor {len(FLOORS) - i}: {" ".join(n + "/" if n != "." else "main.cpp" for n in names)}')
        for f in names:
            if f not in edges:
                continue
            parts = []
            for there, lines in sorted(edges[f].items(), key=lambda e: (floor.get(e[0], -1), e[0])):
                mark = ''
                if floor.get(there, -1) < floor[f]:
                    mark = ' UPWARD'
                    failures.extend(f'upward: {line}' for line in lines)
                parts.append(f'{there}/ ({len(lines)}){mark}')
            label = 'main.cpp' if f == '.' else f + '/'
            print(f'  {label:10} -> {", ".join(parts) if parts else "nothing of the game"}')
    for circle in circles(edges):
        failures.append('circle: ' + ' -> '.join(c + '/' for c in circle))
    for failure in failures:
        print('FAIL:', failure)
    if not failures:
        print('ok: every include runs down or sideways, and no folders form a circle')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
