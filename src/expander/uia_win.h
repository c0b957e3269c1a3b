#pragma once

#include <cstdint>

#include "expander/engine_platform.h"

namespace prm::expander {

// The worker's UI Automation client, created on first use in the worker's multithreaded apartment and kept for
// its life. Where no automation class is registered (Wine), the probe finds nothing and nothing can be read.
FieldProbe UiaProbeFocused(uint32_t processId);
bool UiaReadFocusedCaret(uint32_t processId, size_t codePoints, CaretText& out);
// Releases the client; called by the worker before it leaves COM.
void UiaRelease();

}  // namespace prm::expander
