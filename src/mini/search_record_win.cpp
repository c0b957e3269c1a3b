#include "mini/search_record_win.h"

#include <windows.h>

#ifdef PRM_TEST_RECORDS
#include <string>

#include "base/utf8.h"
#endif

namespace prm::mini {

#ifdef PRM_TEST_RECORDS

namespace {

std::wstring RecordFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"PRM_TEST_RECORD_DIR", folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

bool AppendLine(const wchar_t* name, std::u16string_view text) {
    const std::wstring folder = RecordFolder();
    if (folder.empty()) {
        return false;
    }
    const std::wstring path = folder + L"\\" + name;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return true;  // asked to record: never fall through to the shell
    }
    const std::string line = base::Utf16ToUtf8(text) + "\n";
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
    return true;
}

}  // namespace

bool RecordSearchAddress(const std::u16string& address) {
    return AppendLine(L"search-address.txt", address);
}

void RecordSearchNotice(std::u16string_view text) {
    (void)AppendLine(L"search-notices.txt", text);
}

#else

bool RecordSearchAddress(const std::u16string&) {
    return false;
}

void RecordSearchNotice(std::u16string_view) {}

#endif

}  // namespace prm::mini
