#pragma once

#include <array>
#include <cstddef>

#include "security/secure_buffer.h"

namespace prm::tools {

// Collects one line of standard input, byte by byte (so nothing after the line is consumed), in a fixed buffer:
// a growing one would leave copies of the password behind. Longer lines are refused. Wiped when done.
class SecretLineReader {
public:
    static constexpr size_t kMaxBytes = 4096;

    SecretLineReader() = default;
    SecretLineReader(const SecretLineReader&) = delete;
    SecretLineReader& operator=(const SecretLineReader&) = delete;
    ~SecretLineReader();

    // False once the line break arrived; feed no more after that.
    bool Add(char byte);
    // The line without its CR LF or LF, from UTF-8. False at the end of input without a line, for an over-long
    // line or for bytes that are not UTF-8.
    [[nodiscard]] bool Finish(security::SecureString& line);

private:
    std::array<char, kMaxBytes> bytes_{};
    size_t length_ = 0;
    bool ended_ = false;
    bool tooLong_ = false;
};

}  // namespace prm::tools
