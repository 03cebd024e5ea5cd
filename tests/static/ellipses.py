#!/usr/bin/env python3
"""The English catalogue writes an ellipsis one way: three full stops. Two, or four and more, or the single
character, are another style. Translations only: a Korean source writes them as it likes.

    ellipses.py CATALOGUE
"""
import html
import re
import sys

OTHER = re.compile(r'(?<!\.)\.\.(?!\.)|\.{4,}|\u2026')


def main():
    catalogue = open(sys.argv[1], encoding='utf-8').read()
    translations = [html.unescape(t) for t in re.findall(r'<translation>([^<]*)</translation>', catalogue)]
    wrong = [t for t in translations if OTHER.search(t)]
    for text in wrong:
        print(f'not "...": {text}')
    print(f'ellipses.py: {len(translations)} translations, {len(wrong)} with another ellipsis')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
