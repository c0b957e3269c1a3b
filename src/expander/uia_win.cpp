#include "expander/uia_win.h"

#include <windows.h>

#include <optional>
#include <utility>

#include "expander/uia_client_win.h"
#include "expander/uia_field.h"

namespace prm::expander {

namespace {

using uia::ComRef;
using uia::Variant;

// A BSTR that may hold the user's text: wiped before it is freed.
struct SecretBstr {
    BSTR text = nullptr;
    SecretBstr() = default;
    SecretBstr(const SecretBstr&) = delete;
    SecretBstr& operator=(const SecretBstr&) = delete;
    ~SecretBstr() {
        if (text != nullptr) {
            ::SecureZeroMemory(text, ::SysStringByteLen(text));
            ::SysFreeString(text);
        }
    }
    std::u16string ToString() const {
        if (text == nullptr) {
            return {};
        }
        return std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
    }
};

// Each worker thread has its own client, created on first use and released when the worker leaves COM: a worker
// that a stop left behind never shares one with the next run's worker.
struct Client {
    ComRef<uia::Automation> automation;
    bool attempted = false;
};
thread_local Client g_client;

using PutTimeout = HRESULT(STDMETHODCALLTYPE*)(void* self, DWORD milliseconds);

// Bounds the time one query may take when the newer interface is there; a hung provider then costs 1.5 s, not 20.
void SetTimeouts(uia::Automation* automation) {
    ComRef<IUnknown> newer;
    if (FAILED(automation->QueryInterface(uia::kIidAutomation2, newer.OutVoid())) || !newer) {
        return;
    }
    void** table = *reinterpret_cast<void***>(newer.Get());
    constexpr DWORD kTimeoutMs = 1500;
    reinterpret_cast<PutTimeout>(table[uia::kPutConnectionTimeoutSlot])(newer.Get(), kTimeoutMs);
    reinterpret_cast<PutTimeout>(table[uia::kPutTransactionTimeoutSlot])(newer.Get(), kTimeoutMs);
}

uia::Automation* Automation() {
    if (!g_client.attempted) {
        g_client.attempted = true;
        for (const CLSID& clsid : {uia::kClsidAutomation8, uia::kClsidAutomation}) {
            if (SUCCEEDED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uia::kIidAutomation,
                                             g_client.automation.OutVoid())) &&
                g_client.automation) {
                SetTimeouts(g_client.automation.Get());
                break;
            }
        }
    }
    return g_client.automation.Get();
}

std::optional<int32_t> IntProperty(uia::Element* element, int property) {
    Variant answer;
    if (FAILED(element->GetCurrentPropertyValue(property, &answer.value)) || answer.value.vt != VT_I4) {
        return std::nullopt;
    }
    return answer.value.lVal;
}

std::optional<bool> BoolProperty(uia::Element* element, int property) {
    Variant answer;
    if (FAILED(element->GetCurrentPropertyValue(property, &answer.value)) || answer.value.vt != VT_BOOL) {
        return std::nullopt;
    }
    return answer.value.boolVal != VARIANT_FALSE;
}

std::u16string StringProperty(uia::Element* element, int property) {
    Variant answer;
    if (FAILED(element->GetCurrentPropertyValue(property, &answer.value)) || answer.value.vt != VT_BSTR ||
        answer.value.bstrVal == nullptr) {
        return {};
    }
    return std::u16string(reinterpret_cast<const char16_t*>(answer.value.bstrVal),
                          ::SysStringLen(answer.value.bstrVal));
}

// The focused element, only when it belongs to the target process.
ComRef<uia::Element> FocusedElementOf(uint32_t processId) {
    ComRef<uia::Element> element;
    uia::Automation* automation = Automation();
    if (automation == nullptr || FAILED(automation->GetFocusedElement(element.Out())) || !element) {
        return {};
    }
    const std::optional<int32_t> owner = IntProperty(element.Get(), uia::kProcessIdProperty);
    if (!owner || static_cast<uint32_t>(*owner) != processId) {
        return {};
    }
    return element;
}

