#include <cstddef>
#include <cstdint>
#include <span>

#include "expander/snippet_payload.h"

// Any bytes as a snippets payload: never crashes or over-reads; a refused payload leaves the list as it was, and
// an accepted one is written back and reads again to the same list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using prm::expander::Snippet;
    const std::vector<Snippet> sentinel = {Snippet(u"keep", u"me", u"", true)};
    std::vector<Snippet> list = sentinel;
    if (!prm::expander::ParseSnippets(std::span(data, size), list)) {
        if (list != sentinel) {
            __builtin_trap();
        }
        return 0;
    }
    std::vector<uint8_t> written;
    if (!prm::expander::SerializeSnippets(list, written)) {
        __builtin_trap();
    }
    std::vector<Snippet> again;
    if (!prm::expander::ParseSnippets(written, again) || again != list) {
        __builtin_trap();
    }
    return 0;
}
