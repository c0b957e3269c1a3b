#include "data/json.h"

#include <algorithm>
#include <cstdio>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "base/utf8.h"

namespace prm::tools {

namespace {

class Parser {
public:
    explicit Parser(std::span<const uint8_t> text) : text_(text) {}

    bool Parse(JsonValue& value, std::u16string& error) {
        if (text_.size() >= 3 && text_[0] == 0xEF && text_[1] == 0xBB && text_[2] == 0xBF) {
            pos_ = 3;
        }
        SkipSpace();
        if (!ParseValue(value, 0)) {
            error = error_;
            return false;
        }
        SkipSpace();
        if (pos_ != text_.size()) {
            Fail(u"값 뒤에 남는 내용이 있습니다");
            error = error_;
            return false;
        }
        return true;
    }

private:
    bool Fail(std::u16string_view what) {
        if (error_.empty()) {
            error_ = u"JSON 형식이 올바르지 않습니다: " + std::u16string(what) + u" (" +
                     base::AsciiToUtf16(std::to_string(pos_)) + u"번째 바이트)";
        }
        return false;
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    bool Literal(std::string_view word) {
        if (text_.size() - pos_ < word.size() ||
            std::string_view(reinterpret_cast<const char*>(text_.data() + pos_), word.size()) != word) {
            return Fail(u"알 수 없는 값");
        }
        pos_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& value, int depth) {
        if (pos_ >= text_.size()) {
            return Fail(u"값이 없습니다");
        }
        if (++valueCount_ > kMaxJsonValues) {
            return Fail(u"값이 너무 많습니다(최대 " + base::AsciiToUtf16(std::to_string(kMaxJsonValues)) + u"개)");
        }
        switch (text_[pos_]) {
            case '{':
                return ParseObject(value, depth + 1);
            case '[':
                return ParseArray(value, depth + 1);
            case '"':
                value.type = JsonValue::Type::kString;
                return ParseString(value.text);
            case 't':
                value.type = JsonValue::Type::kBool;
                value.boolean = true;
                return Literal("true");
            case 'f':
                value.type = JsonValue::Type::kBool;
                value.boolean = false;
                return Literal("false");
            case 'n':
                value.type = JsonValue::Type::kNull;
                return Literal("null");
            default:
                value.type = JsonValue::Type::kNumber;
                return ParseNumber();
        }
    }

    bool Digits() {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    // Numbers are checked against the grammar only: nothing the tool reads is a number.
    bool ParseNumber() {
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == '0') {
            ++pos_;
        } else if (!Digits()) {
            return Fail(u"알 수 없는 값");
        }
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!Digits()) {
                return Fail(u"숫자 형식");
            }
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                ++pos_;
            }
            if (!Digits()) {
                return Fail(u"숫자 형식");
            }
        }
        return true;
    }

    bool Hex4(char16_t& unit) {
        if (text_.size() - pos_ < 4) {
            return Fail(u"\\u 이스케이프");
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t c = text_[pos_++];
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            if (digit < 0) {
                return Fail(u"\\u 이스케이프");
            }
            unit = static_cast<char16_t>(unit * 16 + digit);
        }
        return true;
    }

    // The text is never longer in UTF-16 code units than in bytes, so one reservation holds it all and no
    // growth leaves a partial copy behind.
    bool ParseString(std::u16string& out) {
        ++pos_;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '"') {
            end += text_[end] == '\\' ? 2 : 1;
        }
        if (end >= text_.size()) {
            return Fail(u"끝나지 않은 문자열");
        }
        base::WipeString(out);
        out.reserve(end - pos_);
        while (pos_ < end) {
            const uint8_t c = text_[pos_];
            if (c < 0x20) {
                return Fail(u"문자열 안의 제어 문자");
            }
            if (c == '\\') {
                if (!Escape(out)) {
                    return false;
                }
                continue;
            }
            size_t run = pos_;
            while (run < end && text_[run] != '\\' && text_[run] >= 0x20) {
                ++run;
            }
            std::u16string piece;
            piece.reserve(run - pos_);
            if (!base::Utf8ToUtf16(text_.subspan(pos_, run - pos_), piece)) {
                base::WipeString(piece);
                return Fail(u"UTF-8이 아닌 바이트");
            }
            out += piece;
            base::WipeString(piece);
            pos_ = run;
        }
        ++pos_;
        return true;
    }

    bool Escape(std::u16string& out) {
        ++pos_;
        const uint8_t c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += static_cast<char16_t>(c);
                return true;
            case 'b':
                out += u'\b';
                return true;
            case 'f':
                out += u'\f';
                return true;
            case 'n':
                out += u'\n';
                return true;
            case 'r':
                out += u'\r';
                return true;
            case 't':
                out += u'\t';
                return true;
            case 'u': {
                char16_t unit = 0;
                if (!Hex4(unit)) {
                    return false;
                }
                out += unit;
                return true;
            }
            default:
                return Fail(u"알 수 없는 이스케이프");
        }
    }

    bool ParseArray(JsonValue& value, int depth) {
        if (depth > kMaxJsonDepth) {
            return Fail(u"너무 깊게 중첩되었습니다");
        }
        value.type = JsonValue::Type::kArray;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            JsonValue item;
            if (!ParseValue(item, depth)) {
                return false;
            }
            value.items.push_back(std::move(item));
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail(u"배열에 ',' 또는 ']'가 필요합니다");
        }
    }

    bool ParseObject(JsonValue& value, int depth) {
        if (depth > kMaxJsonDepth) {
            return Fail(u"너무 깊게 중첩되었습니다");
        }
        value.type = JsonValue::Type::kObject;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return Fail(u"이름이 필요합니다");
            }
            if (value.keys.size() == kMaxJsonMembers) {
                return Fail(u"한 객체에 이름이 너무 많습니다(최대 " +
                            base::AsciiToUtf16(std::to_string(kMaxJsonMembers)) + u"개)");
            }
            std::u16string key;
            if (!ParseString(key)) {
                return false;
            }
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':') {
                return Fail(u"':'가 필요합니다");
            }
            ++pos_;
            SkipSpace();
            JsonValue member;
            if (!ParseValue(member, depth)) {
                return false;
            }
            value.keys.push_back(std::move(key));
            value.values.push_back(std::move(member));
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return NoDuplicateKey(value.keys);
            }
            return Fail(u"객체에 ',' 또는 '}'가 필요합니다");
        }
    }

    // Sorted once the object is complete: checking each key against all earlier ones would take time quadratic in
    // a crafted object's size.
    bool NoDuplicateKey(const std::vector<std::u16string>& keys) {
        std::vector<const std::u16string*> sorted;
        sorted.reserve(keys.size());
        for (const std::u16string& key : keys) {
            sorted.push_back(&key);
        }
        std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return *a < *b; });
        const auto same =
            std::adjacent_find(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return *a == *b; });
        return same == sorted.end() || Fail(u"같은 이름 '" + **same + u"'가 두 번 있습니다");
    }

    std::span<const uint8_t> text_;
    size_t pos_ = 0;
    size_t valueCount_ = 0;
    std::u16string error_;
};

}  // namespace

