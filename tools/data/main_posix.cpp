#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "data/data_tool.h"
#include "data/secret_line.h"
#include "storage/file_system_posix.h"

namespace {

using prm::security::SecureString;

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

class PosixConsole final : public prm::tools::ToolConsole {
public:
    void Out(std::string_view utf8) override { WriteAll(1, utf8); }

    void Err(std::u16string_view line) override {
        std::string text = prm::base::Utf16ToUtf8(line);
        text += '\n';
        WriteAll(2, text);
    }

    bool Interactive() const override { return ::isatty(0) == 1; }

    bool ReadSecretLine(std::u16string_view prompt, SecureString& line) override {
        const bool terminal = Interactive();
        termios saved{};
        bool echoOff = false;
        if (terminal) {
            WriteAll(2, prm::base::Utf16ToUtf8(prompt));
            if (::tcgetattr(0, &saved) == 0) {
                termios silent = saved;
                silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
                echoOff = ::tcsetattr(0, TCSAFLUSH, &silent) == 0;
            }
        }
        prm::tools::SecretLineReader reader;
        char c = 0;
        while (::read(0, &c, 1) == 1 && reader.Add(c)) {
        }
        c = 0;
        if (echoOff) {
            (void)::tcsetattr(0, TCSAFLUSH, &saved);
        }
        if (terminal) {
            WriteAll(2, "\n");
        }
        return reader.Finish(line);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) {
        std::u16string arg;
        if (!prm::base::Utf8ToUtf16(std::string_view(argv[i]), arg)) {
            arg.clear();  // not UTF-8: left empty, so the command is refused as usage
        }
        args.push_back(std::move(arg));
    }
    prm::storage::PosixFileSystem files;
    PosixConsole console;
    return prm::tools::RunDataTool(args, files, console);
}
