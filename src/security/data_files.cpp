#include "security/data_files.h"

#include <algorithm>

#include "expander/snippet_payload.h"
#include "palette/palette_payload.h"
#include "security/vault_messages.h"
#include "storage/data_folder.h"
#include "storage/file_ops.h"

namespace prm::security {

namespace {

const std::u16string kEncryptFailed = u"암호화에 실패했습니다. 기존 파일은 그대로입니다.";
const std::u16string kVerifyFailed = u"암호화 검증에 실패했습니다. 기존 파일은 그대로입니다.";
const std::u16string kFolderUnusable = u"data 폴더에 쓸 수 없어 저장하지 않았습니다.";
const std::u16string kSwitchPending =
    u"비밀번호 설정 변경(또는 전체 복원)이 아직 마무리되지 않아(파일 교체 실패) 기호·텍스트 대치 편집과 저장, "
    u"비밀번호 설정 변경을 잠시 막았습니다. 프로그램을 다시 시작하면 파일을 자동으로 마저 교체·확인합니다. "
    u"마지막으로 저장된 자료는 그대로 보존됩니다.";
const std::u16string kLocked = u"잠겨 있어 저장할 수 없습니다.";
const std::u16string kCannotCheck = u"저장된 파일을 읽을 수 없어 저장하지 않았습니다. 파일은 그대로입니다.";

std::u16string PathOf(FileKind kind) {
    return kind == FileKind::kPalette ? storage::PalettePath() : storage::SnippetsPath();
}

// The decrypted payload must also be what the kind's own reader accepts, and a check block must follow its rules
// and hold one entry per snippet: otherwise the file would be replaced by one that later loads as damaged.
bool PayloadReadsBack(FileKind kind, std::span<const uint8_t> payload, std::span<const uint8_t> checkBlock) {
    if (kind == FileKind::kPalette) {
        palette::PaletteData palette;
        return checkBlock.empty() && palette::ParsePalette(payload, palette);
    }
    std::vector<expander::Snippet> snippets;
    if (!expander::ParseSnippets(payload, snippets)) {
        return false;
    }
    CheckValues values;
    return checkBlock.empty() || (ParseCheckBlock(checkBlock, values) && values.entries.size() == snippets.size());
}

// Opens the kind's file with whatever key the vault holds.
LoadStatus OpenDataFile(storage::FileSystem& fs, FileKind kind, const VaultView& vault, SecureBytes& payload) {
    std::vector<uint8_t> bytes;
    const LoadStatus read = ReadDataFile(fs, kind, bytes);
    if (read != LoadStatus::kOk) {
        return read;
    }
    return OpenContainer(bytes, kind, nullptr, &vault, payload);
}

bool SaveRefused(const VaultView& vault, std::u16string& message) {
    if (vault.SwitchPending()) {
        message = kSwitchPending;
        return true;
    }
    if (vault.IsLocked()) {
        message = kLocked;
        return true;
    }
    return false;
}

// The file about to be replaced must still be under the key this run saves with. Another writer of the folder
// (the data tool) may have switched the pair since; saving over it with the old key would split the pair and,
// once both files were saved, quietly drop the password. A missing file or a damaged header has no key to keep;
// a file that cannot be read cannot be checked, so it is not replaced either.
bool ChangedElsewhere(storage::FileSystem& fs, FileKind kind, const KeyState& keyState, std::u16string& message) {
    std::vector<uint8_t> bytes;
    const LoadStatus read = ReadDataFile(fs, kind, bytes);
    if (read == LoadStatus::kMissing) {
        return false;
    }
    if (read != LoadStatus::kOk) {
        message = kCannotCheck;
        return true;
    }
    ContainerHeader header;
    if (!ParseContainerHeader(bytes, header) || header.kind != static_cast<uint16_t>(kind)) {
        return false;
    }
    if (header.mode == keyState.mode &&
        (header.mode == ProtectionMode::kDefault || header.wrapHeader == keyState.wrapHeader)) {
        return false;
    }
    message = vault_text::kChangedElsewhere;
    return true;
}

}  // namespace

bool WriteContainerFile(storage::FileSystem& fs,
                        const std::u16string& path,
                        FileKind kind,
                        const KeyState& keyState,
                        std::span<const uint8_t> checkBlock,
                        std::span<const uint8_t> payload,
                        std::u16string& message) {
    std::vector<uint8_t> container;
    if (!BuildContainer(kind, keyState, checkBlock, payload, container)) {
        message = kEncryptFailed;
        return false;
    }
    SecureBytes opened;
    if (container.size() >= storage::kMaxReadSize ||
        OpenContainer(container, kind, &keyState, nullptr, opened) != LoadStatus::kOk ||
        !std::equal(opened.Span().begin(), opened.Span().end(), payload.begin(), payload.end()) ||
        !PayloadReadsBack(kind, opened.Span(), checkBlock)) {
        message = kVerifyFailed;
        return false;
    }
    if (!storage::DataFolderUsable()) {
        message = kFolderUnusable;
        return false;
    }
    return storage::WriteFileAtomically(fs, path, container, message);
}

bool WritePaletteContainer(storage::FileSystem& fs,
                           const std::u16string& path,
                           const KeyState& keyState,
                           const palette::PaletteData& palette,
                           std::u16string& message) {
    SecureBytes payload;
    // A palette beyond the reader's limits could never be read back.
    if (!palette::SerializePalette(palette, payload.Raw())) {
        message = kVerifyFailed;
        return false;
    }
    return WriteContainerFile(fs, path, FileKind::kPalette, keyState, {}, payload.Span(), message);
}

bool WriteSnippetsContainer(storage::FileSystem& fs,
                            const std::u16string& path,
                            const KeyState& keyState,
                            std::span<const expander::Snippet> snippets,
                            std::u16string& message) {
    SecureBytes payload;
    if (!expander::SerializeSnippets(snippets, payload.Raw())) {
        message = kVerifyFailed;
        return false;
    }
    std::vector<uint8_t> checkBlock;
    if (keyState.mode == ProtectionMode::kPassword && !BuildCheckBlock(snippets, checkBlock)) {
        message = kEncryptFailed;
        return false;
    }
    return WriteContainerFile(fs, path, FileKind::kSnippets, keyState, checkBlock, payload.Span(), message);
}

LoadStatus ReadDataFile(storage::FileSystem& fs, FileKind kind, std::vector<uint8_t>& bytes) {
    uint32_t error = 0;
    if (storage::ReadWholeFile(fs, PathOf(kind), bytes, error)) {
        return LoadStatus::kOk;
    }
    bytes.clear();
    return storage::IsMissingFileError(error) ? LoadStatus::kMissing : LoadStatus::kUnreadable;
}

bool ReadFileHeader(storage::FileSystem& fs, FileKind kind, ProtectionMode& mode, WrapHeader& header) {
    std::vector<uint8_t> bytes;
    ContainerHeader parsed;
    if (ReadDataFile(fs, kind, bytes) != LoadStatus::kOk || !ParseContainerHeader(bytes, parsed) ||
        parsed.kind != static_cast<uint16_t>(kind)) {
        return false;
    }
    mode = parsed.mode;
    header = parsed.wrapHeader;
    return true;
}

LoadStatus LoadPaletteFile(storage::FileSystem& fs, const VaultView& vault, palette::PaletteData& palette) {
    SecureBytes payload;
    const LoadStatus status = OpenDataFile(fs, FileKind::kPalette, vault, payload);
    if (status != LoadStatus::kOk) {
        return status;
    }
    return palette::ParsePalette(payload.Span(), palette) ? LoadStatus::kOk : LoadStatus::kDamaged;
}

LoadStatus LoadSnippetsFile(storage::FileSystem& fs, const VaultView& vault, std::vector<expander::Snippet>& snippets) {
    SecureBytes payload;
    const LoadStatus status = OpenDataFile(fs, FileKind::kSnippets, vault, payload);
    if (status != LoadStatus::kOk) {
        return status;
    }
    return expander::ParseSnippets(payload.Span(), snippets) ? LoadStatus::kOk : LoadStatus::kDamaged;
}

bool SavePaletteFile(storage::FileSystem& fs,
                     const VaultView& vault,
                     const palette::PaletteData& palette,
                     std::u16string& message) {
    if (SaveRefused(vault, message)) {
        return false;
    }
    const KeyState keyState = vault.CurrentKeyState();
    if (ChangedElsewhere(fs, FileKind::kPalette, keyState, message)) {
        return false;
    }
    return WritePaletteContainer(fs, storage::PalettePath(), keyState, palette, message);
}

bool SaveSnippetsFile(storage::FileSystem& fs,
                      const VaultView& vault,
                      std::span<const expander::Snippet> snippets,
                      std::u16string& message) {
    if (SaveRefused(vault, message)) {
        return false;
    }
    // Caught before sealing: the reader would refuse such a file, and the write's own check would then blame the
    // encryption for it.
    if (snippets.size() > expander::kMaxSnippetCount) {
        message = u"텍스트 대치는 100000개까지 저장할 수 있습니다. 기존 파일은 그대로입니다.";
        return false;
    }
    const KeyState keyState = vault.CurrentKeyState();
    if (ChangedElsewhere(fs, FileKind::kSnippets, keyState, message)) {
        return false;
    }
    return WriteSnippetsContainer(fs, storage::SnippetsPath(), keyState, snippets, message);
}

LoadStatus ReadCheckValues(storage::FileSystem& fs, CheckValues& values) {
    std::vector<uint8_t> bytes;
    const LoadStatus read = ReadDataFile(fs, FileKind::kSnippets, bytes);
    if (read != LoadStatus::kOk) {
        return read;
    }
    ContainerHeader header;
    if (!ParseContainerHeader(bytes, header) || header.kind != static_cast<uint16_t>(FileKind::kSnippets)) {
        return LoadStatus::kDamaged;
    }
    if (header.mode != ProtectionMode::kPassword) {
        return LoadStatus::kMissing;
    }
    const auto block = std::span<const uint8_t>(bytes).subspan(header.checkOffset, header.checkLength);
    return ParseCheckBlock(block, values) ? LoadStatus::kOk : LoadStatus::kDamaged;
}

}  // namespace prm::security
