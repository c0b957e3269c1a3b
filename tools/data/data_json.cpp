#include "data/data_json.h"

#include "base/utf8.h"

namespace prm::tools {

namespace {

std::u16string EntryLabel(size_t index) {
    return base::AsciiToUtf16(std::to_string(index + 1)) + u"번째 항목";
}

bool ReadText(const JsonValue& entry,
              std::u16string_view key,
              bool required,
              std::u16string& text,
              std::u16string& problem) {
    const JsonValue* value = entry.Find(key);
    if (value == nullptr && !required) {
        return true;
    }
    if (value == nullptr || value->type != JsonValue::Type::kString) {
        problem = u"'" + std::u16string(key) + u"'은(는) 문자열이어야 합니다.";
        return false;
    }
    text = value->text;
    return true;
}

}  // namespace

void WritePaletteJson(JsonWriter& writer, const palette::PaletteData& palette) {
    writer.BeginObject();
    writer.Key(u"categories");
    writer.BeginArray();
    for (const palette::PaletteCategory& category : palette.categories) {
        writer.BeginObject();
        writer.Key(u"id");
        writer.String(category.id);
        writer.Key(u"name");
        writer.String(category.name);
        writer.Key(u"form");
        writer.String(category.listView ? u"list" : u"grid");
        writer.Key(u"archived");
        writer.Bool(category.archived);
        writer.Key(u"items");
        writer.BeginArray();
        for (const palette::PaletteItem& item : category.items) {
            if (item.present) {
                writer.String(item.text);
            } else {
                writer.Null();
            }
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

void WriteSnippetsJson(JsonWriter& writer, std::span<const expander::Snippet> snippets) {
    writer.BeginArray();
    for (const expander::Snippet& snippet : snippets) {
        writer.BeginObject();
        writer.Key(u"abbreviation");
        writer.String(snippet.abbreviation);
        writer.Key(u"body");
        writer.String(snippet.body);
        writer.Key(u"description");
        writer.String(snippet.description);
        writer.Key(u"koreanMapping");
        writer.Bool(snippet.koreanMapping);
        writer.EndObject();
    }
    writer.EndArray();
}

std::string ExportDocument(const palette::PaletteData& palette, std::span<const expander::Snippet> snippets) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key(u"palette");
    WritePaletteJson(writer, palette);
    writer.Key(u"snippets");
    WriteSnippetsJson(writer, snippets);
    writer.EndObject();
    return writer.Finish();
}

bool SnippetsFromJson(const JsonValue& document, std::vector<expander::Snippet>& snippets, std::u16string& error) {
    const JsonValue* list = document.type == JsonValue::Type::kObject ? document.Find(u"snippets") : nullptr;
    if (list == nullptr || list->type != JsonValue::Type::kArray) {
        error = u"가져올 파일에 'snippets' 배열이 없습니다.";
        return false;
    }
    std::vector<expander::Snippet> read;
    read.reserve(list->items.size());
    for (size_t i = 0; i < list->items.size(); ++i) {
        const JsonValue& entry = list->items[i];
        if (entry.type != JsonValue::Type::kObject) {
            error = EntryLabel(i) + u"이(가) 객체가 아닙니다.";
            return false;
        }
        expander::Snippet snippet;
        std::u16string problem;
        if (!ReadText(entry, u"abbreviation", true, snippet.abbreviation, problem) ||
            !ReadText(entry, u"body", true, snippet.body, problem) ||
            !ReadText(entry, u"description", false, snippet.description, problem)) {
            error = EntryLabel(i) + u": " + problem;
            return false;
        }
        if (const JsonValue* mapping = entry.Find(u"koreanMapping")) {
            if (mapping->type != JsonValue::Type::kBool) {
                error = EntryLabel(i) + u": 'koreanMapping'은(는) true 또는 false여야 합니다.";
                return false;
            }
            snippet.koreanMapping = mapping->boolean;
        }
        read.push_back(std::move(snippet));
    }
    snippets = std::move(read);
    return true;
}

}  // namespace prm::tools
