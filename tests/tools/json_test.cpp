#include "data/json.h"

#include <gtest/gtest.h>

#include <string>

namespace prm::tools {
namespace {

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Written(std::u16string_view text) {
    JsonWriter writer;
    writer.String(text);
    return writer.Finish();
}

TEST(JsonTest, StringsSurviveWriteAndReadUnchanged) {
    struct Row {
        const char* name;
        std::u16string text;
    };
    const Row rows[] = {
        {"empty", u""},
        {"hangul", u"감사합니다"},
        {"escapes", u"\"quoted\" \\ back\r\n\ttab"},
        {"controls", std::u16string(u"a\u0001b\u007f", 4)},
        {"pair", u"emoji 😀 end"},
        {"lone high surrogate", std::u16string(u"x") + char16_t(0xD83D) + u"y"},
        {"lone low surrogate at end", std::u16string(u"x") + char16_t(0xDE00)},
        {"nul", std::u16string(1, u'\0')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = Written(row.text);
        JsonValue value;
        std::u16string error;
        ASSERT_TRUE(ParseJson(Bytes(text), value, error)) << text;
        EXPECT_EQ(value.type, JsonValue::Type::kString);
        EXPECT_EQ(value.text, row.text);
    }
}

TEST(JsonTest, WriterNestsAndSeparatesValues) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key(u"a");
    writer.BeginArray();
    writer.Null();
    writer.Bool(true);
    writer.BeginObject();
    writer.EndObject();
    writer.BeginArray();
    writer.EndArray();
    writer.EndArray();
    writer.Key(u"b");
    writer.String(u"c");
    writer.EndObject();
    EXPECT_EQ(writer.Finish(), "{\n  \"a\": [\n    null,\n    true,\n    {},\n    []\n  ],\n  \"b\": \"c\"\n}\n");
}

TEST(JsonTest, ReaderAcceptsTheGrammar) {
    JsonValue value;
    std::u16string error;
    ASSERT_TRUE(
        ParseJson(Bytes("\xEF\xBB\xBF { \"n\": [-0.5e+3, 0, 12], \"t\": true, \"s\": \"\\u00e9\\/\", \"o\": {} } "),
                  value, error))
        << std::string(error.begin(), error.end());
    ASSERT_EQ(value.type, JsonValue::Type::kObject);
    EXPECT_EQ(value.keys.size(), 4u);
    EXPECT_EQ(value.Find(u"n")->items.size(), 3u);
    EXPECT_TRUE(value.Find(u"t")->boolean);
    EXPECT_EQ(value.Find(u"s")->text, u"é/");
    EXPECT_EQ(value.Find(u"missing"), nullptr);
}

TEST(JsonTest, ReaderRefusesMalformedTextAndSaysWhere) {
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"empty", ""},
        {"trailing comma", "[1,]"},
        {"trailing text", "{} x"},
        {"duplicate key", "{\"a\": 1, \"a\": 2}"},
        {"unterminated string", "\"abc"},
        {"raw control character", "\"a\nb\""},
        {"invalid UTF-8", "\"\xC3\x28\""},
        {"unknown escape", "\"\\q\""},
        {"short unicode escape", "\"\\u12\""},
        {"leading zero", "01"},
        {"bare word", "nul"},
        {"single quotes", "{'a': 1}"},
        {"too deep", std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JsonValue value;
        std::u16string error;
        EXPECT_FALSE(ParseJson(Bytes(row.text), value, error));
        EXPECT_EQ(error.rfind(u"JSON 형식이 올바르지 않습니다: ", 0), 0u);
        EXPECT_NE(error.find(u"번째 바이트)"), std::u16string::npos);
    }
    JsonValue value;
    std::u16string error;
    EXPECT_TRUE(ParseJson(Bytes(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')), value, error));
}

std::string ArrayOfZeros(size_t count) {
    std::string text = "[0";
    for (size_t i = 1; i < count; ++i) {
        text += ",0";
    }
    return text + "]";
}

std::string ObjectWithKeys(size_t count, std::string_view last = {}) {
    std::string text = "{";
    for (size_t i = 0; i < count; ++i) {
        text += "\"k" + std::to_string(i) + "\":0,";
    }
    if (!last.empty()) {
        text += "\"" + std::string(last) + "\":0,";
    }
    text.back() = '}';
    return text;
}

// A crafted file must not exhaust the tool: every value costs memory whatever its size in the file, and every
// key of an object is checked against the others.
TEST(JsonTest, ReaderRefusesDocumentsBeyondItsCountsAtOnce) {
    struct Row {
        const char* name;
        std::string text;
        bool accepted;
        std::u16string_view says;
    };
    const Row rows[] = {
        {"values at the limit", ArrayOfZeros(kMaxJsonValues - 1), true, u""},
        {"one value too many", ArrayOfZeros(kMaxJsonValues), false, u"값이 너무 많습니다"},
        {"members at the limit", ObjectWithKeys(kMaxJsonMembers), true, u""},
        {"one member too many", ObjectWithKeys(kMaxJsonMembers + 1), false, u"이름이 너무 많습니다"},
        {"duplicate after many keys", ObjectWithKeys(kMaxJsonMembers - 1, "k17"), false, u"같은 이름 'k17'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JsonValue value;
        std::u16string error;
        EXPECT_EQ(ParseJson(Bytes(row.text), value, error), row.accepted);
        if (!row.accepted) {
            EXPECT_NE(error.find(row.says), std::u16string::npos);
            EXPECT_EQ(value.items.size() + value.keys.size(), 0u) << "nothing half-read is handed back";
        }
    }
}

}  // namespace
}  // namespace prm::tools
