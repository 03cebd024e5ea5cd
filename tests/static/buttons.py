#!/usr/bin/env python3
"""The README's play section and the manual page name each button of the game in English beside its Korean
name, as the English catalogue names it.

    buttons.py CATALOGUE README MANUAL
"""
import html
import re
import sys

# The buttons a player reads about, and the catalogue's context for each.
BUTTONS = [
    ('layouts', '새로운게임'), ('layouts', '게임불러오기'), ('layouts', '만든이소개'), ('layouts', '게임나가기'),
    ('layouts', '시작하기'), ('layouts', '뒤로가기'),
    ('GameMenu', '계속하기'), ('GameMenu', '대사록'), ('GameMenu', '자동 진행'), ('GameMenu', '환경설정'),
    ('GameMenu', '접근성'), ('GameMenu', '도움말'),
]
# Where the README's play section ends.
PLAY_END = '### Keys and mouse'


def english(catalogue):
    names = {}
    for context in re.findall(r'<context>(.*?)</context>', catalogue, re.S):
        name = re.search(r'<name>(.*?)</name>', context).group(1)
        for source, translation in re.findall(
                r'<source>([^<]*)</source>(?:\s*<(?:extra|translator)comment>[^<]*</\w+>)*\s*'
                r'<translation>([^<]*)</translation>', context):
            names[(name, html.unescape(source))] = html.unescape(translation)
    return names


def main():
    catalogue, readme, manual = (open(path, encoding='utf-8').read() for path in sys.argv[1:4])
    names = english(catalogue)
    play = readme[readme.index('## How to play'):readme.index(PLAY_END)]
    failures = []
    for key in BUTTONS:
        korean, word = key[1], names[key]
        # Markdown: 새로운게임 (*New game*…  or  대사록, *History*…
        if not re.search(re.escape(korean) + r'[\s(,]+\*' + re.escape(word) + r'[*,]', play):
            failures.append(f'README: {korean} without "{word}" beside it')
        # roff: .B 새로운게임 then .RI ( "New game" or .RI ( Continue )
        quoted = f'"{word}"' if ' ' in word else word
        if key[0] == 'layouts' and not re.search(
                r'\.BR? ' + re.escape(korean) + r'[^\n]*\n\.RI \( ' + re.escape(quoted), manual):
            failures.append(f'manual page: {korean} without "{word}" beside it')
    for failure in failures:
        print(failure)
    print(f'buttons.py: {len(BUTTONS)} buttons, {len(failures)} not named in English')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
