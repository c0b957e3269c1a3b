#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace prm::expander {

// A trie over UTF-16 code units whose edges live in one open-addressing table, so tens of thousands of short keys
// cost a few flat allocations instead of one map per node. Nodes are numbered densely from the root (0); callers
// keep per-node data in their own vectors indexed by node. The edges spell out the keys, so the table is wiped
// when it is freed or regrown.
class KeyTrie {
public:
    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;

    KeyTrie() = default;
    KeyTrie(const KeyTrie&) = delete;
    KeyTrie& operator=(const KeyTrie&) = delete;
    KeyTrie(KeyTrie&& other) noexcept;
    KeyTrie& operator=(KeyTrie&& other) noexcept;
    ~KeyTrie();

    [[nodiscard]] uint32_t Child(uint32_t node, char16_t unit) const;
    // The child along `unit`, created when missing.
    uint32_t AddChild(uint32_t node, char16_t unit);
    [[nodiscard]] size_t NodeCount() const { return nodeCount_; }
    // Sizes the table for this many edges (at most the total length of the keys), so inserting them never
    // regrows it.
    void Reserve(size_t edges);

    // Walks a key from the root, creating nodes as needed; returns the key's node.
    template <typename Iterator>
    uint32_t Insert(Iterator begin, Iterator end) {
        uint32_t node = kRoot;
        for (; begin != end; ++begin) {
            node = AddChild(node, *begin);
        }
        return node;
    }

private:
    // 12 bytes: the table is the bulk of the trie's memory, and cache misses on it are the cost of a walk.
    struct Slot {
        uint32_t parentPlusOne = 0;  // 0 marks an empty slot
        char16_t unit = 0;
        uint32_t child = 0;
    };

    [[nodiscard]] size_t SlotOf(uint32_t parent, char16_t unit) const;
    void Grow();
    void Rehash(size_t size);
    void Release();

    std::vector<Slot> slots_;
    size_t edgeCount_ = 0;
    size_t nodeCount_ = 1;
};

}  // namespace prm::expander
