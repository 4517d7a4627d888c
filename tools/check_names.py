#!/usr/bin/env python3
"""Keeps the rule of names and listeners in src/.

An action id or bag key that has a named constant (in an `*_ids.hpp` or `*_keys.hpp` header) is
written as a literal in that header only: elsewhere the code uses the constant, so a typo fails
to compile instead of reading silently as absent. A constant that names another one (match_keys'
fields are the cloud's, the mechanics' names their descriptors') stands for the same string. A
literal where only a key, a field or an id can stand (the key given to the bag's get/set/has/get_*,
the field given to an event's param, the id given to send and the field names of the record it
carries, or the prefix of a key built with engine::key there) must be such a constant even when no
header names it yet: a key nobody has named is otherwise invisible to the check above. And no
lambda handed to the bus captures a bare `this`: listeners go through `events::listen`, which ties
them to their owner.

The tests keep the same rule where a key stands: a key, field or id the tests give to the bag, an
event's param or a send (their own one-id helpers included) is the header's constant, so a renamed
key fails to compile in the tests too instead of leaving an assertion that reads the old name as
absent and compares it with its default. Other literals in the tests (expected texts, the values of
table rows) are theirs to write. For the same reason a test does not assert that a key reads as
its type's default (false, 0, "") through the bag's reader: it reads it with test_support::written,
which fails where the key was never written, or asserts has() where the key must stay unwritten.

Usage: tools/check_names.py [SRC_DIR [TESTS_DIR]]   (without arguments: the repository's src/ and
tests/; exit status 1 and one line per fault when the rule breaks)
"""
import pathlib
import re
import sys

CONSTANT = re.compile(r'(?:inline|static)\s+constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"((?:[^"\\]|\\.)*)"\s*;')
# A constant that names another header's constant (match_keys' fields are the cloud's, the
# mechanics' names are their descriptors'): it stands for the same string.
ALIAS = re.compile(r'(?:inline|static)\s+constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*((?:\w+::)+\w+)\s*;')
SCOPE = re.compile(r'\b(?:namespace|struct|class)\s+(?:\w+::)*(\w+)(?:\s+final)?\s*(?::[^{;]*)?\{')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# A literal where a key, a field or an id stands: the first argument of a bag access or of an
# event's param (directly or as the prefix of engine::key), the id argument of a send, and the
# field names of the record a send carries.
KEY_USE = re.compile(
    r'(?:\.|->)(?:get|set|has|get_bool|get_int|get_real|get_text|get_list|get_record|param)\s*\(\s*'
    r'(?:engine::key\(\s*)?"((?:[^"\\\n]|\\.)*)"'
)
# A key built with engine::key where a key stands: every literal among its parts is a key's part.
KEY_BUILT = re.compile(
    r'(?:\.|->)(?:get|set|has|get_bool|get_int|get_real|get_text|get_list|get_record|param)\s*\(\s*engine::key\('
)
SEND = re.compile(r'(?:\.|\b)send\s*\(')
SEND_ID = re.compile(r'\s*[\w:.]+\s*,\s*"((?:[^"\\\n]|\\.)*)"')
# In the tests, a helper that sends one id names it first: send("open_levels"), send_app42(...).
HELPER_SEND_ID = re.compile(r'(?:(?<![\w.>:])send|\bsend_app42)\s*\(\s*"((?:[^"\\\n]|\\.)*)"')
# In the tests, the harness's reader of a key that must have been written: written(bag, key).
WRITTEN_KEY = re.compile(r'\bwritten\s*\(\s*[^,;"]+,\s*"((?:[^"\\\n]|\\.)*)"')
FIELD = re.compile(r'\{\s*"((?:[^"\\\n]|\\.)*)"\s*,')
# In the tests, an assertion that a bag's key reads as its type's default (false, 0, ""), through
# the bag's own reader: it passes as well when the key was renamed or never written.
READS_DEFAULT = re.compile(
    r'(?:EXPECT|ASSERT)_FALSE\([^;]*?\.get_bool\(\s*[^,;()]+(?:\([^()]*\))?\s*(?:,\s*false\s*)?\)\s*\)'
    r'|(?:EXPECT|ASSERT)_(?:EQ|DOUBLE_EQ|FLOAT_EQ)\([^;]*?\.get_(?:int|real)\(\s*[^,;()]+(?:\([^()]*\))?\s*\)\s*,\s*0(?:\.0)?\s*\)'
    r'|(?:EXPECT|ASSERT)_EQ\([^;]*?\.get_text\(\s*[^,;()]+(?:\([^()]*\))?\s*\)\s*,\s*""\s*\)'
    r'|(?:EXPECT|ASSERT)_TRUE\([^;]*?\.get_text\(\s*[^,;()]+(?:\([^()]*\))?\s*\)\.empty\(\)\s*\)'
)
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
    # The dump's field for who played a turn, not the field of a match write waiting to be sent.
    ("player", "app/wendrake_main.cpp"),
    # The dump's field holding the whole bag.
    ("datos", "app/state_dump.cpp"),
    # The native alert's id for a bad address, not the stored key of the same spelling.
    ("email", "conect/mc_nativealert.cpp"),
    # A field of the social network's profile, not the stored key of the same spelling.
    ("email", "conect/social_profile.cpp"),
    # The social network's id of a profile or a friend, not the match document's `id`.
    ("id", "conect/social_profile.cpp"),
    ("id", "conect/mc_app42.cpp"),
    ("id", "menus/menu_friends.cpp"),
    # The bus's own field: every event's id.
    ("id", "events/ProjectEvent.hpp"),
}

