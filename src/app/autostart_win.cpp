#include "app/autostart_win.h"

#include <windows.h>

#include <algorithm>

#include "base/wide_win.h"
#include "storage/data_folder.h"

namespace prm::app {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kApprovedKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr DWORD kRunValueBytes = 4096;
constexpr DWORD kApprovalBytes = 16;

const wchar_t* ValueName() {
    return reinterpret_cast<const wchar_t*>(kAutostartValueName);
}

DeleteResult Delete(const wchar_t* key) {
    const LSTATUS status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, ValueName());
    if (status == ERROR_SUCCESS) {
        return DeleteResult::kDeleted;
    }
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND ? DeleteResult::kMissing
                                                                            : DeleteResult::kFailed;
}

class SystemRegistry final : public AutostartRegistry {
public:
    std::optional<std::u16string> ReadRunValue() override {
        wchar_t buffer[kRunValueBytes / sizeof(wchar_t)] = {};
        DWORD size = sizeof(buffer);
        if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, ValueName(), RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        return base::FromWide(buffer);
    }
    std::optional<std::vector<uint8_t>> ReadApproval() override {
        // The first byte carries the switch; a longer value than usual is read whole and cut, because a buffer
        // that is too small leaves its contents undefined.
        DWORD size = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, ValueName(), RRF_RT_REG_BINARY, nullptr, nullptr, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<uint8_t> bytes(size);
        if (size > 0 && ::RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, ValueName(), RRF_RT_REG_BINARY, nullptr,
                                       bytes.data(), &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        bytes.resize(std::min<DWORD>(size, kApprovalBytes));
        return bytes;
    }
    bool WriteRunValue(const std::u16string& text) override {
        const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
        return ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, ValueName(), REG_SZ, base::Wide(text), bytes) ==
               ERROR_SUCCESS;
    }
    DeleteResult DeleteRunValue() override { return Delete(kRunKey); }
    DeleteResult DeleteApproval() override { return Delete(kApprovedKey); }
};

bool SamePath(std::u16string_view a, std::u16string_view b) {
    return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                  reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

}  // namespace

AutostartRegistry& SystemAutostartRegistry() {
    static SystemRegistry registry;
    return registry;
}

bool IsAutostartEnabled() {
    return IsAutostartEnabled(SystemAutostartRegistry(), storage::ExecutablePath(), SamePath);
}

bool SetAutostart(bool on) {
    return SetAutostart(SystemAutostartRegistry(), storage::ExecutablePath(), on);
}

}  // namespace prm::app
