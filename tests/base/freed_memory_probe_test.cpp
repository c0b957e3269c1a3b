#include "base/freed_memory_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "base/secure_wipe.h"
#include "base/utf8.h"

namespace prm::base {
namespace {

TEST(FreedMemoryProbeTest, FindsTextFreedUnwipedAndNothingWhenWiped) {
    {
        prm::test::ArmedProbe probe("probe-self-test-marker");
        auto* copy = new std::u16string(u"..probe-self-test-marker..");
        delete copy;
        EXPECT_TRUE(probe.Found()) << "the probe sees an unwiped copy";
    }
    {
        prm::test::ArmedProbe probe("probe-self-test-marker");
        auto* copy = new std::u16string(u"..probe-self-test-marker..");
        WipeString(*copy);
        delete copy;
        EXPECT_FALSE(probe.Found());
    }
}

// Reached from the data tool's password reader and from every string of an imported JSON file: an invalid
// sequence at the end of a password or a snippet body must not leave the text converted so far behind.
TEST(FreedMemoryProbeTest, Utf8ToUtf16LeavesNoCopyOfItsInputOrOfTheOldOutput) {
    const std::string marker = "pw-Marker-7Qx9";
    struct Row {
        const char* name;
        std::string input;
        bool converts;
    };
    const Row rows[] = {
        {"valid", marker + " and a body", true},
        {"one stray final byte", marker + "\xC3", false},
        {"a truncated three-byte sequence", marker + "\xEA\xB0", false},
        {"an overlong form in the middle", marker + "\xC0\xAF" + marker, false},
        {"a surrogate code point", marker + "\xED\xA0\x80", false},
        {"a stray byte before a long body", "\xEA\xB0\x80" + marker + "\xFF" + std::string(500, 'x'), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool earlierSecret : {false, true}) {
            SCOPED_TRACE(earlierSecret ? "over an earlier secret" : "into an empty string");
            std::u16string out;
            if (earlierSecret) {
                out = u"earlier pw-Marker-7Qx9 text";
            }
            prm::test::ArmedProbe probe(marker);
            EXPECT_EQ(Utf8ToUtf16(row.input, out), row.converts);
            WipeString(out);
            EXPECT_FALSE(probe.Found());
        }
    }
}

}  // namespace
}  // namespace prm::base
