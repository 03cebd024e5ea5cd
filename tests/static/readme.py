#!/usr/bin/env python3
"""The README's "For developers" part says what the code is: its table of floors has the floors that
scripts/includes.py enforces, folder for folder, and every file the table names is in the folders of its row;
every file, function, type and test its how-tos (the section "Adding ...") name is in the tree.

    readme.py ROOT
"""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(ROOT, 'scripts'))
from includes import FLOORS  # noqa: E402

SOURCES = ['src', 'tests', 'tools', 'bench', 'fuzz', 'scripts', 'testbed', 'assets', 'packaging', 'translations']
TICKED = re.compile(r'`([^`]+)`')


def files_under(*tops):
    for top in tops:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in names:
                yield os.path.relpath(os.path.join(folder, name), ROOT)


def floor_table(readme):
    """The table's rows, top floor first: (floor, folders, what the row says)."""
    table = re.search(r'^\| floor \| folders \|.*?\n\|[-|]+\|\n((?:\|.*\n)+)', readme, re.M)
    if not table:
        sys.exit('readme: no table of floors')
    rows = []
    for line in table.group(1).splitlines():
        number, folders, what = [cell.strip() for cell in line.strip('|').split('|', 2)]
        names = {name.rstrip('/') if name != 'main.cpp' else '.' for name in TICKED.findall(folders)}
        rows.append((int(number), names, what))
    return rows


def check_floors(readme, problems):
    rows = floor_table(readme)
    floors = {len(FLOORS) - i: set(folders) for i, folders in enumerate(FLOORS)}
    told = {number: names for number, names, _ in rows}
    if told != floors:
        for number in sorted(set(floors) | set(told), reverse=True):
            if floors.get(number) != told.get(number):
                problems.append(f'floor {number}: the README has {sorted(told.get(number, []))}, '
                                f'scripts/includes.py {sorted(floors.get(number, []))}')
    # A file the row names ("storywindow.*", "windows/windowtable.*") is in one of its folders.
    for number, names, what in rows:
        stems = [os.path.splitext(f)[0] for n in names for f in files_under(os.path.join('src', n))]
        for ticked in TICKED.findall(what):
            if not ticked.endswith('.*'):
                continue
            stem = ticked[:-2]
            if not any(s.endswith('/' + stem.split('/')[-1]) and ('/' not in stem or s.endswith(stem))
                       for s in stems):
                problems.append(f'floor {number}: no file {ticked} in {sorted(names)}')


def words_of_tree():
    words = set()
    for path in files_under(*SOURCES):
        if os.path.splitext(path)[1] in ('.cpp', '.h', '.py', '.sh', '.txt', '.cmake') \
                or os.path.basename(path) == 'CMakeLists.txt':
            with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as text:
                words.update(re.findall(r'\w+', text.read()))
    return words


def check_howtos(readme, problems):
    section = re.search(r'^### Adding .*?$(.*?)(?=^### )', readme, re.M | re.S)
    if not section:
        sys.exit('readme: no section "Adding ..."')
    names = set(os.path.basename(p) for p in files_under(*SOURCES))
    words = words_of_tree()
    for ticked in TICKED.findall(section.group(1)):
        if ' ' in ticked or '\\' in ticked or '<' in ticked:
            continue  # a command, a file as the scripts name it, a place holder
        if '/' in ticked or re.search(r'\.(cpp|h|txt|ts|py|sh)$', ticked):
            if not (os.path.exists(os.path.join(ROOT, ticked)) or ticked in names):
                problems.append(f'the how-tos name {ticked}, which is not in the tree')
            continue
        name = re.sub(r'\(\)$', '', ticked).split('::')[-1]
        if re.fullmatch(r'\w+', name) and name not in words:
            problems.append(f'the how-tos name {ticked}, which the sources do not')


def main():
    with open(os.path.join(ROOT, 'README.md'), encoding='utf-8') as f:
        readme = f.read()
    problems = []
    check_floors(readme, problems)
    check_howtos(readme, problems)
    for problem in problems:
        print(f'README.md: {problem}')
    if problems:
        return 1
    print('ok: the floors and the how-tos are the code\'s')
    return 0


if __name__ == '__main__':
    sys.exit(main())
