#include "security/secure_buffer.h"

#include <algorithm>

namespace prm::security {

SecureBytes& SecureBytes::operator=(SecureBytes&& other) noexcept {
    if (this != &other) {
        Clear();
        bytes_.swap(other.bytes_);
        other.Clear();
    }
    return *this;
}

void SecureBytes::Resize(size_t size) {
    if (size > bytes_.capacity()) {
        std::vector<uint8_t> grown;
        grown.reserve(size);
        grown.assign(bytes_.begin(), bytes_.end());
        Clear();
        bytes_.swap(grown);
    }
    bytes_.resize(size);
}

SecureString& SecureString::operator=(SecureString&& other) noexcept {
    if (this != &other) {
        Assign(other.text_);
        other.Clear();
    }
    return *this;
}

void SecureString::Assign(std::u16string_view text) {
    if (text.size() > text_.capacity()) {
        Clear();
        text_.reserve(text.size());
    }
    text_.assign(text);
}

}  // namespace prm::security
