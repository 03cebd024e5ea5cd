#!/usr/bin/env python3
"""Writes the Debian changelog of the package from the AppStream metainfo: one entry a release, newest
first, each with its date and the lines of its description.

    changelog.py METAINFO VERSION MAINTAINER OUTPUT

VERSION is the project's version (CMakeLists.txt), the one place it is written, and the package's too: the
packaging lives with the game, so the package is a native one, without a Debian revision. Fails when the
metainfo's newest release is not VERSION.
"""

import datetime
import email.utils
import sys
import textwrap
import xml.etree.ElementTree as ElementTree


def lines_of(description):
    """The paragraphs and list items of a release's description, each as one line of plain text."""
    if description is None:
        return []
    found = []
    for element in description.iter():
        if element.tag in ("p", "li") and element.get("{http://www.w3.org/XML/1998/namespace}lang") is None:
            found.append(" ".join("".join(element.itertext()).split()))
    return [line for line in found if line]


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    metainfo, version, maintainer, output = argv[1:]
    releases = ElementTree.parse(metainfo).getroot().findall("./releases/release")
    if not releases:
        sys.stderr.write(f"{metainfo}: no <release>\n")
        return 1
    if releases[0].get("version") != version:
        sys.stderr.write(f"{metainfo}: the newest <release> is {releases[0].get('version')}, "
                         f"the project's version is {version}\n")
        return 1

    entries = []
    for release in releases:
        day = datetime.date.fromisoformat(release.get("date"))
        when = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
        text = lines_of(release.find("description")) or [f"Release {release.get('version')}."]
        items = "\n".join(textwrap.fill(line, width=78, initial_indent="  * ", subsequent_indent="    ")
                          for line in text)
        entries.append(f"morastory ({release.get('version')}) unstable; urgency=medium\n\n"
                       f"{items}\n\n -- {maintainer}  {email.utils.format_datetime(when)}\n")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
