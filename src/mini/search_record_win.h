#pragma once

#include <string>
#include <string_view>

// Test builds only (the CMake option PRM_TEST_RECORDS, on in the development preset, off in releases): when the
// environment variable PRM_TEST_RECORD_DIR names a folder, the search writes the address it would open to
// "search-address.txt" there instead of handing it to the shell, and each notice it shows also to
// "search-notices.txt", one UTF-8 line each. A release build has neither, as the address carries selected text.
namespace prm::mini {

// True when the address was recorded (and must not be opened).
[[nodiscard]] bool RecordSearchAddress(const std::u16string& address);
void RecordSearchNotice(std::u16string_view text);

}  // namespace prm::mini
