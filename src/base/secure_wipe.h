#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

}  // namespace prm::base