# Folders whose literals are not checked. The engine and the cloud library include no game header:
# their fields may share a name with a game's id or key.
NOT_CHECKED = ("cloud/", "engine/")
# The same folders of the tests: the engine's own tests write keys of their own ("a", "never_written").
TESTS_NOT_CHECKED = ("cloud/", "engine/")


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
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_end(text, start):
    """The index just past the parenthesis that closes the call opened at text[start - 1]."""
    depth, i, n = 1, start, len(text)
    while i < n and depth:
        c = text[i]
        if c == '"':
            i += 1
            while i < n and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        i += 1
    return i


def unnamed_uses(text):
    """(offset, literal) of each literal standing where only a key, a field or an id can."""
    for m in KEY_USE.finditer(text):
        yield m.start(1), m.group(1)
    for m in KEY_BUILT.finditer(text):
        for part in LITERAL.finditer(text, m.end(), call_end(text, m.end())):
            yield part.start(1), part.group(1)
    for m in SEND.finditer(text):
        end = call_end(text, m.end())
        if i := SEND_ID.match(text, m.end()):
            yield i.start(1), i.group(1)
        for f in FIELD.finditer(text, m.end(), end):
            yield f.start(1), f.group(1)


def test_key_uses(text):
    """(offset, literal) of each literal a test writes where only a key, a field or an id can."""
    yield from unnamed_uses(text)
    for m in HELPER_SEND_ID.finditer(text):
        yield m.start(1), m.group(1)
    for m in WRITTEN_KEY.finditer(text):
        yield m.start(1), m.group(1)


def check_tests(tests, owner):
    """The faults of the tests: every literal where a key stands, named or not."""
    faults = []
    for p in sorted(p for p in tests.rglob("*") if p.suffix in (".cpp", ".hpp")):
        if p.relative_to(tests).as_posix().startswith(TESTS_NOT_CHECKED):
            continue
        text = strip_comments(p.read_text())
        for offset, value in sorted(set(test_key_uses(text))):
            number = text.count("\n", 0, offset) + 1
            if homes := owner.get(value):
                names = ", ".join(sorted(h.name for h in homes))
                faults.append(f"{p}:{number}: \"{value}\" is a key written out; use the constant of {names}")
            else:
                faults.append(
                    f"{p}:{number}: \"{value}\" is a key, field or id that no names header holds; "
                    "use the constant of the header that names it, or name it there"
                )
        for m in READS_DEFAULT.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            faults.append(
                f"{p}:{number}: a key read back as its default passes when it was never written; "
                "read it with test_support::written, or assert has() where it must stay unwritten"
            )
    return faults


def is_names_header(path):
    # The mechanics' table names the board mechanics, each by its descriptor's `name`.
    return path.name.endswith(("_ids.hpp", "_keys.hpp")) or path.name == "mechanic_table.hpp"


def scoped_constants(files):
    """{(scope, name): (value, file)} of every string constant of every header, scope being the
    namespace or class that holds it."""
    found = {}
    for p in files:
        if p.suffix != ".hpp":
            continue
        text = strip_comments(p.read_text())
        scopes = [(m.start(), m.group(1)) for m in SCOPE.finditer(text)]
        for m in CONSTANT.finditer(text):
            scope = next((s for at, s in reversed(scopes) if at < m.start()), "")
            found[(scope, m.group(1))] = (m.group(2), p)
    return found


def main():
    root = pathlib.Path(__file__).parent.parent
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "src"
    tests = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None if len(sys.argv) > 1 else root / "tests"
    files = sorted(p for p in src.rglob("*") if p.suffix in (".cpp", ".hpp"))
    owner = {}
    faults = []
    constants = scoped_constants(files)
    for p in files:
        if not is_names_header(p):
            continue
        # One string may be the id of two components on two channels: either header may hold it.
        text = strip_comments(p.read_text())
        for name, value in CONSTANT.findall(text):
            owner.setdefault(value, set()).add(p)
        for name, target in ALIAS.findall(text):
            scope, _, leaf = target.rpartition("::")
            if hit := constants.get((scope.rpartition("::")[2], leaf)):
                owner.setdefault(hit[0], set()).update({p, hit[1]})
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
        if checked:
            for offset, value in unnamed_uses(text):
                if value not in owner:
                    number = text.count("\n", 0, offset) + 1
                    faults.append(
                        f"{p}:{number}: \"{value}\" is a key, field or id that no names header holds; "
                        "name it in the header of the component that owns it"
                    )
        if p.relative_to(src).as_posix() != "events/listen.hpp":
            for m in BUS_THIS.finditer(text):
                number = text.count("\n", 0, m.start()) + 1
                faults.append(f"{p}:{number}: a bus listener captures `this`; register it through events::listen")
    if tests:
        faults += check_tests(tests, owner)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
