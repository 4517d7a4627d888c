#!/usr/bin/env python3
"""The names check finds each kind of fault in a small tree, and passes the same tree mended; in the
tests it finds a literal where a key stands and leaves every other literal alone."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_names.py"

HEADERS = {
    "managers/manager_coins_ids.hpp": """#pragma once
namespace manager_coins_ids {
inline constexpr const char* gana_coins = "gana_coins";
}  // namespace manager_coins_ids
namespace manager_coins_fields {
inline constexpr const char* gana = "gana";
}  // namespace manager_coins_fields
""",
    "cloud/cloud_model.hpp": """#pragma once
namespace cloud::match_fields {
inline constexpr const char* turno = "Turno";
}  // namespace cloud::match_fields
""",
    "managers/match_keys.hpp": """#pragma once
#include "cloud/cloud_model.hpp"
namespace match_keys {
inline constexpr const char* Turno = cloud::match_fields::turno;
}  // namespace match_keys
""",
    "display/elements/mechanics/mechanic_hero.hpp": """#pragma once
class mechanic_hero final : public board_mechanic {
public:
    static constexpr const char* name = "HERO";
};
""",
    "display/elements/mechanics/mechanic_table.hpp": """#pragma once
#include "display/elements/mechanics/mechanic_hero.hpp"
namespace mechanic_names {
inline constexpr const char* hero = mechanic_hero::name;
}  // namespace mechanic_names
""",
}

# (case, the faulty line, the mended line, what the report names)
CASES = [
    ("a named id written out", 'bus.send(CH, "gana_coins");', "bus.send(CH, manager_coins_ids::gana_coins);",
     '"gana_coins" is written out'),
    ("a named field written out", 'bus.send(CH, manager_coins_ids::gana_coins, {{"gana", 5}});',
     "bus.send(CH, manager_coins_ids::gana_coins, {{manager_coins_fields::gana, 5}});", '"gana" is written out'),
    ("a bag key no header names", 'd.set("posY", 100);', "d.set(k::posY, 100);", '"posY" is a key'),
    ("a key prefix no header names", 'd.get_bool(engine::key("achieve_get_", n));',
     "d.get_bool(engine::key(k::achieve_get_, n));", '"achieve_get_" is a key'),
    ("an event field read, unnamed", 'e.param("id_ficha").as_int();', "e.param(k::id_ficha).as_int();",
     '"id_ficha" is a key'),
    ("an id sent, unnamed, over two lines", 'bus.send(ProjectEvent::LIVES_EVENT,\n    "update_lives");',
     "bus.send(ProjectEvent::LIVES_EVENT,\n    k::update_lives);", '"update_lives" is a key'),
    ("a field sent, unnamed", 'bus.send(CH, manager_coins_ids::gana_coins, {{"user_info", "X"}});',
     "bus.send(CH, manager_coins_ids::gana_coins, {{k::user_info, \"X\"}});", '"user_info" is a key'),
    ("a constant another names: the cloud's field", 'if (t == "Turno") go();', "if (t == match_keys::Turno) go();",
     '"Turno" is written out'),
    ("a constant another names: a mechanic", 'd.set(k::mechanics, "HERO");', "d.set(k::mechanics, mechanic_names::hero);",
     '"HERO" is written out'),
    ("a bus listener capturing this",
     "EventCentral::getInstance().addEventListener(CH, [this](const ProjectEvent&) { go(); });",
     "events::listen(CH, this, &me::go);", "captures `this`"),
]


# (case, a line of a test, what the report names or None where the line is no fault)
TEST_CASES = [
    ("a named key read as a literal", 'EXPECT_EQ(h.datos().get_int("gana"), 5);', '"gana" is a key written out'),
    ("a named key written as a literal", 'd.set("gana_coins", 1);', '"gana_coins" is a key written out'),
    ("a key no header names", 'EXPECT_FALSE(d.get_bool("posY"));', '"posY" is a key, field or id that no'),
    ("a key prefix no header names", 'd.has(engine::key("achieve_get_", 7));', '"achieve_get_" is a key'),
    ("a later part of a key built where a key stands", 'd.set(engine::key(manager_coins_fields::gana, "_posY_", 2), 1);',
     '"_posY_" is a key, field or id that no'),
    ("a text built where no key stands", 'EXPECT_EQ(t, engine::key("help of path ", 2));', None),
    ("an event field read as a literal", 'EXPECT_EQ(rec.events[0].param("gana").as_int(), 5);', '"gana" is a key'),
    ("an id sent as a literal", 'bus.send(CH, "gana_coins");', '"gana_coins" is a key written out'),
    ("a field sent as a literal", 'bus.send(CH, manager_coins_ids::gana_coins, {{"gana", 5}});', '"gana" is a key'),
    ("an id given to a test's own one-id send", 'send("gana_coins");', '"gana_coins" is a key written out'),
    ("an id given to the harness's send_app42", 'p.send_app42("gana_coins", {});', '"gana_coins" is a key written'),
    ("a key given to the harness's reader", 'EXPECT_EQ(test_support::written(h.datos(), "gana").as_int(), 0);',
     '"gana" is a key written out'),
    ("a key's false read through the bag", "EXPECT_FALSE(d.get_bool(manager_coins_fields::gana));", "read back as its default"),
    ("a key's zero read through the bag", "EXPECT_EQ(d().get_int(r.key), 0) << r.key;", "read back as its default"),
    ("a key's empty text read through the bag", 'EXPECT_EQ(p->h.datos().get_text(k::gana), "");', "read back as its default"),
    ("a key's empty text, asked empty", "EXPECT_TRUE(d.get_text(k::gana).empty());", "read back as its default"),
    ("a key's false that must have been written", "EXPECT_FALSE(written(d, k::gana).as_bool());", None),
    ("a key's false with an absent key read as true", "EXPECT_FALSE(d.get_bool(k::gana, true));", None),
    ("a key's value that is not its default", "EXPECT_EQ(d.get_int(k::gana), 3);", None),
    ("a key that must stay unwritten", "EXPECT_FALSE(d.has(k::gana));", None),
    ("a constant as the key", "EXPECT_EQ(h.datos().get_int(manager_coins_fields::gana), 5);", None),
    ("a constant given to the harness's reader", "EXPECT_FALSE(written(d, manager_coins_fields::gana).as_bool());", None),
    ("constants as the id and the field", "bus.send(CH, manager_coins_ids::gana_coins, {{manager_coins_fields::gana, 5}});",
     None),
    ("a named string that stands where no key does", 'EXPECT_EQ(log, strings{"gana_coins", "Turno"});', None),
    ("a key in prose", '// d.set("posY", 100) once wrote the key out', None),
    ("a literal given to a call that takes no key", 'EXPECT_TRUE(logged("gana_coins"));', None),
]


def run_check(src, tests=None):
    extra = [str(tests)] if tests else []
    return subprocess.run([sys.executable, str(CHECK), str(src)] + extra, capture_output=True, text=True)


class check_names(unittest.TestCase):
    def tree(self, body):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for path, text in HEADERS.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        (root / "screens").mkdir(exist_ok=True)
        (root / "screens/zamp_sample.cpp").write_text("void f() {\n    " + body + "\n}\n")
        return root

    def beside(self, path, text):
        """A tests folder beside the tree, holding one file."""
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)
        return root

    def test_each_fault_is_reported_and_its_mend_passes(self):
        for case, faulty, mended, report in CASES:
            with self.subTest(case):
                bad = run_check(self.tree(faulty))
                self.assertEqual(bad.returncode, 1, bad.stdout)
                self.assertIn(report, bad.stdout)
                self.assertIn("zamp_sample.cpp", bad.stdout)
                good = run_check(self.tree(mended))
                self.assertEqual(good.returncode, 0, good.stdout)

    def test_comments_and_unchecked_folders_are_no_fault(self):
        root = self.tree('// d.set("posY", 100) once wrote the key out\n    go();')
        (root / "engine").mkdir()
        (root / "engine/thing.cpp").write_text('void g() { bag.set("gana_coins", 1); }\n')
        result = run_check(root)
        self.assertEqual(result.returncode, 0, result.stdout)


    def test_tests_give_keys_by_their_constants(self):
        for case, line, report in TEST_CASES:
            with self.subTest(case):
                src = self.tree("go();")
                tests = self.beside("screens/zamp_sample_test.cpp", "TEST(a, b) {\n    " + line + "\n}\n")
                result = run_check(src, tests)
                if report is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(report, result.stdout)
                    self.assertIn("zamp_sample_test.cpp:2:", result.stdout)
                # The src tree alone says nothing of the tests.
                self.assertEqual(run_check(src).returncode, 0)

    def test_the_engines_own_tests_keep_keys_of_their_own(self):
        src = self.tree("go();")
        tests = self.beside("engine/bag_test.cpp", 'TEST(a, b) { d.set("a", 1); d.set("gana", 2); }\n')
        result = run_check(src, tests)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_fault_after_a_raw_string_is_reported_at_its_own_line(self):
        src = self.tree("go();")
        tests = self.beside("screens/zamp_sample_test.cpp", 'auto j = R"({\n  "a": 1\n})";\nvoid f() { d.set("posY", 1); }\n')
        result = run_check(src, tests)
        self.assertIn("zamp_sample_test.cpp:4:", result.stdout)


if __name__ == "__main__":
    unittest.main()
