#!/usr/bin/env python3
"""The includes check finds each kind of fault in a small tree, and passes the same tree mended."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_includes.py"

# (case, file, the faulty include, the mended include, what the report names)
CASES = [
    ("the match record on the game's code", "match/match_record.cpp", "events/GlobalObjects.hpp",
     "engine/bag.hpp", "the match record builds on"),
    ("the match record on a manager's names", "match/match_record.hpp", "managers/match_keys.hpp",
     "cloud/cloud_model.hpp", "the match record builds on"),
    ("a connector on a manager's code", "conect/mc_app42.cpp", "managers/manager_multiplayer.hpp",
     "managers/manager_multiplayer_ids.hpp", "a connector includes no manager's code"),
    ("a manager on a connector's code", "managers/manager_multiplayer.cpp", "conect/social_profile.hpp",
     "conect/mc_app42_ids.hpp", "a manager includes no connector's code"),
    ("a manager on a connector's class", "managers/manager_shared.cpp", "conect/mc_app42.hpp",
     "conect/mc_app42_ids.hpp", "a manager includes no connector's code"),
]


def run(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


def tree(root, files):
    for rel, include in files.items():
        path = root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f'#include "{include}"\n#include <vector>\n', encoding="utf-8")


class check_includes(unittest.TestCase):
    def test_each_fault_is_found_and_its_mend_passes(self):
        for case, rel, faulty, mended, said in CASES:
            with self.subTest(case), tempfile.TemporaryDirectory() as d:
                root = pathlib.Path(d)
                tree(root, {rel: faulty})
                r = run(root)
                self.assertEqual(r.returncode, 1, case)
                self.assertIn(f"{rel}:1: includes {faulty}", r.stdout)
                self.assertIn(said, r.stdout)
                tree(root, {rel: mended})
                r = run(root)
                self.assertEqual(r.returncode, 0, f"{case}: {r.stdout}")

    def test_other_folders_are_free(self):
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            tree(root, {"screens/zamp_challenges.cpp": "conect/mc_app42.hpp",
                        "app/play_turn.cpp": "managers/manager_multiplayer.hpp"})
            self.assertEqual(run(root).returncode, 0)


if __name__ == "__main__":
    unittest.main()
