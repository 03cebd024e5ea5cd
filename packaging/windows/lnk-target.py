#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) points at, read from the file itself:

    lnk-target.py FILE.lnk

prints "target=PATH" (the link information's local path, as Explorer follows it) and, where the shortcut
holds them, "workdir=PATH" and "icon=PATH". Exits 1 when the file is no shortcut or names no local target.
"""
import struct
import sys

HEADER_SIZE = 0x4C
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
VOLUME_ID_AND_LOCAL_BASE_PATH = 0x1


def fail(message):
    print(f"lnk-target: {message}", file=sys.stderr)
    sys.exit(1)


def c_string(data, at, wide):
    if wide:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("latin-1")


def main():
    if len(sys.argv) != 2:
        fail("usage: lnk-target.py FILE.lnk")
    data = open(sys.argv[1], "rb").read()
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE \
            or data[4:20] != LINK_CLSID:
        fail(f"{sys.argv[1]} is no shortcut")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = HEADER_SIZE
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]

    target = None
    if flags & HAS_LINK_INFO:
        info = at
        size, header_size, info_flags, _, base, _, suffix = struct.unpack_from("<7I", data, info)
        if info_flags & VOLUME_ID_AND_LOCAL_BASE_PATH:
            if header_size >= 0x24:
                base_w, suffix_w = struct.unpack_from("<2I", data, info + 28)
                target = c_string(data, info + base_w, True) + c_string(data, info + suffix_w, True)
            else:
                target = c_string(data, info + base, False) + c_string(data, info + suffix, False)
        at += size
    if target is None:
        fail(f"{sys.argv[1]} names no local target")
    print(f"target={target}")

    wide = bool(flags & IS_UNICODE)
    for bit, name in ((HAS_NAME, None), (HAS_RELATIVE_PATH, None), (HAS_WORKING_DIR, "workdir"),
                      (HAS_ARGUMENTS, None), (HAS_ICON_LOCATION, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            length = count * (2 if wide else 1)
            text = data[at:at + length].decode("utf-16-le" if wide else "latin-1")
            at += length
            if name:
                print(f"{name}={text}")


if __name__ == "__main__":
    main()