JsonValue::~JsonValue() {
    base::WipeString(text);
}

const JsonValue* JsonValue::Find(std::u16string_view key) const {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &values[i];
        }
    }
    return nullptr;
}

bool ParseJson(std::span<const uint8_t> text, JsonValue& value, std::u16string& error) {
    JsonValue parsed;
    if (!Parser(text).Parse(parsed, error)) {
        return false;
    }
    value = std::move(parsed);
    return true;
}

JsonWriter::~JsonWriter() {
    base::WipeMemory(out_.data(), out_.capacity());
}

void JsonWriter::Append(std::string_view bytes) {
    // Growing by hand: a string's own growth frees the old buffer with the text still in it.
    if (out_.size() + bytes.size() > out_.capacity()) {
        std::string bigger;
        bigger.reserve(std::max(out_.capacity() * 2, out_.size() + bytes.size() + 256));
        bigger.append(out_);
        base::WipeMemory(out_.data(), out_.capacity());
        out_.swap(bigger);
    }
    out_.append(bytes);
}

void JsonWriter::NewLine() {
    Append("\n");
    for (size_t i = 0; i < hasItems_.size(); ++i) {
        Append("  ");
    }
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasItems_.empty()) {
        if (hasItems_.back()) {
            Append(",");
        }
        hasItems_.back() = true;
        NewLine();
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    Append("{");
    hasItems_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    const bool any = hasItems_.back();
    hasItems_.pop_back();
    if (any) {
        NewLine();
    }
    Append(std::string_view(&bracket, 1));
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    BeforeValue();
    Append("[");
    hasItems_.push_back(false);
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::u16string_view key) {
    BeforeValue();
    Quoted(key);
    Append(": ");
    afterKey_ = true;
}

void JsonWriter::String(std::u16string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    Append(value ? "true" : "false");
}

void JsonWriter::Null() {
    BeforeValue();
    Append("null");
}

void JsonWriter::Quoted(std::u16string_view text) {
    Append("\"");
    for (size_t i = 0; i < text.size();) {
        const base::CodePointAt at = base::DecodeCodePoint(text, i);
        i += at.units;
        const char32_t point = at.codePoint;
        char buffer[8] = {};
        if (point == U'"' || point == U'\\') {
            buffer[0] = '\\';
            buffer[1] = static_cast<char>(point);
        } else if (point == U'\n') {
            std::snprintf(buffer, sizeof buffer, "\\n");
        } else if (point == U'\r') {
            std::snprintf(buffer, sizeof buffer, "\\r");
        } else if (point == U'\t') {
            std::snprintf(buffer, sizeof buffer, "\\t");
        } else if (point < 0x20 || point == 0x7F || base::IsSurrogate(point)) {
            // Control characters and unpaired surrogates have no UTF-8 form of their own; the escape keeps them.
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(point));
        } else {
            base::EncodeUtf8(point, buffer);
        }
        Append(buffer);
        base::WipeMemory(buffer, sizeof buffer);
    }
    Append("\"");
}

std::string JsonWriter::Finish() {
    Append("\n");
    std::string result = std::move(out_);
    out_ = std::string();
    return result;
}

}  // namespace prm::tools
