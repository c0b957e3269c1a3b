// prm_backup_probe: the backup and legacy tests' helper, built on the program's own code.
//   palette DATA_DIR TEXT      writes palette.dat (default mode): the default palette with its first cell set to TEXT
//   legacy-folder              prints the folder the program looks in for the previous version's data
//   legacy FOLDER              writes the previous version's palette.dat, snippets.dat (sealed with this account's
//                              data protection) and settings.ini into FOLDER
//   legacy-garbage FOLDER      the same, with a palette.dat whose protected block is random bytes
#include <windows.h>

#include <dpapi.h>

#include <string>
#include <vector>

#include "backup/legacy_unprotect_win.h"
#include "base/wide_win.h"
#include "palette/palette_defaults.h"
#include "probe_output_win.h"
#include "security/crypto.h"
#include "security/data_files.h"
#include "storage/byte_buffer.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"
#include "storage/file_system_win.h"
#include "support/legacy_files.h"

namespace {

using namespace prm;

std::u16string Text(const wchar_t* text) {
    return base::FromWide(text);
}

bool Write(const std::u16string& path, std::span<const uint8_t> bytes) {
    std::u16string message;
    if (!storage::WriteFileAtomically(storage::SystemFiles(), path, bytes, message)) {
        WriteUtf8(L"write failed: " + std::wstring(base::Wide(message)) + L"\n");
        return false;
    }
    return true;
}

int Palette(const std::u16string& dataDir, const std::u16string& text) {
    palette::PaletteData data = palette::MakeDefaultPalette();
    data.categories[0].items[0] = palette::PaletteItem::Text(text);
    std::u16string message;
    if (!security::WritePaletteContainer(storage::SystemFiles(), dataDir + u"\\palette.dat", security::KeyState{}, data,
                                         message)) {
        WriteUtf8(L"palette failed: " + std::wstring(base::Wide(message)) + L"\n");
        return 1;
    }
    return 0;
}

std::vector<uint8_t> Protect(std::span<const uint8_t> plain) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), const_cast<BYTE*>(plain.data())};
    DATA_BLOB out{};
    if (!::CryptProtectData(&in, L"paromin", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return {};
    }
    std::vector<uint8_t> blob(out.pbData, out.pbData + out.cbData);
    ::LocalFree(out.pbData);
    return blob;
}

// The previous version's palette: its "Personal" category (becomes the fixed one) and a category of the user's
// own (kept as an archived category), seven items in all.
std::vector<uint8_t> PreviousPalette() {
    using palette::PaletteItem;
    const std::vector<PaletteItem> personal = {PaletteItem::Text(u"hong@example.com"),
                                               PaletteItem::Text(u"010-1234-5678"), PaletteItem::Text(u"서울시 중구")};
    const std::vector<PaletteItem> own = {PaletteItem::Text(u"★"), PaletteItem::Text(u"☆"), PaletteItem::Text(u"♣"),
                                          PaletteItem::Text(u"♠"), PaletteItem::Blank()};
    return test::PreviousPalettePayload(
        {{u"", u"Personal", true, false, personal}, {u"", u"내 분류", false, false, own}});
}

// The previous snippets format: abbreviation and body only.
std::vector<uint8_t> PreviousSnippets() {
    storage::ByteBuffer out;
    out.PutU32(storage::MagicValue("SNP1"));
    out.PutU32(3);
    for (const auto& [abbreviation, body] : {std::pair<const char16_t*, const char16_t*>{u"ㄱㅅ", u"감사합니다"},
                                             {u"btw", u"by the way"},
                                             {u"addr", u"서울특별시 중구 세종대로 110\r\n(우) 04524"}}) {
        out.PutString(abbreviation);
        out.PutString(body);
    }
    return out.TakeBytes();
}

int Legacy(const std::u16string& folder, bool garbage) {
    uint32_t error = 0;
    (void)storage::SystemFiles().CreateFolder(folder, error);
    std::vector<uint8_t> paletteBlob = Protect(PreviousPalette());
    if (garbage) {
        paletteBlob.assign(64, 0);
        if (!security::RandomBytes(paletteBlob)) {
            return 1;
        }
    }
    const std::vector<uint8_t> snippetsBlob = Protect(PreviousSnippets());
    if (paletteBlob.empty() || snippetsBlob.empty()) {
        WriteUtf8(L"CryptProtectData failed\n");
        return 1;
    }
    const std::string settings = "; previous version\r\nVersion=1\r\nLastCategory=5\r\nReverseClick=1\r\n";
    return Write(folder + u"\\palette.dat", test::LegacyFile(1, paletteBlob)) &&
                   Write(folder + u"\\snippets.dat", test::LegacyFile(2, snippetsBlob)) &&
                   Write(folder + u"\\settings.ini",
                         {reinterpret_cast<const uint8_t*>(settings.data()), settings.size()})
               ? 0
               : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    storage::SetDataFolderUsable(true);
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"palette" && argc >= 4) {
        return Palette(Text(argv[2]), Text(argv[3]));
    }
    if (verb == L"legacy-folder") {
        WriteUtf8(std::wstring(base::Wide(backup::LegacyFolderPath())) + L"\n");
        return 0;
    }
    if ((verb == L"legacy" || verb == L"legacy-garbage") && argc >= 3) {
        return Legacy(Text(argv[2]), verb == L"legacy-garbage");
    }
    WriteUtf8(L"usage: prm_backup_probe palette DIR TEXT | legacy-folder | legacy FOLDER | legacy-garbage FOLDER\n");
    return 2;
}
