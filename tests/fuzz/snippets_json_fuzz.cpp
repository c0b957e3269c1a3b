#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "data/data_json.h"
#include "data/json.h"

// Any input: the reader either refuses it or yields snippets that the writer turns into text the reader gives back
// unchanged (import after export must never alter a snippet).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace prm::tools;
    JsonValue document;
    std::u16string error;
    if (!ParseJson(std::span<const uint8_t>(data, size), document, error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    std::vector<prm::expander::Snippet> snippets;
    if (!SnippetsFromJson(document, snippets, error)) {
        return 0;
    }
    JsonWriter writer;
    writer.BeginObject();
    writer.Key(u"snippets");
    WriteSnippetsJson(writer, snippets);
    writer.EndObject();
    const std::string text = writer.Finish();
    JsonValue again;
    std::vector<prm::expander::Snippet> reread;
    if (!ParseJson(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), again,
                   error) ||
        !SnippetsFromJson(again, reread, error) || reread != snippets) {
        std::abort();
    }
    return 0;
}
