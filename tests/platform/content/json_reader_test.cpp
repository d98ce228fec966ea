// Line numbers survive parsing, so messages point at the right line.
#include "platform/content/json_reader.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(JsonReader, KeepsTheLineOfEveryNode) {
    std::vector<std::string> errors;
    Value v;
    ASSERT_TRUE(ParseJson(
        "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    2.5\n  ],\n  // note\n  \"c\": \"x\"\n}",
        "f.json", v, errors));
    EXPECT_EQ(v.Find("a")->line(), 2);
    EXPECT_EQ(v.Find("b")->line(), 3);
    EXPECT_EQ(v.Find("b")->items()[0].line(), 4);
    EXPECT_EQ(v.Find("b")->items()[1].line(), 5);  // a number at the end of its line
    EXPECT_EQ(v.Find("c")->line(), 8);
    EXPECT_EQ(v.Find("c")->AsString(), "x");
}

TEST(JsonReader, SyntaxErrorsNameTheLine) {
    std::vector<std::string> errors;
    Value v;
    EXPECT_FALSE(ParseJson("{\n\"a\": 1\n\"b\": 2}", "f.json", v, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("f.json:3: ", 0), 0u) << errors[0];
    errors.clear();
    EXPECT_FALSE(ReadJsonFile("/no/such/file.json", v, errors));
    EXPECT_EQ(errors[0], "/no/such/file.json:0: cannot be read");
}

TEST(JsonReader, RefusesNestingDeeperThanTheLimit) {
    std::vector<std::string> errors;
    Value v;
    // The first text nests exactly to the limit and must pass. The second never closes its lists,
    // so the single error has to come from the depth and not from the missing ends.
    std::string ok(kMaxJsonDepth, '['), deep(500000, '[');
    ok += std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(ok, "f.json", v, errors));
    EXPECT_FALSE(ParseJson(deep, "f.json", v, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "f.json:1: lists and objects nested deeper than 128");
}

TEST(JsonReader, DuplicateKeysFailTheFileEvenInLargeObjects) {
    // 100,000 keys parse in linear time (a benchmark measures it); the duplicate at the end
    // is still found.
    std::string text = "{";
    for (int i = 0; i < 100000; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    std::vector<std::string> errors;
    Value v;
    ASSERT_TRUE(ParseJson(text + "\"end\": 0}", "f.json", v, errors));
    EXPECT_EQ(v.size(), 100001u);
    EXPECT_EQ(v.Find("k99999")->AsInt(), 99999);
    EXPECT_FALSE(ParseJson(text + "\"k5\": 0}", "f.json", v, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "f.json:100001: duplicate key 'k5'");
}

TEST(JsonReader, ErrorsDoNotQuoteTheFilesBytes) {
    std::vector<std::string> errors;
    Value v;
    EXPECT_FALSE(ParseJson("root:x:0:0:root:/root:/bin/bash\n", "passwd", v, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The message may say where parsing failed but not repeat the text found there, since the path
    // could lead to a file that is not content at all.
    EXPECT_EQ(errors[0].find("root"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tf
