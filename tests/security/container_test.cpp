#include "security/container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expander/snippet_payload.h"
#include "security/fake_vault.h"
#include "security/fuzz_keys.h"
#include "security/test_bytes.h"
#include "storage/byte_buffer.h"

namespace prm::security {
namespace {

struct Built {
    const char* name;
    std::vector<uint8_t> bytes;
};

struct ContainerTest : ::testing::Test {
    ContainerTest() {
        EXPECT_TRUE(CreatePasswordKeyState(u"password", password, kMinIterations));
        EXPECT_TRUE(BuildContainer(FileKind::kPalette, defaultState, {}, payload, defaultFile));
        EXPECT_TRUE(BuildContainer(FileKind::kSnippets, password, checkBlock, payload, passwordFile));
    }
    LoadStatus Open(std::span<const uint8_t> bytes,
                    FileKind kind,
                    const KeyState* state = nullptr,
                    const VaultView* view = nullptr) {
        opened.Resize(3);  // earlier contents must not survive a failed open
        return OpenContainer(bytes, kind, state, view, opened);
    }

    KeyState defaultState;
    KeyState password;
    std::vector<uint8_t> payload = test::Text("PAL2 payload bytes");
    std::vector<uint8_t> checkBlock = test::Text("check block bytes, plain");
    std::vector<uint8_t> defaultFile;
    std::vector<uint8_t> passwordFile;
    SecureBytes opened;
    test::FakeVault vault;
};

TEST_F(ContainerTest, LayoutOfBothModes) {
    ContainerHeader header;
    ASSERT_TRUE(ParseContainerHeader(defaultFile, header));
    EXPECT_EQ(std::vector<uint8_t>(defaultFile.begin(), defaultFile.begin() + 12), test::Hex("50524d32"
                                                                                             "0200"
                                                                                             "0100"
                                                                                             "00"
                                                                                             "000000"));
    EXPECT_EQ(header.payloadOffset, 32u);  // 28-byte header, empty check block
    EXPECT_EQ(defaultFile.size(), 32u + 32u + payload.size());

    ASSERT_TRUE(ParseContainerHeader(passwordFile, header));
    EXPECT_EQ(passwordFile[8], 1);
    EXPECT_EQ(header.wrapHeader, password.wrapHeader);
    const auto wrap = EncodeWrapHeader(password.wrapHeader);
    EXPECT_TRUE(std::equal(wrap.begin(), wrap.end(), passwordFile.begin() + 12));
    EXPECT_EQ(header.checkOffset, 96u);
    EXPECT_EQ(header.checkLength, checkBlock.size());
    EXPECT_TRUE(std::equal(checkBlock.begin(), checkBlock.end(), passwordFile.begin() + 96));
    EXPECT_EQ(passwordFile.size(), 96u + checkBlock.size() + 32u + payload.size());
}

TEST_F(ContainerTest, OpensWithTheRightKeyOnly) {
    EXPECT_EQ(Open(defaultFile, FileKind::kPalette), LoadStatus::kOk);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), opened.Span().begin(), opened.Span().end()));

    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, &password), LoadStatus::kOk);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), opened.Span().begin(), opened.Span().end()));

    // Locked: nothing given, an empty vault, a default-mode state, or a state for another password.
    KeyState other;
    ASSERT_TRUE(CreatePasswordKeyState(u"password", other, kMinIterations));
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets), LoadStatus::kLocked);
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, nullptr, &vault), LoadStatus::kLocked);
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, &defaultState), LoadStatus::kLocked);
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, &other), LoadStatus::kLocked);
    EXPECT_TRUE(opened.Empty());

    // A state with the right header but another key passes the header test and fails the decryption.
    KeyState forged = password;
    forged.dataKey = other.dataKey;
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, &forged), LoadStatus::kDamaged);
}

TEST_F(ContainerTest, VaultKeysOpenPasswordFiles) {
    vault.Unlock(password);
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, nullptr, &vault), LoadStatus::kOk);

    // During an unfinished switch, files already moved into place open with the staged key.
    test::FakeVault switching;
    switching.mode = ProtectionMode::kPassword;
    switching.pending = true;
    switching.staged = password;
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, nullptr, &switching), LoadStatus::kOk);
    switching.staged->wrapHeader.salt[0] ^= 1;
    EXPECT_EQ(Open(passwordFile, FileKind::kSnippets, nullptr, &switching), LoadStatus::kLocked);
}

TEST_F(ContainerTest, EmptyPayloadRoundTrips) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(BuildContainer(FileKind::kPalette, defaultState, {}, {}, file));
    EXPECT_EQ(file.size(), 64u);
    EXPECT_EQ(Open(file, FileKind::kPalette), LoadStatus::kOk);
    EXPECT_TRUE(opened.Empty());
}

TEST_F(ContainerTest, EachSaveDiffers) {
    std::vector<uint8_t> again;
    ASSERT_TRUE(BuildContainer(FileKind::kPalette, defaultState, {}, payload, again));
    EXPECT_NE(again, defaultFile);
    EXPECT_EQ(Open(again, FileKind::kPalette), LoadStatus::kOk);
}

