#include "ui/clipboard_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/handle_win.h"
#include "base/wide_win.h"

namespace prm::ui {
namespace {

std::u16string ClipboardText(HWND owner) {
    std::u16string text;
    if (!::OpenClipboard(owner)) {
        return u"<not opened>";
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = base::FromWide(chars);
            ::GlobalUnlock(data);
        }
    } else {
        text = u"<no text>";
    }
    ::CloseClipboard();
    return text;
}

std::wstring HelperPath() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring result(path);
    result.resize(result.find_last_of(L"\\/") + 1);
    return result + L"clipboard_holder.exe";
}

// Another process that holds the clipboard open for `holdMs` once it has put its own text on it.
class ClipboardHolder {
public:
    ClipboardHolder(DWORD holdMs, const std::wstring& text) {
        const std::wstring eventName =
            L"Local\\prm-clipboard-holder-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(holdMs);
        ready_.Reset(::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
        std::wstring commandLine =
            L"\"" + HelperPath() + L"\" " + std::to_wstring(holdMs) + L" " + eventName + L" " + text;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &info)) {
            process_.Reset(info.hProcess);
            ::CloseHandle(info.hThread);
        }
    }
    // True once the holder has the clipboard open (or false if it never got there within the deadline).
    bool WaitUntilHolding() {
        if (!process_ || !ready_) {
            return false;
        }
        HANDLE both[2] = {ready_.Get(), process_.Get()};
        return ::WaitForMultipleObjects(2, both, FALSE, 30000) == WAIT_OBJECT_0;
    }
    DWORD WaitForExit() {
        DWORD code = 999;
        if (process_ && ::WaitForSingleObject(process_.Get(), 30000) == WAIT_OBJECT_0) {
            ::GetExitCodeProcess(process_.Get(), &code);
        }
        return code;
    }

private:
    base::UniqueKernelHandle ready_;
    base::UniqueKernelHandle process_;
};

struct ClipboardTest : ::testing::Test {
    void SetUp() override {
        owner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override { ::DestroyWindow(owner); }
    HWND owner = nullptr;
};

TEST_F(ClipboardTest, WritesTextWithHangulAndSurrogatePairs) {
    const std::u16string text = u"파로민 ✓ 😀 tab\there\r\nline";
    ASSERT_TRUE(CopyTextToClipboard(owner, text));
    EXPECT_EQ(ClipboardText(owner), text);
    ASSERT_TRUE(CopyTextToClipboard(owner, u""));
    EXPECT_EQ(ClipboardText(owner), u"");
}

TEST_F(ClipboardTest, WaitsOutAShortHoldByAnotherProgram) {
    ClipboardHolder holder(100, L"before");
    ASSERT_TRUE(holder.WaitUntilHolding());
    EXPECT_TRUE(CopyTextToClipboard(owner, u"after"));
    EXPECT_EQ(holder.WaitForExit(), 0u);
    EXPECT_EQ(ClipboardText(owner), u"after");
}

TEST_F(ClipboardTest, GivesUpOnALongHoldAndLeavesTheOtherProgramsText) {
    ClipboardHolder holder(1000, L"before");
    ASSERT_TRUE(holder.WaitUntilHolding());
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_FALSE(CopyTextToClipboard(owner, u"after"));
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    EXPECT_EQ(holder.WaitForExit(), 0u);
    EXPECT_EQ(ClipboardText(owner), u"before");
    std::printf("gave up after %llu ms\n", static_cast<unsigned long long>(elapsed));
}

}  // namespace
}  // namespace prm::ui
