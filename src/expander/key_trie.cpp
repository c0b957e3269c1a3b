#include "expander/key_trie.h"

#include <utility>

#include "base/secure_wipe.h"

namespace prm::expander {

KeyTrie::KeyTrie(KeyTrie&& other) noexcept
    : slots_(std::move(other.slots_)),
      edgeCount_(std::exchange(other.edgeCount_, 0)),
      nodeCount_(std::exchange(other.nodeCount_, 1)) {
    other.slots_.clear();
}

KeyTrie& KeyTrie::operator=(KeyTrie&& other) noexcept {
    if (this != &other) {
        Release();
        slots_ = std::move(other.slots_);
        other.slots_.clear();
        edgeCount_ = std::exchange(other.edgeCount_, 0);
        nodeCount_ = std::exchange(other.nodeCount_, 1);
    }
    return *this;
}

KeyTrie::~KeyTrie() {
    Release();
}

void KeyTrie::Release() {
    base::WipeMemory(slots_.data(), slots_.size() * sizeof(Slot));
    slots_.clear();
    slots_.shrink_to_fit();
    edgeCount_ = 0;
    nodeCount_ = 1;
}

size_t KeyTrie::SlotOf(uint32_t parent, char16_t unit) const {
    // Fibonacci hashing spreads the dense node numbers over the power-of-two table.
    const uint64_t edge = (static_cast<uint64_t>(parent) + 1) << 16 | unit;
    const size_t mask = slots_.size() - 1;
    size_t slot = static_cast<size_t>((edge * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots_[slot].parentPlusOne != 0 && (slots_[slot].parentPlusOne != parent + 1 || slots_[slot].unit != unit)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

uint32_t KeyTrie::Child(uint32_t node, char16_t unit) const {
    if (slots_.empty()) {
        return kNone;
    }
    const Slot& slot = slots_[SlotOf(node, unit)];
    return slot.parentPlusOne != 0 ? slot.child : kNone;
}

uint32_t KeyTrie::AddChild(uint32_t node, char16_t unit) {
    if ((edgeCount_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    Slot& slot = slots_[SlotOf(node, unit)];
    if (slot.parentPlusOne == 0) {
        slot = {node + 1, unit, static_cast<uint32_t>(nodeCount_++)};
        ++edgeCount_;
    }
    return slot.child;
}

void KeyTrie::Reserve(size_t edges) {
    size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < 2 * edges) {
        size *= 2;
    }
    if (size != slots_.size()) {
        Rehash(size);
    }
}

void KeyTrie::Grow() {
    Rehash(slots_.empty() ? 64 : slots_.size() * 2);
}

void KeyTrie::Rehash(size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot& slot : old) {
        if (slot.parentPlusOne != 0) {
            slots_[SlotOf(slot.parentPlusOne - 1, slot.unit)] = slot;
        }
    }
    base::WipeMemory(old.data(), old.size() * sizeof(Slot));
}

}  // namespace prm::expander
