#!/usr/bin/env python3
"""What a platform supplies stays in the platform files.

    platforms.py [SRC]

Lists the platform files (SRC/platforms.txt, which CMake reads too) and every preprocessor condition in SRC
that asks for a platform (Q_OS_*, _WIN32, __linux__, __APPLE__ and the like). Fails (status 1) on such a
condition in any other file, on a row of the list whose file or library is not there, and on a platform file
that SRC/CMakeLists.txt also names (it would be built on every platform).
"""
import os
import re
import sys

SOURCES = ('.cpp', '.h', '.c', '.cc', '.hpp', '.mm')

CONDITION = re.compile(r'[ \t]*#[ \t]*(if|ifdef|ifndef|elif|elifdef|elifndef)\b(.*)')

# What names a platform in a condition: the operating system (as Qt, the compilers and the system headers
# name it), a window system Qt was built with, or a header only one platform has.
PLATFORM = re.compile(
    r'''\b(Q_OS_\w+|Q_WS_\w+|Q_CC_MSVC|Q_CC_MINGW
        |_WIN32|_WIN64|WIN32|WIN64|__WIN32__|__WINDOWS__|_WINDOWS|__CYGWIN__|__MINGW32__|__MINGW64__|_MSC_VER
        |__linux__|__linux|linux|__gnu_linux__|__unix__|__unix|unix|_POSIX_VERSION
        |__APPLE__|__MACH__|TARGET_OS_\w+
        |__ANDROID__|__FreeBSD__|__NetBSD__|__OpenBSD__|__DragonFly__|__sun|__HAIKU__|__EMSCRIPTEN__|__wasm__
        |QT_FEATURE_(?:xcb|xlib|wayland)\w*)\b
      |\bQT_CONFIG\s*\(\s*(?:xcb|xlib|wayland|cocoa|directwrite)\w*\s*\)
      |\b__has_include\s*\(\s*<(?:windows\.h|unistd\.h|sys/|xcb/|X11/|wayland|pulse/|speech-dispatcher/
        |malloc\.h|dbus/|CoreFoundation/|AppKit/)''', re.X)

RAW = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')
ROW = re.compile(r'^(\S+) +(\S+) +(\S+)$')


def blank_comments_and_strings(text):
    """The text with comments and the insides of string and character literals blanked, its lines kept."""
    blank = lambda part: re.sub(r'[^\n]', ' ', part)
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        after_word = i > 0 and (text[i - 1].isalnum() or text[i - 1] == '_')
        raw = None if after_word else RAW.match(text, i)
        if text.startswith('//', i):
            j = i
            while True:  # a line comment that ends in a backslash goes on over the next line
                j = text.find('\n', j + 1)
                if j < 0 or text[j - 1] != '\\':
                    break
            j = n if j < 0 else j
            out.append(blank(text[i:j]))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(blank(text[i:j]))
            i = j
        elif raw:
            j = text.find(')' + raw.group(1) + '"', raw.end())
            j = n if j < 0 else j + len(raw.group(1)) + 2
            out.append(blank(text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not after_word):  # after a digit, ' separates digits
            j = i + 1
            while j < n and text[j] not in (c, '\n'):
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(blank(text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def conditions(text):
    """(line, directive) for every condition on the platform in a source text."""
    lines = blank_comments_and_strings(text).split('\n')
    found, i = [], 0
    while i < len(lines):
        first, directive = i + 1, lines[i]
        while directive.endswith('\\') and i + 1 < len(lines):  # a directive continued over lines
            i += 1
            directive = directive[:-1] + ' ' + lines[i]
        m = CONDITION.match(directive)
        if m and PLATFORM.search(m.group(2)):
            found.append((first, ' '.join(f'#{m.group(1)}{m.group(2)}'.split())))
        i += 1
    return found


def read_list(src, failures):
    rows = []
    listing = os.path.join(src, 'platforms.txt')
    with open(listing, encoding='utf-8') as text:
        for number, line in enumerate(text, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            m = ROW.match(line)
            if not m:
                failures.append(f'platforms.txt:{number}: not a row of platform, library and file: {line}')
                continue
            rows.append(m.groups())
    with open(os.path.join(src, 'CMakeLists.txt'), encoding='utf-8') as text:
        cmake = text.read()
    libraries = set(re.findall(r'qt_add_library\(\s*(\S+)', cmake))
    cmake = re.sub(r'(^|\s)#[^\n]*', r'\1', cmake)  # what the comments say builds nothing
    for platform, library, path in rows:
        if not os.path.isfile(os.path.join(src, path)):
            failures.append(f'platforms.txt: {path} ({platform}) is not in {src}')
        if library not in libraries:
            failures.append(f'platforms.txt: {path} ({platform}) is for {library}, which CMakeLists.txt does not make')
        if re.search(r'(?<![\w/.])' + re.escape(path) + r'(?![\w/.])', cmake):
            failures.append(f'CMakeLists.txt names the platform file {path}: it would be built on every platform')
    return rows


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'src')
    failures = []
    rows = read_list(src, failures)
    platform_files = {path for _, _, path in rows}
    print('platform files (platforms.txt):')
    for platform in sorted({p for p, _, _ in rows}):
        print(f'  {platform}: {", ".join(sorted(path for p, _, path in rows if p == platform))}')
    shared = 0
    for top, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.relpath(os.path.join(top, name), src)
            with open(os.path.join(top, name), encoding='utf-8') as text:
                found = conditions(text.read())
            if path in platform_files:
                for line, directive in found:
                    print(f'  in a platform file, as it may: {path}:{line}: {directive}')
                continue
            shared += 1
            failures.extend(f'{path}:{line}: {directive} in shared code: put what differs behind a seam, in '
                            'platform files (platforms.txt)' for line, directive in found)
    for failure in failures:
        print('FAIL:', failure)
    if not failures:
        print(f'ok: {shared} shared files, none with a condition on the platform')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