// Any single changed byte -- header, check block, nonce, length, ciphertext or tag -- makes the file damaged,
// never readable and never a crash. The reserved bytes are not checked, but they are bound into the associated
// data like the rest. The one exception is the wrap header of a password file: without the password a changed
// header cannot be told from the header of another password, so the file is locked (and no password unwraps it).
TEST_F(ContainerTest, EverySingleByteChangeIsDamage) {
    vault.Unlock(password);
    for (const Built& built : {Built{"default", defaultFile}, Built{"password", passwordFile}}) {
        SCOPED_TRACE(built.name);
        const bool isPassword = built.bytes == passwordFile;
        const FileKind kind = isPassword ? FileKind::kSnippets : FileKind::kPalette;
        for (size_t i = 0; i < built.bytes.size(); ++i) {
            for (uint8_t flip : {0x01, 0x80}) {
                std::vector<uint8_t> changed = built.bytes;
                changed[i] ^= flip;
                const bool inWrapHeader = isPassword && i >= 12 && i < 12 + kWrapHeaderSize;
                for (const KeyState* state :
                     {static_cast<const KeyState*>(&password), static_cast<const KeyState*>(nullptr)}) {
                    const LoadStatus status = Open(changed, kind, state, &vault);
                    if (inWrapHeader && status == LoadStatus::kLocked) {
                        continue;
                    }
                    ASSERT_EQ(status, LoadStatus::kDamaged) << "byte " << i << " flip " << int(flip);
                    ASSERT_TRUE(opened.Empty());
                }
            }
        }
    }
}

TEST_F(ContainerTest, MalformedHeadersAreDamaged) {
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        FileKind kind = FileKind::kSnippets;
    };
    auto with = [](std::vector<uint8_t> bytes, size_t offset, uint32_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        }
        return bytes;
    };
    std::vector<uint8_t> longer = passwordFile;
    longer.push_back(0);
    std::vector<uint8_t> shorter = passwordFile;
    shorter.pop_back();
    const Row rows[] = {
        {"empty", {}},
        {"eleven bytes", std::vector<uint8_t>(passwordFile.begin(), passwordFile.begin() + 11)},
        {"magic", with(passwordFile, 0, 0x314D5250, 4)},
        {"version 3", with(passwordFile, 4, 3, 2)},
        {"version 1", with(passwordFile, 4, 1, 2)},
        {"mode 2", with(passwordFile, 8, 2, 1)},
        {"iterations 9,999", with(passwordFile, 12, 9999, 4)},
        {"iterations 50,000,001", with(passwordFile, 12, 50000001, 4)},
        {"wrong kind", passwordFile, FileKind::kPalette},
        {"palette in place of snippets", defaultFile, FileKind::kSnippets},
        {"one extra byte", longer},
        {"one byte short", shorter},
        {"check block too long", with(passwordFile, 92, 0xFFFFFFF0u, 4)},
        {"check block above 8 MiB", with(passwordFile, 92, kMaxCheckBlockSize + 1, 4)},
        {"ciphertext length", with(passwordFile, 96 + checkBlock.size() + 12, 0xFFFFFFFFu, 4)},
        {"header only", std::vector<uint8_t>(passwordFile.begin(), passwordFile.begin() + 96)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Open(row.bytes, row.kind, &password), LoadStatus::kDamaged);
        EXPECT_TRUE(opened.Empty());
    }
    // The iteration bounds themselves are accepted by the header reader.
    ContainerHeader header;
    EXPECT_TRUE(ParseContainerHeader(with(passwordFile, 12, kMaxIterations, 4), header));
    EXPECT_TRUE(ParseContainerHeader(with(passwordFile, 12, kMinIterations, 4), header));
}

// A password-mode snippets.dat sealed once by the native build under a fixed key state: both builds must open it
// (CNG and libcrypto agree on every byte of the format) and find the two snippets it was made from.
TEST(ContainerCompatibility, FileOfTheOtherBuildOpens) {
    const std::vector<uint8_t> file = test::Hex(
        "50524d320200020001000000102700005a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5aa5a5a5a5a5a5a5a5a5a5a5a53c3c3c3c3c3c3c3c3c3c"
        "3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c3cc3c3c3c3c3c3c3c3c3c3c3c3c3c3c3c35c000000b95cd567900e39e9a7abb0f2"
        "9cfc6615020000c0050096be2c3c128eefb0abf465f3ca91789c0296be2c3c128eefb0abf465f3ca91789c00030046be33eb4c2c4f70"
        "8d2afdb70fcdc38b0346be33eb4c2c4f708d2afdb70fcdc38b00b5453accc51515eafb55d4bd4e000000c8af5f2a90dfa90585710340"
        "a107bc47761b0dca4d8e46a3f90e9a62bdc58bb52f598d9f1b1afe9baf61826733447d14bdcbd94952bbceff56782c7d51933fe0241d"
        "b61c2d574c9c17ebee973b6ace63ce727775a6d58ad5a2bc86f0169c");
    const KeyState fixed = test::FuzzKeyState();
    SecureBytes payload;
    ASSERT_EQ(OpenContainer(file, FileKind::kSnippets, &fixed, nullptr, payload), LoadStatus::kOk);
    std::vector<expander::Snippet> snippets;
    ASSERT_TRUE(expander::ParseSnippets(payload.Span(), snippets));
    EXPECT_EQ(snippets, (std::vector<expander::Snippet>{expander::Snippet(u"감사", u"고맙습니다"),
                                                        expander::Snippet(u"btw", u"by the way", u"설명", true)}));
}

}  // namespace
}  // namespace prm::security
