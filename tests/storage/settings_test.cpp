#include "storage/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/data_folder.h"
#include "storage/settings_file.h"
#include "support/memory_file_system.h"

namespace prm::storage {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(SettingsParse, LinesApplyAsWritten) {
    struct Row {
        const char* name;
        std::string text;
        std::function<bool(const AppSettings&)> check;
    };
    const Row rows[] = {
        {"spaces around = make another key", "PaletteX = 100\n", [](auto& s) { return s.paletteX == INT32_MIN; }},
        {"non-zero bool sets", "ReverseClick=2", [](auto& s) { return s.reverseClick; }},
        {"garbage bool clears", "ColorIncludeHash=abc", [](auto& s) { return !s.colorIncludeHash; }},
        {"custom colour without index is swatch 0", "CustomColor=FF0000",
         [](auto& s) { return s.customColorSet[0] && s.customColors[0] == 0xFF0000; }},
        {"index 10 ignored", "CustomColor10=FF0000",
         [](auto& s) {
             return std::none_of(s.customColorSet.begin(), s.customColorSet.end(), [](bool b) { return b; });
         }},
        {"empty value leaves swatch empty", "CustomColor3=", [](auto& s) { return !s.customColorSet[3]; }},
        {"dash leaves swatch empty", "CustomColor3=-", [](auto& s) { return !s.customColorSet[3]; }},
        {"high byte of a colour is dropped", "CustomColor4=0xFF123456",
         [](auto& s) { return s.customColorSet[4] && s.customColors[4] == 0x123456; }},
        {"hex beyond 32 bits saturates", "CustomColor5=123456789ABC",
         [](auto& s) { return s.customColors[5] == 0xFFFFFF; }},
        {"colour format out of range", "ColorFormat=7", [](auto& s) { return s.colorFormat == 0; }},
        {"category out of range", "LastCategory=-1", [](auto& s) { return s.lastCategory == 0; }},
        {"category in range", "LastCategory=7", [](auto& s) { return s.lastCategory == 7; }},
        {"u32 takes low 32 bits", "MiniMuteVk=4294967297", [](auto& s) { return s.miniMuteVk == 1; }},
        {"i64 saturation then low bits", "PaletteX=-99999999999999999999999", [](auto& s) { return s.paletteX == 0; }},
        {"leading blanks and sign", "PaletteY=  -42xyz", [](auto& s) { return s.paletteY == -42; }},
        {"last duplicate wins", "PaletteW=5\r\nPaletteW=9\r\n", [](auto& s) { return s.paletteW == 9; }},
        {"CR LF endings", "TrayStart=0\r\nMiniTopVk=65\r\n", [](auto& s) { return !s.trayStart && s.miniTopVk == 65; }},
        {"keys are case-sensitive", "traystart=0", [](auto& s) { return s.trayStart; }},
        {"line without = ignored", "TrayStart\nVersion", [](auto& s) { return s.trayStart; }},
        {"mini keys", "MiniCaptureMods=6\nMiniSearchVk=71",
         [](auto& s) { return s.miniCaptureMods == 6 && s.miniSearchVk == 71; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppSettings settings;
        ParseSettingsText(Bytes(row.text), settings);
        EXPECT_TRUE(row.check(settings));
    }
}

TEST(SettingsParse, VersionLineDecidesResultAndBadUtf8ChangesNothing) {
    AppSettings settings;
    EXPECT_FALSE(ParseSettingsText(Bytes("\xEF\xBB\xBF"), settings));
    EXPECT_EQ(settings, AppSettings{});
    EXPECT_TRUE(ParseSettingsText(Bytes("\xEF\xBB\xBFVersion=99\nTrayStart=0"), settings));
    EXPECT_FALSE(settings.trayStart);

    AppSettings untouched;
    untouched.colorFormat = 9;  // even clamping must not happen on a rejected file
    EXPECT_FALSE(ParseSettingsText(Bytes("Version=2\nTrayStart=0\n\xC0\xAF"), untouched));
    EXPECT_EQ(untouched.colorFormat, 9);
    EXPECT_TRUE(untouched.trayStart);
}

TEST(SettingsSerialize, WritesEveryKeyInOrderAndReadsBack) {
    const std::vector<uint8_t> bytes = SerializeSettings(AppSettings{});
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("; 파로민 일반 설정 (텍스트 대치·기호 문구는 여기에 저장하지 않습니다)\r\nVersion=2\r\n", 0),
              0u);
    for (const char* line : {"\r\nPaletteX=-2147483648\r\n", "\r\nMiniMuteVk=19\r\n", "\r\nCustomColor0=-\r\n",
                             "\r\nTrayStart=1\r\nCustomColor0=-"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_LT(text.find("MiniMuteVk"), text.find("MiniTopMods"));

    AppSettings changed;
    changed.paletteX = -5;
    changed.paletteHotkeyVk = 0xFFFFFFFF;
    changed.customColorSet[9] = true;
    changed.customColors[9] = 0x00ABCDEF;
    changed.customColorSet[1] = true;
    changed.customColors[1] = 0x12;
    changed.trayStart = false;
    changed.lastCategory = 6;
    const std::vector<uint8_t> written = SerializeSettings(changed);
    EXPECT_NE(std::string(written.begin(), written.end()).find("CustomColor1=000012\r\n"), std::string::npos);
    AppSettings readBack;
    EXPECT_TRUE(ParseSettingsText(written, readBack));
    EXPECT_EQ(readBack, changed);
}

TEST(SettingsSave, RefusesWhileFolderUnusableAndReportsRepeatedFailuresOnce) {
    test::MemoryFileSystem fs;
    fs.folders.insert(u"C:\\p\\data");
    SetDataFolderUsable(false);
    std::u16string message;
    EXPECT_FALSE(SaveSettingsTo(fs, u"C:\\p\\data\\settings.ini", AppSettings{}, message));
    EXPECT_EQ(message, u"프로그램 폴더의 data 폴더에 쓸 수 없습니다(읽기 전용 위치이거나 권한이 없음).");
    EXPECT_TRUE(fs.files.empty());

    SetDataFolderUsable(true);
    EXPECT_TRUE(SaveSettingsTo(fs, u"C:\\p\\data\\settings.ini", AppSettings{}, message));
    AppSettings loaded;
    loaded.trayStart = false;
    EXPECT_TRUE(LoadSettingsFile(fs, u"C:\\p\\data\\settings.ini", loaded));
    EXPECT_EQ(loaded, AppSettings{});
    SetDataFolderUsable(false);

    SettingsSaveReporter reporter;
    ASSERT_TRUE(reporter.OnFailure(u"x").has_value());
    EXPECT_EQ(*reporter.OnFailure(u"y"),
              u"설정을 settings.ini에 저장하지 못했습니다. 바뀐 값은 이번 실행에만 적용됩니다.\ny");
    EXPECT_FALSE(reporter.OnFailure(u"y").has_value());
    reporter.OnSuccess();
    EXPECT_TRUE(reporter.OnFailure(u"y").has_value());
}

TEST(SettingsLoad, MissingFileKeepsDestination) {
    test::MemoryFileSystem fs;
    AppSettings settings;
    settings.paletteW = 77;
    EXPECT_FALSE(LoadSettingsFile(fs, u"C:\\p\\data\\settings.ini", settings));
    EXPECT_EQ(settings.paletteW, 77);
}

}  // namespace
}  // namespace prm::storage
