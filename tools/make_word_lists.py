#!/usr/bin/env python3
"""Builds the 28 word lists of assets/words/ from Debian's dictionary packages.

Run by hand when the lists are to change; the build never runs it, and the generated files are
committed. Needs the packages scowl and wordnet-base (their files are passed as arguments):

  tools/make_word_lists.py --scowl /usr/share/dict/scowl \
      --wordnet-noun /usr/share/wordnet/data.noun --out assets/words

Sources and sizes:
  general words (check lists)   SCOWL english + american words up to size 55
  scramble and wrap targets     SCOWL up to size 35, kept only where the general list has them
  first-levels targets          SCOWL up to size 20, likewise
  animal names                  WordNet nouns below animal.n.01 (hyponym links, no instances)
                                that SCOWL knows up to size 70, less the hand-reviewed exclusions

Every list drops capitalised entries (proper nouns), anything with an apostrophe or a letter
outside a-z (possessives, accented words), SCOWL's abbreviations, roman numerals that are not
common words, the blocklist and the hand-reviewed exclusions of tools/word-lists/.
"""
import argparse
import os
import re
import sys

ROMAN = re.compile(r"^m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")
PLAIN = re.compile(r"^[a-z]+$")
SPELLINGS = ("english", "american")
ANIMAL_ROOT = "00015388"  # animal.n.01 in WordNet 3.0


def read_words(path):
    with open(path, encoding="latin-1") as f:
        return [w.strip() for w in f if w.strip()]


def read_list_file(path):
    """Words separated by spaces or lines; '#' starts a comment."""
    out = set()
    if not path:
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            out.update(w.lower() for w in line.split("#", 1)[0].split())
    return out


def scowl_words(scowl_dir, max_size, kind="words"):
    out = set()
    for name in os.listdir(scowl_dir):
        parts = name.split(".")
        if len(parts) != 2 or not parts[1].isdigit():
            continue
        spelling, _, k = parts[0].partition("-")
        if spelling in SPELLINGS and k == kind and int(parts[1]) <= max_size:
            out.update(read_words(os.path.join(scowl_dir, name)))
    return out


def scowl_abbreviations(scowl_dir):
    out = set()
    for name in os.listdir(scowl_dir):
        if "-abbreviations." in name:
            out.update(read_words(os.path.join(scowl_dir, name)))  # exact case: "EMU" is no bar to "emu"
    return out


def animal_names(data_noun):
    lemmas, hyponyms = {}, {}
    with open(data_noun, encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            fields = line.split(" | ")[0].split()
            offset, count = fields[0], int(fields[3], 16)
            words = [fields[4 + 2 * i] for i in range(count)]
            rest = fields[4 + 2 * count:]
            pointers = int(rest[0])
            kids = []
            for i in range(pointers):
                symbol, target = rest[1 + 4 * i], rest[2 + 4 * i]
                if symbol == "~":  # "~i" are named individuals (racehorses and the like)
                    kids.append(target)
            lemmas[offset] = words
            hyponyms[offset] = kids
    seen, todo, names = set(), [ANIMAL_ROOT], set()
    while todo:
        o = todo.pop()
        if o in seen:
            continue
        seen.add(o)
        names.update(lemmas.get(o, []))
        todo.extend(hyponyms.get(o, []))
    return names


def clean(words, common, abbreviations, blocked):
    out = set()
    for w in words:
        if not PLAIN.match(w) or not 3 <= len(w) <= 8:
            continue
        if w in blocked:
            continue
        if w in abbreviations and w not in common:
            continue
        if ROMAN.match(w) and w not in common:
            continue
        out.add(w)
    return out


def write_list(out_dir, name, words):
    words = sorted(w.upper() for w in words)
    if not words:
        sys.exit(f"make_word_lists: {name} came out empty")
    with open(os.path.join(out_dir, name), "w", encoding="ascii", newline="") as f:
        f.write(",".join(words))
    return len(words)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--scowl", required=True, help="SCOWL's folder of final lists (package scowl)")
    p.add_argument("--wordnet-noun", required=True, help="WordNet's data.noun (package wordnet-base)")
    p.add_argument("--blocklist", default=os.path.join(here, "..", "assets", "words", "blocklist.txt"))
    p.add_argument("--exclude", default=os.path.join(here, "word-lists", "general_exclude.txt"))
    p.add_argument("--animals-exclude", default=os.path.join(here, "word-lists", "animals_exclude.txt"))
    p.add_argument("--animals-include", default=os.path.join(here, "word-lists", "animals_include.txt"))
    p.add_argument("--out", required=True)
    a = p.parse_args()

    blocked = read_list_file(a.blocklist) | read_list_file(a.exclude)
    abbreviations = scowl_abbreviations(a.scowl)
    common = scowl_words(a.scowl, 35)
    general = clean(scowl_words(a.scowl, 55), common, abbreviations, blocked)
    mid = clean(scowl_words(a.scowl, 35), common, abbreviations, blocked) & general
    first = clean(scowl_words(a.scowl, 20), common, abbreviations, blocked) & general

    known = scowl_words(a.scowl, 70)
    animals = clean(animal_names(a.wordnet_noun) & known, common, abbreviations, read_list_file(a.blocklist))
    animals -= read_list_file(a.animals_exclude)
    animals |= clean(read_list_file(a.animals_include), common, set(), read_list_file(a.blocklist))

    by_len = lambda s, n: {w for w in s if len(w) == n}
    os.makedirs(a.out, exist_ok=True)
    for n in range(3, 9):
        counts = [
            write_list(a.out, f"global_words_{n}.txt", by_len(general, n)),
            write_list(a.out, f"scramble_{n}.txt", by_len(mid, n)),
            write_list(a.out, f"wrap_{n}.txt", by_len(mid, n)),
            write_list(a.out, f"animals_{n}.txt", by_len(animals, n)),
        ]
        if n <= 6:
            counts.append(write_list(a.out, f"{n}_letters_1_10.txt", by_len(first, n)))
        print(f"{n} letters: general {counts[0]}, scramble/wrap {counts[1]}, animals {counts[3]}"
              + (f", first levels {counts[4]}" if n <= 6 else ""))


if __name__ == "__main__":
    main()
