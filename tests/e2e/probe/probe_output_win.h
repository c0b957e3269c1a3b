#pragma once

// What the test helpers print goes to the shell scripts as UTF-8, whatever the console's code page.

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

inline void WriteUtf8(const std::wstring& text) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// printf-style, then WriteUtf8.
inline void PrintUtf8(const wchar_t* format, ...) {
    wchar_t buffer[4096];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, 4095, format, args);
    buffer[4095] = 0;
    va_end(args);
    WriteUtf8(buffer);
}

// A window handle written in decimal or 0x hexadecimal.
inline HWND ParseHandleText(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 0)));
}
