#pragma once

#include <cstdint>

#include "security/crypto.h"

namespace prm::test {

// A fixed password-mode key state, so that the seed corpus can hold password containers the fuzzer opens (the
// wrap header only has to match, not unwrap).
inline security::KeyState FuzzKeyState() {
    security::KeyState state;
    state.mode = security::ProtectionMode::kPassword;
    for (size_t i = 0; i < security::kKeySize; ++i) {
        state.dataKey.Data()[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    state.wrapHeader.iterations = security::kMinIterations;
    state.wrapHeader.salt.fill(0x5A);
    state.wrapHeader.nonce.fill(0xA5);
    state.wrapHeader.wrappedKey.fill(0x3C);
    state.wrapHeader.tag.fill(0xC3);
    return state;
}

}  // namespace prm::test
