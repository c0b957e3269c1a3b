#include "backup/legacy_unprotect_win.h"

#include <windows.h>

#include <dpapi.h>

#include <limits>

namespace prm::backup {

bool DataProtectionUnprotector::Unprotect(std::span<const uint8_t> blob, security::SecureBytes& plain) {
    if (blob.size() > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    DATA_BLOB in{static_cast<DWORD>(blob.size()), const_cast<BYTE*>(blob.data())};
    DATA_BLOB out{};
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return false;
    }
    security::SecureBytes result(out.cbData);
    if (out.cbData > 0) {
        ::CopyMemory(result.Data(), out.pbData, out.cbData);
    }
    ::SecureZeroMemory(out.pbData, out.cbData);
    ::LocalFree(out.pbData);
    plain = std::move(result);
    return true;
}

}  // namespace prm::backup
