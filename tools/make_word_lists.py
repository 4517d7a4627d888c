#!/usr/bin/env python3
"""Builds the 28 word lists of assets/words/ from Debian's dictionary packages.

Run by hand when the lists are to change; the build never runs it, and the generated files are
committed. Needs the packages scowl and wordnet-base (their files are passed as arguments):

  tools/make_word_lists.py --scowl /usr/share/dict/scowl \
      --wordnet-noun /usr/share/wordnet/data.noun --out assets/words

Sources and sizes (a word's SCOWL size is the smallest size of the lists that hold it):
  general words (check lists)   SCOWL english, american, british, canadian and variant_1 words up
                                to size 55, plus the reviewed everyday words of general_include.txt
  first-levels, scramble and    the familiar words: SCOWL english and american words up to size 20,
  wrap targets                  kept only where the general list has them, less targets_exclude.txt
  animal names                  WordNet nouns below animal.n.01 (hyponym links, no instances) that
                                SCOWL (general spellings) has up to size 50, less animals_exclude.txt,
                                plus animals_include.txt

Every list drops capitalised entries (proper nouns), anything with an apostrophe or a letter
outside a-z (possessives, accented words), SCOWL's abbreviations, roman numerals that are not
common words and the blocklist; all but the animal lists drop general_exclude.txt too.
"""
import argparse
import os
import re
import sys

ROMAN = re.compile(r"^m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})$")
PLAIN = re.compile(r"^[a-z]+$")
# The spellings a player may type: American, British and Canadian forms and SCOWL's common variants.
GENERAL_SPELLINGS = ("english", "american", "british", "canadian", "variant_1")
# Targets keep to the spellings that readers on both sides of the Atlantic know.
TARGET_SPELLINGS = ("english", "american")
GENERAL_SIZE = 55
FAMILIAR_SIZE = 20  # the familiarity measure of the target lists; the data test checks it
ANIMAL_SIZE = 50  # the same for the animal lists, which animals_include.txt may pass
COMMON_SIZE = 35  # an abbreviation or roman numeral this common is a word too ("emu", "mix")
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


def scowl_words(scowl_dir, max_size, spellings, kind="words"):
    out = set()
    for name in os.listdir(scowl_dir):
        parts = name.split(".")
        if len(parts) != 2 or not parts[1].isdigit():
            continue
        spelling, _, k = parts[0].partition("-")
        if spelling in spellings and k == kind and int(parts[1]) <= max_size:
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
    p.add_argument("--review", default=os.path.join(here, "word-lists"),
                   help="folder of the hand-reviewed include and exclude files")
    p.add_argument("--out", required=True)
    a = p.parse_args()

    review = lambda name: read_list_file(os.path.join(a.review, name))
    blocklist = read_list_file(a.blocklist)
    blocked = blocklist | review("general_exclude.txt")
    abbreviations = scowl_abbreviations(a.scowl)
    common = scowl_words(a.scowl, COMMON_SIZE, GENERAL_SPELLINGS)
    general = clean(scowl_words(a.scowl, GENERAL_SIZE, GENERAL_SPELLINGS), common, abbreviations, blocked)
    general |= clean(review("general_include.txt"), common, set(), blocked)
    familiar = clean(scowl_words(a.scowl, FAMILIAR_SIZE, TARGET_SPELLINGS), common, abbreviations, blocked)
    familiar = (familiar & general) - review("targets_exclude.txt")

    known = scowl_words(a.scowl, ANIMAL_SIZE, GENERAL_SPELLINGS)
    animals = clean(animal_names(a.wordnet_noun) & known, common, abbreviations, blocklist)
    animals -= review("animals_exclude.txt")
    animals |= clean(review("animals_include.txt"), common, set(), blocklist)

    by_len = lambda s, n: {w for w in s if len(w) == n}
    os.makedirs(a.out, exist_ok=True)
    for n in range(3, 9):
        counts = [
            write_list(a.out, f"global_words_{n}.txt", by_len(general, n)),
            write_list(a.out, f"scramble_{n}.txt", by_len(familiar, n)),
            write_list(a.out, f"wrap_{n}.txt", by_len(familiar, n)),
            write_list(a.out, f"animals_{n}.txt", by_len(animals, n)),
        ]
        if n <= 6:
            counts.append(write_list(a.out, f"{n}_letters_1_10.txt", by_len(familiar, n)))
        print(f"{n} letters: general {counts[0]}, scramble/wrap {counts[1]}, animals {counts[3]}"
              + (f", first levels {counts[4]}" if n <= 6 else ""))


if __name__ == "__main__":
    main()
