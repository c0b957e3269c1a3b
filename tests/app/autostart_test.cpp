#include "app/autostart.h"

#include <gtest/gtest.h>

#include <map>

namespace prm::app {
namespace {

using Args = std::vector<std::u16string>;

TEST(SplitCommandLine, FollowsTheSystemRules) {
    struct Row {
        const char* name;
        std::u16string line;
        Args expected;
    };
    const Row rows[] = {
        {"quoted program and option",
         u"\"C:\\Program Files\\P\\paromin.exe\" /tray",
         {u"C:\\Program Files\\P\\paromin.exe", u"/tray"}},
        {"bare program", u"C:\\P\\paromin.exe  /TRAY  ", {u"C:\\P\\paromin.exe", u"/TRAY"}},
        {"program name keeps backslashes before its quote", u"\"C:\\P\\\\\" x", {u"C:\\P\\\\", u"x"}},
        {"unterminated program quote", u"\"C:\\P x.exe", {u"C:\\P x.exe"}},
        {"quoted argument with space", u"a \"b c\" d", {u"a", u"b c", u"d"}},
        {"escaped quote", u"a b\\\"c", {u"a", u"b\"c"}},
        {"even backslashes then quote", u"a \"b\\\\\" c", {u"a", u"b\\", u"c"}},
        {"backslashes without quote", u"a b\\\\c", {u"a", u"b\\\\c"}},
        {"doubled quote inside quotes", u"a \"b\"\"c\"", {u"a", u"b\"c"}},
        {"quotes join one argument", u"a /t\"ra\"y", {u"a", u"/tray"}},
        {"tabs separate", u"a\t/tray", {u"a", u"/tray"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto args = SplitCommandLine(row.line);
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, row.expected);
    }
    EXPECT_FALSE(SplitCommandLine(u"").has_value());
    EXPECT_FALSE(SplitCommandLine(u"  \t ").has_value());
}

TEST(AutostartDecision, CasesOfTheRunAndApprovalValues) {
    const std::u16string exe = u"D:\\Tools\\Paromin\\paromin.exe";
    const std::vector<uint8_t> approvedBytes = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> offBytes = {3, 0, 0, 0, 0x10, 0x20, 0, 0, 0, 0, 0, 0};
    struct Row {
        const char* name;
        std::optional<std::u16string> run;
        std::optional<std::vector<uint8_t>> approval;
        bool expected;
    };
    const Row rows[] = {
        {"written by this copy", AutostartRunValue(exe), std::nullopt, true},
        {"path differs only in case", u"\"d:\\tools\\PAROMIN\\Paromin.EXE\" /Tray", std::nullopt, true},
        {"approved by the Task Manager", AutostartRunValue(exe), approvedBytes, true},
        {"empty approval counts as not switched off", AutostartRunValue(exe), std::vector<uint8_t>{}, true},
        {"switched off in the Task Manager", AutostartRunValue(exe), offBytes, false},
        {"another copy", u"\"E:\\Old\\paromin.exe\" /tray", std::nullopt, false},
        {"moved folder", u"\"D:\\Tools\\Paromin-old\\paromin.exe\" /tray", std::nullopt, false},
        {"without /tray", u"\"D:\\Tools\\Paromin\\paromin.exe\"", std::nullopt, false},
        {"/tray inside the quotes belongs to the path", u"\"D:\\Tools\\Paromin\\paromin.exe /tray\"", std::nullopt,
         false},
        {"/tray among other options", u"\"D:\\Tools\\Paromin\\paromin.exe\" /x /tray", std::nullopt, true},
        {"unreadable Run value", std::nullopt, std::nullopt, false},
        {"empty Run value", u"", std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AutostartDecision(row.run, exe, row.approval), row.expected);
    }
}

class FakeRegistry : public AutostartRegistry {
public:
    std::optional<std::u16string> ReadRunValue() override { return run; }
    std::optional<std::vector<uint8_t>> ReadApproval() override { return approval; }
    bool WriteRunValue(const std::u16string& text) override {
        if (failWrite) {
            return false;
        }
        run = text;
        return true;
    }
    DeleteResult DeleteRunValue() override { return Delete(run, failDeleteRun); }
    DeleteResult DeleteApproval() override { return Delete(approval, failDeleteApproval); }

    std::optional<std::u16string> run;
    std::optional<std::vector<uint8_t>> approval;
    bool failWrite = false;
    bool failDeleteRun = false;
    bool failDeleteApproval = false;

private:
    template <typename T>
    static DeleteResult Delete(std::optional<T>& value, bool fail) {
        if (fail) {
            return DeleteResult::kFailed;
        }
        if (!value) {
            return DeleteResult::kMissing;
        }
        value.reset();
        return DeleteResult::kDeleted;
    }
};

TEST(Autostart, TurningOnReplacesAnotherCopyAndClearsTheOffSwitch) {
    const std::u16string exe = u"C:\\P\\paromin.exe";
    FakeRegistry registry;
    registry.run = u"\"C:\\Elsewhere\\paromin.exe\" /tray";
    registry.approval = std::vector<uint8_t>{3, 0, 0, 0};
    EXPECT_FALSE(IsAutostartEnabled(registry, exe));

    EXPECT_TRUE(SetAutostart(registry, exe, true));
    EXPECT_EQ(registry.run, u"\"C:\\P\\paromin.exe\" /tray");
    EXPECT_FALSE(registry.approval.has_value());
    EXPECT_TRUE(IsAutostartEnabled(registry, exe));

    EXPECT_TRUE(SetAutostart(registry, exe, false));
    EXPECT_FALSE(registry.run.has_value());
    EXPECT_FALSE(IsAutostartEnabled(registry, exe));
    EXPECT_TRUE(SetAutostart(registry, exe, false));  // already off: nothing to delete is still success
}

TEST(Autostart, FailuresAreReportedAndTheStateReadBackTellsTheTruth) {
    const std::u16string exe = u"C:\\P\\paromin.exe";
    FakeRegistry registry;
    registry.failWrite = true;
    EXPECT_FALSE(SetAutostart(registry, exe, true));
    EXPECT_FALSE(IsAutostartEnabled(registry, exe));

    registry.failWrite = false;
    registry.approval = std::vector<uint8_t>{1};
    registry.failDeleteApproval = true;
    EXPECT_FALSE(SetAutostart(registry, exe, true));  // written, but the Task Manager's "off" stays
    EXPECT_FALSE(IsAutostartEnabled(registry, exe));

    registry.failDeleteApproval = false;
    ASSERT_TRUE(SetAutostart(registry, exe, true));
    registry.failDeleteRun = true;
    EXPECT_FALSE(SetAutostart(registry, exe, false));
    EXPECT_TRUE(IsAutostartEnabled(registry, exe));
    registry.failDeleteRun = false;
    registry.failDeleteApproval = true;  // its result is ignored when turning off
    EXPECT_TRUE(SetAutostart(registry, exe, false));
}

}  // namespace
}  // namespace prm::app
