#!/usr/bin/env python3
"""Keeps the duel's folders layered as they are built.

The match record (src/match/) stands below the cloud connector and the match manager and builds on
the engine and the cloud library alone. The connectors (src/conect/) and the managers
(src/managers/) talk over the bus, so neither includes the other's code: what one may include of
the other is its name headers (`*_ids.hpp`, `*_keys.hpp`), the shared vocabulary of bus ids and
bag keys.

Usage: tools/check_includes.py [SRC_DIR]   (exit status 1 and one line per fault when a rule breaks)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
NAME_HEADER = re.compile(r"_(ids|keys)\.hpp$")

# (folder, why, a test of an included path that says whether the folder may include it)
RULES = [
    ("match", "the match record builds on the engine and the cloud library alone",
     lambda path: path.split("/", 1)[0] in ("match", "engine", "cloud")),
    ("conect", "a connector includes no manager's code, only its name headers",
     lambda path: not path.startswith("managers/") or bool(NAME_HEADER.search(path))),
    ("managers", "a manager includes no connector's code, only its name headers",
     lambda path: not path.startswith("conect/") or bool(NAME_HEADER.search(path))),
]


def faults(src):
    out = []
    for folder, why, allowed in RULES:
        for file in sorted((src / folder).rglob("*")):
            if file.suffix not in (".cpp", ".hpp", ".h"):
                continue
            for n, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and not allowed(m.group(1)):
                    out.append(f"{file.relative_to(src)}:{n}: includes {m.group(1)}: {why}")
    return out


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1] / "src")
    found = faults(src)
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
