/*
 * Pins down how a dynamic value behaves alone and inside a bag: when it counts as absent or true,
 * how it converts, and when two holders see the same data. Conversions take a fallback from the
 * caller, while lists are shared by reference until a deep copy parts them.
 */
#include <gtest/gtest.h>

#include "engine/bag.hpp"

using engine::value;

TEST(Value, AbsentIsFalseAndEqualsOnlyAbsent) {
    engine::bag b;
    value v = b.get("never_written");
    EXPECT_TRUE(v.is_absent());
    EXPECT_FALSE(v);
    // The values below are false too, yet being false does not make them equal to absent.
    EXPECT_NE(v, value(""));
    EXPECT_NE(v, value(0));
    EXPECT_NE(v, value(0.0));
    EXPECT_NE(v, value(false));
    EXPECT_EQ(v, value());
    EXPECT_EQ(v, value(nullptr));
    // The earlier read must not have created the entry.
    EXPECT_FALSE(b.has("never_written"));
}

TEST(Value, TruthAndTypedReadsWithDefaults) {
    struct row {
        value v;
        bool truthy;
        std::int64_t as_int;
        std::string as_text;
    };
    // -1 and "def" are the fallbacks passed below, so they mark reads that do not convert. Empty
    // text is still text, but no number; 2.5 is cut to 2.
    const row rows[] = {
        {value(), false, -1, "def"},
        {value(true), true, 1, "true"},
        {value(0), false, 0, "0"},
        {value(42), true, 42, "42"},
        {value(2.5), true, 2, "2.5"},
        {value(""), false, -1, ""},
        {value("17"), true, 17, "17"},
        {value("abc"), true, -1, "abc"},
        {value::make_list(), true, -1, "def"},
        {value::make_record(), true, -1, "def"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.v.truthy(), r.truthy) << r.as_text;
        EXPECT_EQ(r.v.as_int(-1), r.as_int) << r.as_text;
        EXPECT_EQ(r.v.as_text("def"), r.as_text);
    }
    EXPECT_EQ(value(3), value(3.0));
    EXPECT_EQ(value("x").as_real(7.5), 7.5);
}

TEST(Value, ListsAndRecordsAreSharedUntilDeepCopied) {
    engine::bag b;
    b.set("word_letters", value::make_list({"", "A", ""}));
    auto letters = b.get_list("word_letters");
    (*letters)[0] = "W";
    EXPECT_EQ(b.get("word_letters").at(0), value("W"));
    value copy = b.get("word_letters").deep_copy();
    (*copy.as_list())[0] = "Z";
    EXPECT_EQ(b.get("word_letters").at(0), value("W"));
    // The list has three items; an index past the end reads as absent.
    EXPECT_TRUE(b.get("word_letters").at(9).is_absent());
    EXPECT_EQ(engine::key("level_", 2, "_words_", 14), "level_2_words_14");
}

TEST(Value, HandlesKeepTheirTypeAndObject) {
    struct service {
        int n = 7;
    };
    auto s = std::make_shared<service>();
    value v = value::of(s);
    EXPECT_EQ(v.as<service>(), s);
    // Asking for another type gives null, not a reinterpreted pointer.
    EXPECT_EQ(v.as<int>(), nullptr);
    EXPECT_TRUE(v);
}
