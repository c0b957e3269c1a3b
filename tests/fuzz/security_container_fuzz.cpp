#include <cstddef>
#include <cstdint>
#include <span>

#include "security/container.h"
#include "security/fuzz_keys.h"

using namespace prm::security;

namespace {

// Holds the fixed key as unlocked, and the same key staged, so both key paths of an open are reached.
class FuzzVault : public VaultView {
public:
    FuzzVault() : state_(prm::test::FuzzKeyState()) {}
    bool SwitchPending() const override { return false; }
    bool IsLocked() const override { return false; }
    KeyState CurrentKeyState() const override { return state_; }
    bool UnlockedKeyFor(const WrapHeader& header, SecretKey& dataKey) const override {
        if (header != state_.wrapHeader) {
            return false;
        }
        dataKey = state_.dataKey;
        return true;
    }
    const KeyState* StagedKeyState() const override { return &state_; }

private:
    KeyState state_;
};

}  // namespace

// Any bytes as a data file: never crashes or over-reads; only 0, 2 and 4 come back; a refused file leaves no
// payload; an opened one seals and opens again to the same payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzVault vault;
    const std::span<const uint8_t> bytes(data, size);
    ContainerHeader header;
    if (ParseContainerHeader(bytes, header) &&
        header.payloadOffset + 32 + uint64_t{header.ciphertextLength} != bytes.size()) {
        __builtin_trap();
    }
    for (FileKind kind : {FileKind::kPalette, FileKind::kSnippets}) {
        for (const VaultView* view : {static_cast<const VaultView*>(&vault), static_cast<const VaultView*>(nullptr)}) {
            SecureBytes payload;
            const LoadStatus status = OpenContainer(bytes, kind, nullptr, view, payload);
            if (status != LoadStatus::kOk) {
                if (!payload.Empty() || (status != LoadStatus::kDamaged && status != LoadStatus::kLocked)) {
                    __builtin_trap();
                }
                continue;
            }
            const KeyState state = header.mode == ProtectionMode::kPassword ? vault.CurrentKeyState() : KeyState{};
            std::vector<uint8_t> sealed;
            SecureBytes again;
            const auto check = bytes.subspan(header.checkOffset, header.checkLength);
            if (!BuildContainer(kind, state, check, payload.Span(), sealed) ||
                OpenContainer(sealed, kind, &state, nullptr, again) != LoadStatus::kOk ||
                !std::equal(again.Span().begin(), again.Span().end(), payload.Span().begin(), payload.Span().end())) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
