#include "security/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "security/crypto_backend.h"
#include "security/test_bytes.h"
#include "security/unlocked_key_store.h"

namespace prm::security {
namespace {

using namespace std::string_literals;

using test::Hex;
using test::Repeat;
using test::Text;

std::string HexOf(std::span<const uint8_t> bytes) {
    return test::ToHex(bytes);
}

// RFC 4231, section 4: HMAC-SHA-256 test cases 1-4, 6 and 7 (case 5 tests truncation, which is not used here).
TEST(CryptoKnownAnswers, HmacSha256Rfc4231) {
    struct Row {
        const char* name;
        std::vector<uint8_t> key;
        std::vector<uint8_t> data;
        const char* mac;
    };
    const Row rows[] = {
        {"case 1", Repeat(0x0b, 20), Text("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", Text("Jefe"), Text("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", Repeat(0xaa, 20), Repeat(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 4", Hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"case 6", Repeat(0xaa, 131), Text("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"case 7", Repeat(0xaa, 131),
         Text("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
              "to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mac mac;
        ASSERT_TRUE(HmacSha256(row.key, row.data, mac));
        EXPECT_EQ(HexOf(mac.Span()), row.mac);
    }
}

// RFC 7914, section 11: PBKDF2-HMAC-SHA256 vectors (the first 32 of their 64 output bytes, which is what a
// 32-byte derivation yields).
TEST(CryptoKnownAnswers, Pbkdf2Rfc7914) {
    struct Row {
        const char* password;
        const char* salt;
        uint32_t iterations;
        const char* key;
    };
    const Row rows[] = {
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        {"Password", "NaCl", 80000, "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.password);
        ASSERT_TRUE(CryptoAvailable());
        SecretKey key;
        ASSERT_TRUE(backend::Pbkdf2(Text(row.password), Text(row.salt), row.iterations, key.Span()));
        EXPECT_EQ(HexOf(key.Span()), row.key);
    }
}

// The password reaches PBKDF2 as UTF-8, with an unpaired surrogate turned into U+FFFD.
TEST(CryptoKnownAnswers, DerivePasswordKeyUsesUtf8) {
    const Salt salt = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const std::u16string passwords[] = {u"", u"비밀번호 correct", std::u16string(u"a\xD800z")};
    for (const std::u16string& password : passwords) {
        SecretKey derived;
        SecretKey expected;
        ASSERT_TRUE(DerivePasswordKey(password, salt, 1000, derived));
        ASSERT_TRUE(backend::Pbkdf2(Text(base::Utf16ToUtf8(password)), salt, 1000, expected.Span()));
        EXPECT_EQ(derived, expected);
    }
}

// AES-256-GCM test cases 13-16 from "The Galois/Counter Mode of Operation" (McGrew and Viega, as adopted in
// NIST SP 800-38D's validation vectors): empty input, one zero block, four blocks, and a partial block with
// associated data.
TEST(CryptoKnownAnswers, AesGcmNistVectors) {
    const char* kZeroKey = "0000000000000000000000000000000000000000000000000000000000000000";
    const char* kKey = "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308";
    const char* kPlain =
        "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de"
        "657ba637b391aafd255";
    const char* kCipher =
        "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7"
        "a0abcc9f662898015ad";
    struct Row {
        const char* name;
        const char* key;
        const char* nonce;
        std::string aad;
        std::string plain;
        std::string cipher;
        const char* tag;
    };
    const Row rows[] = {
        {"case 13", kZeroKey, "000000000000000000000000", "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        {"case 14", kZeroKey, "000000000000000000000000", "", "00000000000000000000000000000000",
         "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        {"case 15", kKey, "cafebabefacedbaddecaf888", "", kPlain, kCipher, "b094dac5d93471bdec1a502270e3cc6c"},
        {"case 16", kKey, "cafebabefacedbaddecaf888", "feedfacedeadbeeffeedfacedeadbeefabaddad2",
         std::string(kPlain).substr(0, 120), std::string(kCipher).substr(0, 120), "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SecretKey key;
        const auto keyBytes = Hex(row.key);
        std::copy(keyBytes.begin(), keyBytes.end(), key.Data());
        Nonce nonce;
        const auto nonceBytes = Hex(row.nonce);
        std::copy(nonceBytes.begin(), nonceBytes.end(), nonce.begin());
        const auto aad = Hex(row.aad);
        const auto plain = Hex(row.plain);

        std::vector<uint8_t> cipher(plain.size());
        Tag tag;
        ASSERT_TRUE(AesGcmEncrypt(key, nonce, aad, plain, cipher, tag));
        EXPECT_EQ(test::ToHex(cipher), row.cipher);
        EXPECT_EQ(HexOf(tag), row.tag);

        std::vector<uint8_t> decrypted(cipher.size(), 0xEE);
        ASSERT_TRUE(AesGcmDecrypt(key, nonce, aad, cipher, tag, decrypted));
        EXPECT_EQ(decrypted, plain);
    }
}

struct GcmFixture : ::testing::Test {
    GcmFixture() {
        EXPECT_TRUE(RandomBytes(key.Span()));
        EXPECT_TRUE(RandomBytes(nonce));
        EXPECT_TRUE(AesGcmEncrypt(key, nonce, aad, plain, cipher, tag));
    }
    SecretKey key;
    Nonce nonce;
    std::vector<uint8_t> aad = Text("header bytes");
    std::vector<uint8_t> plain = Text("private payload text");
    std::vector<uint8_t> cipher = std::vector<uint8_t>(plain.size());
    Tag tag;
};

// Any change to key, nonce, associated data, ciphertext or tag fails, and nothing decrypted is left behind.
TEST_F(GcmFixture, EveryChangeFailsAndLeavesNoOutput) {
    struct Row {
        const char* name;
        uint8_t* byte;
    };
    const Row rows[] = {
        {"key", key.Data()},        {"nonce", &nonce[11]}, {"associated data", &aad[0]},
        {"ciphertext", &cipher[5]}, {"tag", &tag[15]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        *row.byte ^= 0x01;
        std::vector<uint8_t> out(cipher.size(), 0xEE);
        EXPECT_FALSE(AesGcmDecrypt(key, nonce, aad, cipher, tag, out));
        EXPECT_EQ(out, std::vector<uint8_t>(cipher.size(), 0));
        *row.byte ^= 0x01;
    }
    std::vector<uint8_t> out(cipher.size());
    EXPECT_TRUE(AesGcmDecrypt(key, nonce, aad, cipher, tag, out));
    EXPECT_EQ(out, plain);
}

TEST_F(GcmFixture, OutputOfAnotherLengthIsRefused) {
    std::vector<uint8_t> shorter(plain.size() - 1);
    EXPECT_FALSE(AesGcmEncrypt(key, nonce, aad, plain, shorter, tag));
    EXPECT_FALSE(AesGcmDecrypt(key, nonce, aad, cipher, tag, shorter));
}

TEST(Crypto, RandomBytesDiffer) {
    std::vector<uint8_t> a(32);
    std::vector<uint8_t> b(32);
    ASSERT_TRUE(RandomBytes(a));
    ASSERT_TRUE(RandomBytes(b));
    EXPECT_NE(a, b);
}

// Default keys: the same salt gives the same key (any copy of the program can open the file), another salt or the
// backup label another key.
TEST(Crypto, DefaultKeysDependOnSaltAndLabel) {
    const Salt salt = {9, 8, 7};
    Salt other = salt;
    other[15] = 1;
    SecretKey file1;
    SecretKey file2;
    SecretKey fileOther;
    SecretKey backup;
    ASSERT_TRUE(DefaultFileKey(salt, file1));
    ASSERT_TRUE(DefaultFileKey(salt, file2));
    ASSERT_TRUE(DefaultFileKey(other, fileOther));
    ASSERT_TRUE(DefaultBackupKey(salt, backup));
    EXPECT_EQ(file1, file2);
    EXPECT_NE(file1, fileOther);
    EXPECT_NE(file1, backup);
    EXPECT_NE(file1, SecretKey{});
}

struct PasswordFixture : ::testing::Test {
    // The format's lowest accepted count keeps the tests fast; production uses kProductionIterations.
    static constexpr uint32_t kIterations = kMinIterations;
    PasswordFixture() { EXPECT_TRUE(CreatePasswordKeyState(kPassword, state, kIterations)); }
    const std::u16string kPassword = u"올바른 비밀번호 42";
    KeyState state;
};

TEST_F(PasswordFixture, CreatedStateUnwrapsWithItsPassword) {
    EXPECT_EQ(state.mode, ProtectionMode::kPassword);
    EXPECT_EQ(state.wrapHeader.iterations, kIterations);
    SecretKey unwrapped;
    ASSERT_TRUE(UnwrapDataKey(kPassword, state.wrapHeader, unwrapped));
    EXPECT_EQ(unwrapped, state.dataKey);
    EXPECT_EQ(DecodeWrapHeader(EncodeWrapHeader(state.wrapHeader)), state.wrapHeader);
}

TEST_F(PasswordFixture, WrongPasswordsNeverUnwrap) {
    const std::u16string wrong[] = {u"",
                                    u"올바른 비밀번호 4",
                                    u"올바른 비밀번호 42 ",
                                    u"올바른 비밀번호 43",
                                    kPassword + u'!',
                                    u"올바른 비밀번호 42"s.substr(1)};
    for (const std::u16string& password : wrong) {
        SecretKey unwrapped;
        EXPECT_FALSE(UnwrapDataKey(password, state.wrapHeader, unwrapped));
        EXPECT_EQ(unwrapped, SecretKey{});
    }
}

// Iterations and salt are bound into the wrapping, so editing them fails rather than deriving another key.
TEST_F(PasswordFixture, EditedHeaderFieldsFailTheUnwrap) {
    const auto bytes = EncodeWrapHeader(state.wrapHeader);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i < 4 && i > 1) {
            continue;  // the high bytes of the count would ask for minutes of derivation
        }
        SCOPED_TRACE(i);
        auto changed = bytes;
        changed[i] ^= 0x01;
        SecretKey unwrapped;
        EXPECT_FALSE(UnwrapDataKey(kPassword, DecodeWrapHeader(changed), unwrapped));
    }
}

TEST_F(PasswordFixture, EachStateIsFresh) {
    KeyState second;
    ASSERT_TRUE(CreatePasswordKeyState(kPassword, second, kIterations));
    EXPECT_NE(second.dataKey, state.dataKey);
    EXPECT_NE(second.wrapHeader.salt, state.wrapHeader.salt);
    EXPECT_NE(second.wrapHeader.nonce, state.wrapHeader.nonce);
}

TEST(Crypto, CheckHashIsKeyedAndCaseSensitive) {
    const Salt salt1 = {1};
    const Salt salt2 = {2};
    CheckHash abc1;
    CheckHash abc2;
    CheckHash upper1;
    ASSERT_TRUE(KeyedCheckHash(salt1, u"abc", abc1));
    ASSERT_TRUE(KeyedCheckHash(salt2, u"abc", abc2));
    ASSERT_TRUE(KeyedCheckHash(salt1, u"ABC", upper1));
    EXPECT_NE(abc1, abc2);
    EXPECT_NE(abc1, upper1);

    // The hash is the HMAC over the UTF-16LE code units, truncated.
    Mac mac;
    ASSERT_TRUE(HmacSha256(salt1, std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0}, mac));
    EXPECT_TRUE(std::equal(abc1.begin(), abc1.end(), mac.Data()));
}

// The reusable hasher gives the same hashes as the one-shot function, text after text.
TEST(Crypto, CheckHasherMatchesKeyedCheckHash) {
    const Salt salt = {0xA5, 0x5A, 3};
    CheckHasher hasher;
    ASSERT_TRUE(hasher.Start(salt));
    for (const std::u16string text : {u"", u"rkatk", u"감사", u"x", u"rkatk"}) {
        Mac mac;
        CheckHash expected;
        ASSERT_TRUE(hasher.Hash(text, mac));
        ASSERT_TRUE(KeyedCheckHash(salt, text, expected));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mac.Data()));
    }
    hasher.Stop();
    Mac mac;
    EXPECT_FALSE(hasher.Hash(u"x", mac));
}

TEST(UnlockedKeyStoreTest, GivesTheKeyOnlyForItsExactHeader) {
    UnlockedKeyStore store;
    KeyState state;
    ASSERT_TRUE(CreatePasswordKeyState(u"password", state, kMinIterations));
    SecretKey key;
    EXPECT_FALSE(store.UnlockedKeyFor(state.wrapHeader, key));

    ASSERT_TRUE(store.RememberUnlockedKey(state.dataKey, state.wrapHeader));
    ASSERT_TRUE(store.UnlockedKeyFor(state.wrapHeader, key));
    EXPECT_EQ(key, state.dataKey);
    // Reading it twice works: the stored copy stays protected.
    ASSERT_TRUE(store.UnlockedKeyFor(state.wrapHeader, key));
    EXPECT_EQ(key, state.dataKey);

    const auto bytes = EncodeWrapHeader(state.wrapHeader);
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto changed = bytes;
        changed[i] ^= 0x80;
        SecretKey other;
        EXPECT_FALSE(store.UnlockedKeyFor(DecodeWrapHeader(changed), other)) << i;
    }

    store.ForgetUnlockedKey();
    EXPECT_FALSE(store.HoldsKey());
    EXPECT_FALSE(store.UnlockedKeyFor(state.wrapHeader, key));
}

TEST(SecureBuffers, GrowthKeepsContentsAndMoveEmptiesTheSource) {
    SecureBytes bytes(3);
    bytes.Span()[0] = 7;
    bytes.Resize(1000);
    EXPECT_EQ(bytes.Span()[0], 7);
    SecureBytes moved(std::move(bytes));
    EXPECT_EQ(moved.Size(), 1000u);
    EXPECT_TRUE(bytes.Empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point

    SecureString text(u"비밀");
    SecureString other(std::move(text));
    EXPECT_EQ(other.View(), u"비밀");
    EXPECT_TRUE(text.Empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace prm::security
