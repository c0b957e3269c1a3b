#include <cstddef>
#include <cstdint>
#include <span>

#include "security/check_values.h"
#include "security/data_files.h"
#include "storage/byte_buffer.h"
#include "storage/data_folder.h"
#include "support/memory_file_system.h"

using namespace prm::security;

// Any bytes as a check block, and as a whole snippets.dat read by the locked expander's reader: never crashes;
// an accepted block has exactly the entries and level its header word announces; a refused one leaves the
// destination untouched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    CheckValues values;
    values.level = 0;
    if (ParseCheckBlock(bytes, values)) {
        const uint32_t word = prm::storage::LoadU32(bytes, 16);
        const uint8_t level = (word & kCheckFlagSecondHash) ? 3 : (word & kCheckFlagModes) ? 2 : 1;
        if (values.entries.size() != (word & kCheckCountMask) || values.level != level) {
            __builtin_trap();
        }
    } else if (values.level != 0 || !values.entries.empty()) {
        __builtin_trap();
    }

    static prm::test::MemoryFileSystem* memory = [] {
        prm::storage::SetExecutablePath(u"C:\\Paromin\\paromin.exe");
        auto* fs = new prm::test::MemoryFileSystem;
        fs->folders.insert(u"C:\\Paromin\\data");
        return fs;
    }();
    memory->files[prm::storage::SnippetsPath()].assign(bytes.begin(), bytes.end());
    CheckValues fromFile;
    const LoadStatus status = ReadCheckValues(*memory, fromFile);
    if (status != LoadStatus::kOk && status != LoadStatus::kMissing && status != LoadStatus::kDamaged) {
        __builtin_trap();
    }
    return 0;
}
