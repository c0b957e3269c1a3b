#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/secure_wipe.h"

namespace prm::security {

// Fixed-size secret (keys, MACs that serve as keys): wiped on destruction and when moved from.
template <size_t N>
class SecretArray {
public:
    SecretArray() = default;
    SecretArray(const SecretArray&) = default;
    SecretArray& operator=(const SecretArray&) = default;
    SecretArray(SecretArray&& other) noexcept : bytes_(other.bytes_) { other.Wipe(); }
    SecretArray& operator=(SecretArray&& other) noexcept {
        if (this != &other) {
            bytes_ = other.bytes_;
            other.Wipe();
        }
        return *this;
    }
    ~SecretArray() { Wipe(); }

    void Wipe() { base::WipeMemory(bytes_.data(), N); }

    [[nodiscard]] uint8_t* Data() { return bytes_.data(); }
    [[nodiscard]] const uint8_t* Data() const { return bytes_.data(); }
    [[nodiscard]] static constexpr size_t Size() { return N; }
    [[nodiscard]] std::span<uint8_t, N> Span() { return bytes_; }
    [[nodiscard]] std::span<const uint8_t, N> Span() const { return bytes_; }

    bool operator==(const SecretArray&) const = default;

private:
    std::array<uint8_t, N> bytes_{};
};

// A growable secret byte run (decrypted payloads, serialised snippets). Not copyable, so no stray copy outlives
// the owner; every buffer it gives up (destruction, Clear, growth) is wiped first.
class SecureBytes {
public:
    SecureBytes() = default;
    explicit SecureBytes(size_t size) : bytes_(size) {}
    SecureBytes(const SecureBytes&) = delete;
    SecureBytes& operator=(const SecureBytes&) = delete;
    SecureBytes(SecureBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.Clear(); }
    SecureBytes& operator=(SecureBytes&& other) noexcept;
    ~SecureBytes() { Clear(); }

    // Wipes the whole capacity and leaves the buffer empty.
    void Clear() { base::WipeBytes(bytes_); }
    // Zero-filled resize; growth moves the contents to a new buffer and wipes the old one.
    void Resize(size_t size);

    [[nodiscard]] uint8_t* Data() { return bytes_.data(); }
    [[nodiscard]] const uint8_t* Data() const { return bytes_.data(); }
    [[nodiscard]] size_t Size() const { return bytes_.size(); }
    [[nodiscard]] bool Empty() const { return bytes_.empty(); }
    [[nodiscard]] std::span<uint8_t> Span() { return bytes_; }
    [[nodiscard]] std::span<const uint8_t> Span() const { return bytes_; }
    // For writers that fill a std::vector (the payload serialisers reserve their exact size, so they never leave
    // a partial copy behind when growing).
    [[nodiscard]] std::vector<uint8_t>& Raw() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A secret UTF-16 text (passwords): the whole capacity is wiped on destruction, Clear and move-from.
class SecureString {
public:
    SecureString() = default;
    explicit SecureString(std::u16string_view text) : text_(text) {}
    SecureString(const SecureString&) = delete;
    SecureString& operator=(const SecureString&) = delete;
    SecureString(SecureString&& other) noexcept : text_(other.text_) { other.Clear(); }
    SecureString& operator=(SecureString&& other) noexcept;
    ~SecureString() { Clear(); }

    void Clear() { base::WipeString(text_); }
    void Assign(std::u16string_view text);

    [[nodiscard]] std::u16string_view View() const { return text_; }
    [[nodiscard]] size_t Size() const { return text_.size(); }
    [[nodiscard]] bool Empty() const { return text_.empty(); }
    // Direct access for an edit control reader; the caller must not let the string reallocate without wiping.
    [[nodiscard]] std::u16string& Raw() { return text_; }

private:
    std::u16string text_;
};

}  // namespace prm::security
