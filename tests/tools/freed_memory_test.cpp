#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/freed_memory_probe.h"
#include "data/data_json.h"
#include "data/json.h"
#include "data/secret_line.h"

// The data tool's two ways in for private text, a password on standard input and a snippets file, leave no
// copy of it in freed memory, whether the text is valid or ends in a stray byte.
namespace prm::tools {
namespace {

const std::string kMarker = "pw-Marker-7Qx9";

TEST(ToolFreedMemoryTest, APasswordLineLeavesNoCopy) {
    for (const std::string& line : {kMarker + "\n", kMarker + "\xC3\n", kMarker + "\xEA\xB0\r\n"}) {
        SCOPED_TRACE(line.size());
        prm::test::ArmedProbe probe(kMarker);
        {
            SecretLineReader reader;
            for (const char byte : line) {
                (void)reader.Add(byte);
            }
            security::SecureString password;
            (void)reader.Finish(password);
        }
        EXPECT_FALSE(probe.Found());
    }
}

TEST(ToolFreedMemoryTest, AnImportedBodyLeavesNoCopy) {
    for (const std::string& body : {kMarker + " body", kMarker + " body\xC3"}) {
        SCOPED_TRACE(body.size());
        const std::string text = R"({"snippets": [{"abbreviation": "sig", "body": ")" + body + R"("}]})";
        prm::test::ArmedProbe probe(kMarker);
        {
            JsonValue document;
            std::u16string error;
            std::vector<expander::Snippet> list;
            if (ParseJson(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), document, error)) {
                EXPECT_TRUE(SnippetsFromJson(document, list, error));
            }
        }
        EXPECT_FALSE(probe.Found());
    }
}

}  // namespace
}  // namespace prm::tools
