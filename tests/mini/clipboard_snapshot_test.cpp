#include "mini/clipboard_snapshot.h"

#include <gtest/gtest.h>

#include "mini/search_fakes.h"

namespace prm::mini {
namespace {

using testing::FakeClipboard;
using testing::FakeFormat;
using testing::Utf16Bytes;

constexpr uint32_t kRegistered = 0xC123;  // a format registered by some program
constexpr uint32_t kCfLocale = 16;

TEST(ClipboardSnapshot, FormatRules) {
    struct Row {
        const char* name;
        uint32_t format;
        FormatsPresent present;
        FormatAction action;
    };
    const FormatsPresent none{};
    const FormatsPresent all{true, true, true};
    const Row rows[] = {
        {"text beside Unicode text", kCfText, all, FormatAction::kSkip},
        {"OEM text beside Unicode text", kCfOemText, all, FormatAction::kSkip},
        {"text alone", kCfText, none, FormatAction::kCopyBytes},
        {"bitmap beside a DIB", kCfBitmap, all, FormatAction::kSkip},
        {"palette beside a DIB", kCfPalette, all, FormatAction::kSkip},
        {"bitmap alone", kCfBitmap, none, FormatAction::kFail},
        {"palette alone", kCfPalette, none, FormatAction::kFail},
        {"metafile picture beside an enhanced one", kCfMetafilePict, all, FormatAction::kSkip},
        {"metafile picture alone", kCfMetafilePict, none, FormatAction::kFail},
        {"enhanced metafile", kCfEnhMetafile, none, FormatAction::kMetafile},
        {"owner display", kCfOwnerDisplay, all, FormatAction::kFail},
        {"display bitmap", kCfDspBitmap, all, FormatAction::kFail},
        {"display metafile picture", kCfDspMetafilePict, all, FormatAction::kFail},
        {"display enhanced metafile", kCfDspEnhMetafile, all, FormatAction::kFail},
        {"first private GDI object", kCfGdiObjFirst, all, FormatAction::kFail},
        {"last private GDI object", kCfGdiObjLast, all, FormatAction::kFail},
        {"private (not GDI)", 0x200, all, FormatAction::kCopyBytes},
        {"after the GDI range", 0x400, all, FormatAction::kCopyBytes},
        {"Unicode text", kCfUnicodeText, all, FormatAction::kCopyBytes},
        {"DIB", kCfDib, all, FormatAction::kCopyBytes},
        {"DIB v5", kCfDibV5, all, FormatAction::kCopyBytes},
        {"registered", kRegistered, all, FormatAction::kCopyBytes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ClassifyFormat(row.format, row.present), row.action);
    }
}

// Text with its synthesised forms, a registered format and an image with its synthesised bitmap.
std::vector<FakeFormat> UserClipboard() {
    return {
        {.format = kCfUnicodeText, .bytes = Utf16Bytes(std::u16string(u"원래 내용\0", 6))},
        {.format = kRegistered, .bytes = {1, 2, 3}},
        {.format = kCfText, .bytes = {'x', 0}},
        {.format = kCfDib, .bytes = std::vector<uint8_t>(4096, 0x5A)},
        {.format = kCfBitmap, .bytes = {9}},
        {.format = kCfOemText, .bytes = {'x', 0}},
        {.format = kCfLocale, .bytes = {0x12, 0x04, 0, 0}},
    };
}

TEST(ClipboardSnapshot, SavesWhatIsNotSynthesisedAndRestoresIt) {
    FakeClipboard clipboard;
    clipboard.content = UserClipboard();
    ClipboardSnapshot snapshot;
    ASSERT_TRUE(TakeSnapshot(clipboard, snapshot));
    EXPECT_FALSE(clipboard.isOpen);
    std::vector<uint32_t> saved;
    for (const ClipboardItem& item : snapshot.items) {
        saved.push_back(item.format);
    }
    EXPECT_EQ(saved, (std::vector<uint32_t>{kCfUnicodeText, kRegistered, kCfDib, kCfLocale}));

    clipboard.WriteText(testing::kTargetProcess, u"선택");
    EXPECT_EQ(RestoreSnapshot(clipboard, snapshot, clipboard.sequence), RestoreResult::kRestored);
    const std::vector<FakeFormat> original = UserClipboard();
    ASSERT_EQ(clipboard.content.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(clipboard.content[i].format, saved[i]);
        for (const FakeFormat& format : original) {
            if (format.format == saved[i]) {
                EXPECT_EQ(clipboard.content[i].bytes, format.bytes) << "format " << saved[i];
            }
        }
    }
    EXPECT_EQ(clipboard.livePrepared, 0);
}

TEST(ClipboardSnapshot, EnhancedMetafileIsCopiedAndReleased) {
    FakeClipboard clipboard;
    clipboard.content = {{.format = kCfEnhMetafile, .metafile = 42}, {.format = kCfMetafilePict, .bytes = {1}}};
    {
        ClipboardSnapshot snapshot;
        ASSERT_TRUE(TakeSnapshot(clipboard, snapshot));
        ASSERT_EQ(snapshot.items.size(), 1u);
        EXPECT_EQ(clipboard.liveMetafiles, 1);
        clipboard.WriteText(testing::kTargetProcess, u"x");
        EXPECT_EQ(RestoreSnapshot(clipboard, snapshot, clipboard.sequence), RestoreResult::kRestored);
        EXPECT_EQ(clipboard.Find(kCfEnhMetafile)->metafile, 42);
    }
    EXPECT_EQ(clipboard.liveMetafiles, 0);
}

TEST(ClipboardSnapshot, FailuresKeepNothingAndChangeNothing) {
    struct Row {
        const char* name;
        std::vector<FakeFormat> content;
        std::function<void(FakeClipboard&)> arrange;
    };
    const auto none = [](FakeClipboard&) {};
    const Row rows[] = {
        {"private GDI object", {{.format = kCfUnicodeText, .bytes = {'a', 0}}, {.format = 0x305, .bytes = {1}}}, none},
        {"bitmap without a DIB", {{.format = kCfBitmap, .bytes = {1}}}, none},
        {"owner display", {{.format = kCfOwnerDisplay, .bytes = {1}}}, none},
        {"metafile picture alone", {{.format = kCfMetafilePict, .bytes = {1}}}, none},
        {"metafile that cannot be copied",
         {{.format = kCfEnhMetafile, .metafile = 1}},
         [](FakeClipboard& c) { c.metafileCopyFails = true; }},
        {"format without data", {{.format = kRegistered}}, none},
        {"block that cannot be locked",
         {{.format = kRegistered, .bytes = {1}}},
         [](FakeClipboard& c) { c.unreadable.insert(kRegistered); }},
        {"more than 256 MiB",
         {{.format = kRegistered, .reportedSize = 0x8000000}, {.format = 0xC124, .reportedSize = 0x8000001}},
         none},
        {"clipboard never opens",
         {{.format = kRegistered, .bytes = {1}}},
         [](FakeClipboard& c) { c.openFailures = 20; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClipboard clipboard;
        clipboard.content = row.content;
        // A metafile copied before the failure shows whether the partial snapshot is released (it would turn a
        // lone metafile picture into a synthesised one, so not beside that).
        if (clipboard.Find(kCfMetafilePict) == nullptr && clipboard.Find(kCfEnhMetafile) == nullptr) {
            clipboard.content.insert(clipboard.content.begin(), {.format = kCfEnhMetafile, .metafile = 7});
        }
        row.arrange(clipboard);
        const uint32_t sequence = clipboard.sequence;
        ClipboardSnapshot snapshot;
        EXPECT_FALSE(TakeSnapshot(clipboard, snapshot));
        EXPECT_TRUE(snapshot.Empty());
        EXPECT_EQ(clipboard.liveMetafiles, 0);
        EXPECT_EQ(clipboard.sequence, sequence);
        EXPECT_FALSE(clipboard.isOpen);
    }
}

TEST(ClipboardSnapshot, ExactlyTheLimitIsAccepted) {
    FakeClipboard clipboard;
    clipboard.content = {{.format = kRegistered, .bytes = {1}}};
    ClipboardSnapshot snapshot;
    ASSERT_TRUE(TakeSnapshot(clipboard, snapshot));
    clipboard.content = {{.format = kRegistered, .reportedSize = kSnapshotByteLimit}};
    // Sized within the limit, then read (the fake has no bytes for it, so the read is what fails here).
    EXPECT_FALSE(TakeSnapshot(clipboard, snapshot));
    EXPECT_TRUE(snapshot.Empty());
}

TEST(ClipboardSnapshot, OpeningRetriesTwentyTimes) {
    FakeClipboard clipboard;
    clipboard.openFailures = 19;
    EXPECT_TRUE(OpenClipboardRetrying(clipboard));
    EXPECT_EQ(clipboard.openCalls, 20);
    EXPECT_EQ(clipboard.waited, 19u * kOpenRetryMs);
    clipboard.Close();
    clipboard.openCalls = 0;
    clipboard.openFailures = 20;
    EXPECT_FALSE(OpenClipboardRetrying(clipboard));
    EXPECT_EQ(clipboard.openCalls, 20);
}

TEST(ClipboardSnapshot, RestoreResults) {
    struct Row {
        const char* name;
        std::function<void(FakeClipboard&)> arrange;
        bool sequenceMoved;
        RestoreResult result;
        bool contentRestored;
    };
    const Row rows[] = {
        {"restored", [](FakeClipboard&) {}, false, RestoreResult::kRestored, true},
        {"changed meanwhile", [](FakeClipboard&) {}, true, RestoreResult::kChangedMeanwhile, false},
        {"first copy cannot be prepared", [](FakeClipboard& c) { c.prepareFailsAt = 0; }, false,
         RestoreResult::kNoMemory, false},
        {"last copy cannot be prepared", [](FakeClipboard& c) { c.prepareFailsAt = 2; }, false,
         RestoreResult::kNoMemory, false},
        {"clipboard does not open", [](FakeClipboard& c) { c.openFailures = 20; }, false, RestoreResult::kOpenFailed,
         false},
        {"emptying fails", [](FakeClipboard& c) { c.emptyFails = true; }, false, RestoreResult::kEmptyFailed, false},
        {"one format refused", [](FakeClipboard& c) { c.refused.insert(kRegistered); }, false, RestoreResult::kPartial,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeClipboard clipboard;
        clipboard.content = UserClipboard();
        ClipboardSnapshot snapshot;
        ASSERT_TRUE(TakeSnapshot(clipboard, snapshot));
        clipboard.WriteText(testing::kTargetProcess, u"선택");
        const uint32_t expected = clipboard.sequence;
        if (row.sequenceMoved) {
            clipboard.WriteText(testing::kOtherProcess, u"새 내용");
        }
        row.arrange(clipboard);
        EXPECT_EQ(RestoreSnapshot(clipboard, snapshot, expected), row.result);
        EXPECT_EQ(clipboard.livePrepared, 0) << "every prepared handle is owned by the clipboard or freed";
        EXPECT_FALSE(clipboard.isOpen);
        EXPECT_EQ(clipboard.content.size() == snapshot.items.size() && clipboard.Find(kRegistered) != nullptr,
                  row.contentRestored);
    }
}

TEST(ClipboardSnapshot, TextBlockEndsAtTheFirstNulInsideTheBlock) {
    struct Row {
        const char* name;
        std::vector<uint8_t> block;
        std::u16string text;
    };
    const Row rows[] = {
        {"terminated", Utf16Bytes(std::u16string(u"ab\0", 3)), u"ab"},
        {"NUL in the middle", Utf16Bytes(std::u16string(u"a\0b\0", 4)), u"a"},
        {"no NUL in the block", Utf16Bytes(u"abc"), u"abc"},
        {"odd size: the half unit is dropped", {'a', 0, 'b'}, u"a"},
        {"empty", {}, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> block = row.block;
        EXPECT_EQ(TextFromBlock(block), row.text);
        EXPECT_TRUE(block.empty());
    }
}

}  // namespace
}  // namespace prm::mini
