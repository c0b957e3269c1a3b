#include <windows.h>

#include <string>
#include <vector>

#include "base/secure_wipe.h"
#include "base/utf8.h"
#include "base/wide_win.h"
#include "data/data_tool.h"
#include "data/program_running_win.h"
#include "data/secret_line.h"
#include "storage/file_system_win.h"

namespace {

using prm::security::SecureString;

constexpr size_t kMaxLineUnits = prm::tools::SecretLineReader::kMaxBytes;

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

// A console shows UTF-16 through WriteConsoleW whatever its code page; a pipe or file gets UTF-8.
void WriteText(DWORD which, std::u16string_view text) {
    const HANDLE handle = ::GetStdHandle(which);
    if (IsConsole(handle)) {
        DWORD written = 0;
        (void)::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    std::string bytes = prm::base::Utf16ToUtf8(text);
    DWORD written = 0;
    (void)::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    prm::base::WipeMemory(bytes.data(), bytes.capacity());
}

class WinConsole final : public prm::tools::ToolConsole {
public:
    void Out(std::string_view utf8) override {
        const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (IsConsole(handle)) {
            std::u16string text;
            text.reserve(utf8.size());
            if (prm::base::Utf8ToUtf16(utf8, text)) {
                WriteText(STD_OUTPUT_HANDLE, text);
            }
            prm::base::WipeString(text);
            return;
        }
        while (!utf8.empty()) {
            DWORD written = 0;
            if (!::WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) || written == 0) {
                return;
            }
            utf8.remove_prefix(written);
        }
    }

    void Err(std::u16string_view line) override {
        std::u16string text(line);
        text += u"\r\n";
        WriteText(STD_ERROR_HANDLE, text);
    }

    bool Interactive() const override { return IsConsole(::GetStdHandle(STD_INPUT_HANDLE)); }

    bool ReadSecretLine(std::u16string_view prompt, SecureString& line) override {
        line.Clear();
        line.Raw().reserve(kMaxLineUnits);
        const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
        return IsConsole(input) ? ReadConsoleLine(input, prompt, line) : ReadPipeLine(input, line);
    }

private:
    static bool ReadConsoleLine(HANDLE input, std::u16string_view prompt, SecureString& line) {
        WriteText(STD_ERROR_HANDLE, prompt);
        DWORD saved = 0;
        (void)::GetConsoleMode(input, &saved);
        (void)::SetConsoleMode(input, (saved | ENABLE_LINE_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
        bool ended = false;
        bool tooLong = false;
        wchar_t unit = 0;
        DWORD read = 0;
        while (::ReadConsoleW(input, &unit, 1, &read, nullptr) && read == 1) {
            if (unit == L'\n') {
                ended = true;
                break;
            }
            if (unit == L'\r') {
                continue;
            }
            if (line.Size() == kMaxLineUnits) {
                tooLong = true;
                continue;
            }
            line.Raw().push_back(static_cast<char16_t>(unit));
        }
        unit = 0;
        (void)::SetConsoleMode(input, saved);
        WriteText(STD_ERROR_HANDLE, u"\r\n");
        if (tooLong || !ended) {
            line.Clear();
            return false;
        }
        return true;
    }

    static bool ReadPipeLine(HANDLE input, SecureString& line) {
        prm::tools::SecretLineReader reader;
        char c = 0;
        DWORD read = 0;
        while (::ReadFile(input, &c, 1, &read, nullptr) && read == 1 && reader.Add(c)) {
        }
        c = 0;
        return reader.Finish(line);
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(prm::base::FromWide(argv[i]));
    }
    WinConsole console;
    prm::tools::DataToolOptions options;
    options.programRunning = prm::tools::ParominIsRunning;
    return prm::tools::RunDataTool(args, prm::storage::SystemFiles(), console, options);
}
