#!/usr/bin/env python3
"""Keeps the rule of names and listeners in src/.

An action id or bag key that has a named constant (in an `*_ids.hpp` or `*_keys.hpp` header) is
written as a literal in that header only: elsewhere the code uses the constant, so a typo fails
to compile instead of reading silently as absent. And no lambda handed to the bus captures a bare
`this`: listeners go through `events::listen`, which ties them to their owner.

Usage: tools/check_names.py [SRC_DIR]   (exit status 1 and one line per fault when the rule breaks)
"""
import pathlib
import re
import sys

CONSTANT = re.compile(r'inline\s+constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"((?:[^"\\]|\\.)*)"\s*;')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A bus registration whose lambda captures `this`, alone or beside other captures.
BUS_THIS = re.compile(r'addEventListener\s*\([^;]*?\[[^\]]*\bthis\b[^\]]*\]', re.S)

# (literal, file under src/) pairs that may stand beside a constant of the same spelling; each
# entry says why.
ALLOWED = {
    # The dump's names for the level's intro and pause panels, not the sound id and the bag key
    # of the same spelling.
    ("intro", "app/wendrake_main.cpp"),
    ("pause", "app/wendrake_main.cpp"),
    # The dump's field for the coins the result panel shows.
    ("coins", "app/wendrake_main.cpp"),
    # The dump's field holding the whole bag.
    ("datos", "app/state_dump.cpp"),
    # The native alert's id for a bad address, not the stored key of the same spelling.
    ("email", "conect/mc_nativealert.cpp"),
    # A field of the social network's profile, not the stored key of the same spelling.
    ("email", "conect/social_profile.cpp"),
}

# Folders whose literals are not checked. The engine and the cloud library include no game header:
# their fields may share a name with a game's id or key.
NOT_CHECKED = ("cloud/", "engine/")


def strip_comments(text):
    """The text with comments blanked (strings kept), so that prose naming an id is no fault."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif text.startswith('R"', i) and (m := re.match(r'R"([^()\\\s]{0,16})\(', text[i:])):
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_names_header(path):
    return path.name.endswith("_ids.hpp") or path.name.endswith("_keys.hpp")


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    files = sorted(p for p in src.rglob("*") if p.suffix in (".cpp", ".hpp"))
    owner = {}
    faults = []
    for p in files:
        if not is_names_header(p):
            continue
        # One string may be the id of two components on two channels: either header may hold it.
        for name, value in CONSTANT.findall(strip_comments(p.read_text())):
            owner.setdefault(value, set()).add(p)
    for p in files:
        text = strip_comments(p.read_text())
        checked = not p.relative_to(src).as_posix().startswith(NOT_CHECKED)
        for number, line in enumerate(text.splitlines() if checked else [], 1):
            literals = LITERAL.findall(line)
            if "make<mc_boton>(" in line:
                # A button names its picture first, then its id; a picture may share its id's name.
                literals = literals[1:]
            for value in literals:
                homes = owner.get(value, set())
                if homes and p not in homes and (value, p.relative_to(src).as_posix()) not in ALLOWED:
                    names = ", ".join(sorted(h.name for h in homes))
                    faults.append(f"{p}:{number}: \"{value}\" is written out; use the constant of {names}")
        if p.relative_to(src).as_posix() != "events/listen.hpp":
            for m in BUS_THIS.finditer(text):
                number = text.count("\n", 0, m.start()) + 1
                faults.append(f"{p}:{number}: a bus listener captures `this`; register it through events::listen")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
