#!/usr/bin/env python3
"""The English catalogue is typeset one way. An ellipsis is three full stops: two, or four and more, or the
single character, are another style. Apostrophes and quotation marks are curly (’ “ ”), as in the lettering
of the pictures: a straight ' or " is the typewriter's. Translations only: a Korean source writes as it likes.

    typography.py CATALOGUE
"""
import html
import re
import sys

RULES = [
    ('not "..."', re.compile(r'(?<!\.)\.\.(?!\.)|\.{4,}|\u2026')),
    ('not curly', re.compile(r'[\'"]')),
]


def main():
    catalogue = open(sys.argv[1], encoding='utf-8').read()
    translations = [html.unescape(t) for t in re.findall(r'<translation>([^<]*)</translation>', catalogue)]
    wrong = 0
    for text in translations:
        broken = [name for name, rule in RULES if rule.search(text)]
        for name in broken:
            print(f'{name}: {text}')
        wrong += bool(broken)
    print(f'typography.py: {len(translations)} translations, {wrong} typeset another way')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
