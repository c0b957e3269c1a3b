#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "expander/engine_platform.h"

namespace prm::expander {

// The worker's UI Automation client, created on first use in the worker's multithreaded apartment and kept for
// its life. Where no automation class is registered (Wine), the probe finds nothing and nothing can be read.
FieldProbe UiaProbeFocused(uint32_t processId);
bool UiaReadFocusedCaret(uint32_t processId, size_t codePoints, CaretText& out);
// The runtime id of the process's focused element; empty when there is none.
std::vector<int32_t> UiaFocusedRuntimeId(uint32_t processId);
// One reading of the Excel cell being edited under `xlmain`; not ok where it cannot be read.
ExcelEditState UiaReadExcelEdit(HWND xlmain, size_t count, int detail);
// Releases the client; called by the worker before it leaves COM.
void UiaRelease();

}  // namespace prm::expander
