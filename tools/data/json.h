#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A small JSON reader and writer for the data tool. Strings may carry snippet bodies, so every text the reader
// keeps or the writer produces is wiped when it is released.
namespace prm::tools {

struct JsonValue {
    enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };

    Type type = Type::kNull;
    bool boolean = false;
    std::u16string text;               // kString
    std::vector<JsonValue> items;      // kArray
    std::vector<std::u16string> keys;  // kObject, in file order, each once
    std::vector<JsonValue> values;     // kObject, parallel to keys

    JsonValue() = default;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    ~JsonValue();

    // The member named `key` of an object, or null.
    [[nodiscard]] const JsonValue* Find(std::u16string_view key) const;
};

// RFC 8259 text in UTF-8 (a leading byte-order mark is allowed). \u escapes are kept as the code units they
// name, so a lone surrogate written by JsonWriter reads back unchanged. Duplicate keys, nesting deeper than
// kMaxJsonDepth and documents beyond the counts below are refused. On failure `error` says what and where, in Korean.
inline constexpr int kMaxJsonDepth = 64;
// Every value costs the reader about a hundred bytes however short it is in the file, so their number is limited
// (an export of the most snippets the program holds stays well below); so is an object's member count.
inline constexpr size_t kMaxJsonValues = 1000000;
inline constexpr size_t kMaxJsonMembers = 10000;
[[nodiscard]] bool ParseJson(std::span<const uint8_t> text, JsonValue& value, std::u16string& error);

// Pretty-printed output, two spaces per level, UTF-8. Code units that are not part of a valid pair are written
// as \u escapes, so any UTF-16 text survives a round trip.
class JsonWriter {
public:
    JsonWriter() = default;
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;
    ~JsonWriter();

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::u16string_view key);
    void String(std::u16string_view text);
    void Bool(bool value);
    void Null();

    // The finished text with a final line break; the caller wipes it after use.
    [[nodiscard]] std::string Finish();

private:
    void Append(std::string_view bytes);
    void Close(char bracket);
    void BeforeValue();
    void NewLine();
    void Quoted(std::u16string_view text);

    std::string out_;
    std::vector<bool> hasItems_;  // per open container: something was written in it
    bool afterKey_ = false;
};

}  // namespace prm::tools