// The caret as an empty range: the second text pattern's caret range while the caret is active, else the first
// range of the selection.
ComRef<uia::TextRange> CaretRange(uia::Element* element) {
    ComRef<uia::TextRange> range;
    ComRef<uia::TextPattern2> second;
    if (SUCCEEDED(element->GetCurrentPatternAs(uia::kTextPattern2Id, uia::kIidTextPattern2, second.OutVoid())) &&
        second) {
        BOOL active = FALSE;
        if (SUCCEEDED(second->GetCaretRange(&active, range.Out())) && active && range) {
            return range;
        }
        range.Reset();
    }
    ComRef<uia::TextPattern> first;
    ComRef<uia::TextRangeArray> selection;
    int count = 0;
    if (FAILED(element->GetCurrentPatternAs(uia::kTextPatternId, uia::kIidTextPattern, first.OutVoid())) || !first ||
        FAILED(first->GetSelection(selection.Out())) || !selection || FAILED(selection->get_Length(&count)) ||
        count < 1 || FAILED(selection->GetElement(0, range.Out()))) {
        return {};
    }
    return range;
}

}  // namespace

FieldProbe UiaProbeFocused(uint32_t processId) {
    ComRef<uia::Element> element = FocusedElementOf(processId);
    if (!element) {
        return {};
    }
    UiaFieldFacts facts;
    facts.isPassword = BoolProperty(element.Get(), uia::kIsPasswordProperty).value_or(false);
    facts.controlType = IntProperty(element.Get(), uia::kControlTypeProperty).value_or(0);
    facts.ariaProperties = StringProperty(element.Get(), uia::kAriaPropertiesProperty);
    facts.textPatternAvailable = BoolProperty(element.Get(), uia::kIsTextPatternAvailableProperty).value_or(false);
    facts.valuePatternAvailable = BoolProperty(element.Get(), uia::kIsValuePatternAvailableProperty).value_or(false);
    if (facts.valuePatternAvailable) {
        facts.valueIsReadOnly = BoolProperty(element.Get(), uia::kValueIsReadOnlyProperty).value_or(false);
    }
    facts.enabled = BoolProperty(element.Get(), uia::kIsEnabledProperty);
    return DescribeFocusedField(facts);
}

bool UiaReadFocusedCaret(uint32_t processId, size_t codePoints, CaretText& out) {
    ComRef<uia::Element> element = FocusedElementOf(processId);
    if (!element) {
        return false;
    }
    ComRef<uia::TextRange> caret = CaretRange(element.Get());
    int order = 1;
    if (!caret || FAILED(caret->CompareEndpoints(uia::kEndpointStart, caret.Get(), uia::kEndpointEnd, &order)) ||
        order != 0) {
        return false;
    }
    ComRef<uia::TextRange> behind;
    int moved = 0;
    if (SUCCEEDED(caret->Clone(behind.Out())) && behind &&
        SUCCEEDED(behind->MoveEndpointByUnit(uia::kEndpointEnd, uia::kUnitCharacter, 1, &moved)) && moved == 1) {
        SecretBstr text;
        if (SUCCEEDED(behind->GetText(2, &text.text)) && text.text != nullptr && ::SysStringLen(text.text) > 0) {
            out.after = static_cast<char16_t>(text.text[0]);
        }
    }
    ComRef<uia::TextRange> front;
    if (FAILED(caret->Clone(front.Out())) || !front ||
        FAILED(front->MoveEndpointByUnit(uia::kEndpointStart, uia::kUnitCharacter, -static_cast<int>(codePoints),
                                         &moved))) {
        return false;
    }
    SecretBstr text;
    if (FAILED(front->GetText(-1, &text.text))) {
        return false;
    }
    base::WipeString(out.before);
    out.before = text.ToString();
    return true;
}

std::vector<int32_t> UiaFocusedRuntimeId(uint32_t processId) {
    std::vector<int32_t> id;
    ComRef<uia::Element> element = FocusedElementOf(processId);
    SAFEARRAY* array = nullptr;
    if (!element || FAILED(element->GetRuntimeId(&array)) || array == nullptr) {
        return id;
    }
    LONG lower = 0;
    LONG upper = -1;
    if (::SafeArrayGetDim(array) == 1 && SUCCEEDED(::SafeArrayGetLBound(array, 1, &lower)) &&
        SUCCEEDED(::SafeArrayGetUBound(array, 1, &upper))) {
        for (LONG i = lower; i <= upper; ++i) {
            int32_t value = 0;
            if (FAILED(::SafeArrayGetElement(array, &i, &value))) {
                id.clear();
                break;
            }
            id.push_back(value);
        }
    }
    ::SafeArrayDestroy(array);
    return id;
}

ExcelEditState UiaReadExcelEdit(HWND xlmain, size_t count, int detail) {
    (void)count;
    (void)detail;
    ExcelEditState state;
    if (xlmain == nullptr || Automation() == nullptr) {
        return state;  // no automation (Wine): nothing can be read, so nothing is replaced
    }
    return state;
}

void UiaRelease() {
    g_client.automation.Reset();
    g_client.attempted = false;
}

}  // namespace prm::expander
