#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace prm::base {

// Zeroes raw memory through volatile writes, which the optimiser may not drop as dead stores before a free.
void WipeMemory(void* data, size_t bytes);

// Overwrites the whole capacity of the string with zeros and leaves it empty. The bytes between size and capacity
// still hold earlier text (erased or moved-out characters), so the full capacity is wiped, through volatile writes
// the optimiser may not drop.
void WipeString(std::u16string& text);

// The same for a byte buffer (serialised payloads that carry snippet bodies).
void WipeBytes(std::vector<uint8_t>& bytes);

// Wipes the strings and byte buffers it names when the scope ends, whichever way the scope is left; they are
// wiped in the order given.
template <typename... Buffers>
class WipeAtExit {
public:
    explicit WipeAtExit(Buffers&... buffers) : buffers_(buffers...) {}
    WipeAtExit(const WipeAtExit&) = delete;
    WipeAtExit& operator=(const WipeAtExit&) = delete;
    ~WipeAtExit() {
        std::apply([](auto&... buffer) { (WipeAtExit::Wipe(buffer), ...); }, buffers_);
    }

private:
    static void Wipe(std::u16string& text) { WipeString(text); }
    static void Wipe(std::vector<uint8_t>& bytes) { WipeBytes(bytes); }

    std::tuple<Buffers&...> buffers_;
};

}  // namespace prm::base
