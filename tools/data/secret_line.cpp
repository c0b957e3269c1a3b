#include "data/secret_line.h"

#include <string_view>

#include "base/secure_wipe.h"
#include "base/utf8.h"

namespace prm::tools {

SecretLineReader::~SecretLineReader() {
    base::WipeMemory(bytes_.data(), bytes_.size());
}

bool SecretLineReader::Add(char byte) {
    if (byte == '\n') {
        ended_ = true;
        return false;
    }
    if (length_ == bytes_.size()) {
        tooLong_ = true;
    } else {
        bytes_[length_++] = byte;
    }
    return true;
}

bool SecretLineReader::Finish(security::SecureString& line) {
    size_t length = length_;
    if (length > 0 && bytes_[length - 1] == '\r') {
        --length;
    }
    line.Clear();
    line.Raw().reserve(length);
    const bool ok =
        !tooLong_ && (ended_ || length_ > 0) && base::Utf8ToUtf16(std::string_view(bytes_.data(), length), line.Raw());
    base::WipeMemory(bytes_.data(), bytes_.size());
    length_ = 0;
    if (!ok) {
        line.Clear();
    }
    return ok;
}

}  // namespace prm::tools
