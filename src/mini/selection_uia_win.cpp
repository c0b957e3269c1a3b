#include <windows.h>

#include <optional>

#include "base/secure_wipe.h"
#include "expander/uia_client_win.h"
#include "mini/search_rules.h"
#include "mini/selection_readers_win.h"

namespace prm::mini {

namespace {

namespace uia = expander::uia;
using uia::ComRef;
using uia::SecretBstr;
using uia::Variant;

constexpr int kRangeTextLimit = 4096;
constexpr int kTreeScopeSubtree = 7;  // the element, its children and all their descendants
constexpr DWORD kAutomationTimeoutMs = 1500;

using PutTimeout = HRESULT(STDMETHODCALLTYPE*)(void* self, DWORD milliseconds);

// Created for each search on the user-interface thread; where no automation class is registered (Wine) there is
// none and every reader answers -1.
ComRef<uia::Automation> CreateAutomation() {
    ComRef<uia::Automation> automation;
    for (const CLSID& clsid : {uia::kClsidAutomation8, uia::kClsidAutomation}) {
        if (SUCCEEDED(
                ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uia::kIidAutomation, automation.OutVoid())) &&
            automation) {
            break;
        }
    }
    if (!automation) {
        return {};
    }
    // A hung provider then costs 1.5 s rather than the default 20.
    ComRef<IUnknown> newer;
    if (SUCCEEDED(automation->QueryInterface(uia::kIidAutomation2, newer.OutVoid())) && newer) {
        void** table = *reinterpret_cast<void***>(newer.Get());
        reinterpret_cast<PutTimeout>(table[uia::kPutConnectionTimeoutSlot])(newer.Get(), kAutomationTimeoutMs);
        reinterpret_cast<PutTimeout>(table[uia::kPutTransactionTimeoutSlot])(newer.Get(), kAutomationTimeoutMs);
    }
    return automation;
}

std::optional<int32_t> IntProperty(uia::Element* element, int property) {
    Variant answer;
    if (FAILED(element->GetCurrentPropertyValue(property, &answer.value)) || answer.value.vt != VT_I4) {
        return std::nullopt;
    }
    return answer.value.lVal;
}

bool BoolProperty(uia::Element* element, int property) {
    Variant answer;
    return SUCCEEDED(element->GetCurrentPropertyValue(property, &answer.value)) && answer.value.vt == VT_BOOL &&
           answer.value.boolVal != VARIANT_FALSE;
}

// The texts of the element's selection ranges, joined in order.
int ReadElementSelection(uia::Element* element, std::u16string& text) {
    ComRef<uia::TextPattern> pattern;
    if (FAILED(element->GetCurrentPatternAs(uia::kTextPatternId, uia::kIidTextPattern, pattern.OutVoid())) ||
        !pattern) {
        return -1;
    }
    ComRef<uia::TextRangeArray> ranges;
    int count = 0;
    if (FAILED(pattern->GetSelection(ranges.Out())) || !ranges || FAILED(ranges->get_Length(&count)) || count < 1) {
        return -1;
    }
    std::u16string joined;
    for (int i = 0; i < count; ++i) {
        ComRef<uia::TextRange> range;
        SecretBstr part;
        if (FAILED(ranges->GetElement(i, range.Out())) || !range ||
            FAILED(range->GetText(kRangeTextLimit, &part.text)) || part.text == nullptr) {
            continue;
        }
        // Grown here, so the buffer is sized for the whole before any text goes in: a reallocation would leave
        // an unwiped copy behind.
        std::u16string grown;
        grown.reserve(joined.size() + ::SysStringLen(part.text));
        grown.append(joined).append(reinterpret_cast<const char16_t*>(part.text), ::SysStringLen(part.text));
        base::WipeString(joined);
        joined = std::move(grown);
    }
    if (TrimSelection(joined).empty()) {
        base::WipeString(joined);
        return 0;
    }
    text = std::move(joined);
    return 1;
}

}  // namespace

int ReadFromConsole(HWND console, std::u16string& text) {
    if (::IsHungAppWindow(console)) {
        return -1;
    }
    ComRef<uia::Automation> automation = CreateAutomation();
    ComRef<uia::Element> window;
    if (!automation || FAILED(automation->ElementFromHandle(console, window.Out())) || !window) {
        return -1;
    }
    Variant yes;
    yes.value.vt = VT_BOOL;
    yes.value.boolVal = VARIANT_TRUE;
    ComRef<IUnknown> condition;
    ComRef<uia::Element> found;
    if (FAILED(automation->CreatePropertyCondition(uia::kIsTextPatternAvailableProperty, yes.value, condition.Out())) ||
        !condition || FAILED(window->FindFirst(kTreeScopeSubtree, condition.Get(), found.Out())) || !found) {
        return -1;
    }
    return ReadElementSelection(found.Get(), text);
}

int ReadFromFocusedElement(uint32_t processId, std::u16string& text) {
    ComRef<uia::Automation> automation = CreateAutomation();
    ComRef<uia::Element> element;
    if (!automation || FAILED(automation->GetFocusedElement(element.Out())) || !element) {
        return -1;
    }
    const std::optional<int32_t> owner = IntProperty(element.Get(), uia::kProcessIdProperty);
    if (!owner || static_cast<uint32_t>(*owner) != processId) {
        return -1;
    }
    if (BoolProperty(element.Get(), uia::kIsPasswordProperty)) {
        return 0;
    }
    return ReadElementSelection(element.Get(), text);
}

}  // namespace prm::mini
