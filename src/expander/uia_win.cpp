#include "expander/uia_win.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "base/secure_wipe.h"
#include "expander/uia_client_win.h"
#include "expander/uia_field.h"

namespace prm::expander {

namespace {

using uia::ComRef;
using uia::SecretBstr;
using uia::Variant;

// Each worker thread has its own client, created on first use and released when the worker leaves COM: a worker
// that a stop left behind never shares one with the next run's worker. The holder is trivially destructible on
// purpose: a thread_local with a destructor makes the C++ runtime delete a thread key at exit, and with MinGW's
// threads that deletion can wait a minute on a lock left behind by the ended worker, so the program would linger
// after its windows have gone.
struct Client {
    uia::Automation* automation = nullptr;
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
                                             reinterpret_cast<void**>(&g_client.automation))) &&
                g_client.automation) {
                SetTimeouts(g_client.automation);
                break;
            }
        }
    }
    return g_client.automation;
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

namespace {

std::u16string WindowClass(HWND window) {
    wchar_t name[64] = {};
    const int length = window ? ::GetClassNameW(window, name, 64) : 0;
    return std::u16string(reinterpret_cast<const char16_t*>(name), static_cast<size_t>(std::max(length, 0)));
}

ComRef<IUnknown> StringCondition(uia::Automation* automation, int property, const wchar_t* value) {
    ComRef<IUnknown> condition;
    Variant variant;
    variant.value.vt = VT_BSTR;
    variant.value.bstrVal = ::SysAllocString(value);
    if (variant.value.bstrVal == nullptr ||
        FAILED(automation->CreatePropertyCondition(property, variant.value, condition.Out()))) {
        return {};
    }
    return condition;
}

ComRef<IUnknown> SelectedAnd(uia::Automation* automation, ComRef<IUnknown> first) {
    ComRef<IUnknown> selected;
    ComRef<IUnknown> both;
    Variant variant;
    variant.value.vt = VT_BOOL;
    variant.value.boolVal = VARIANT_TRUE;
    if (!first ||
        FAILED(automation->CreatePropertyCondition(uia::kSelectionItemIsSelectedProperty, variant.value,
                                                   selected.Out())) ||
        FAILED(automation->CreateAndCondition(first.Get(), selected.Get(), both.Out()))) {
        return {};
    }
    return both;
}

ComRef<uia::Element> FindFirstWith(uia::Element* root, int scope, IUnknown* condition) {
    ComRef<uia::Element> found;
    if (root == nullptr || condition == nullptr || FAILED(root->FindFirst(scope, condition, found.Out()))) {
        return {};
    }
    return found;
}

ComRef<uia::Element> FindByAutomationId(uia::Automation* automation, uia::Element* root, int scope, const wchar_t* id) {
    ComRef<IUnknown> condition = StringCondition(automation, uia::kAutomationIdProperty, id);
    return FindFirstWith(root, scope, condition.Get());
}

ComRef<uia::Element> ElementOf(uia::Automation* automation, HWND window) {
    ComRef<uia::Element> element;
    if (window == nullptr || FAILED(automation->ElementFromHandle(window, element.Out()))) {
        return {};
    }
    return element;
}

// The element's whole text and its caret: the first selection range.
struct TextView {
    ComRef<uia::TextRange> document;
    ComRef<uia::TextRange> selection;
};

bool ViewText(uia::Element* element, TextView& view) {
    ComRef<uia::TextPattern> pattern;
    ComRef<uia::TextRangeArray> ranges;
    int count = 0;
    return element != nullptr &&
           SUCCEEDED(element->GetCurrentPatternAs(uia::kTextPatternId, uia::kIidTextPattern, pattern.OutVoid())) &&
           pattern && SUCCEEDED(pattern->get_DocumentRange(view.document.Out())) && view.document &&
           SUCCEEDED(pattern->GetSelection(ranges.Out())) && ranges && SUCCEEDED(ranges->get_Length(&count)) &&
           count > 0 && SUCCEEDED(ranges->GetElement(0, view.selection.Out())) && view.selection;
}

bool RangeText(uia::TextRange* range, std::u16string& out) {
    SecretBstr text;
    if (range == nullptr || FAILED(range->GetText(-1, &text.text))) {
        return false;
    }
    base::WipeString(out);
    out = text.ToString();
    return true;
}

}  // namespace

ExcelEditState UiaReadExcelEdit(HWND xlmain, size_t count, int detail) {
    ExcelEditState state;
    uia::Automation* automation = Automation();
    if (xlmain == nullptr || automation == nullptr || WindowClass(xlmain) != u"XLMAIN") {
        return state;  // no automation (Wine): nothing can be read, so nothing is replaced
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(xlmain, nullptr), &thread)) {
        return state;
    }
    state.focus = static_cast<WindowId>(reinterpret_cast<uintptr_t>(thread.hwndFocus));
    const std::u16string focusClass = WindowClass(thread.hwndFocus);
    HWND desk = ::FindWindowExW(xlmain, nullptr, L"XLDESK", nullptr);
    ComRef<uia::Element> grid =
        ElementOf(automation, desk ? ::FindWindowExW(desk, nullptr, L"EXCEL7", nullptr) : nullptr);
    ComRef<uia::Element> cellEdit = FindByAutomationId(automation, grid.Get(), uia::kTreeScopeDescendants, L"CellEdit");
    ComRef<uia::Element> bar;
    if (focusClass != u"EXCEL6" || cellEdit) {
        ComRef<uia::Element> barWindow = ElementOf(automation, ::FindWindowExW(xlmain, nullptr, L"EXCEL<", nullptr));
        bar = FindByAutomationId(automation, barWindow.Get(), uia::kTreeScopeSubtree, L"FormulaBar");
    }
    uia::Element* chosen = bar ? bar.Get() : cellEdit.Get();
    TextView view;
    if (chosen == nullptr || !ViewText(chosen, view)) {
        return state;
    }
    int order = 0;
    if (FAILED(
            view.selection->CompareEndpoints(uia::kEndpointStart, view.selection.Get(), uia::kEndpointEnd, &order))) {
        return state;
    }
    state.hasSelection = order != 0;
    std::u16string text;
    std::u16string front;
    const base::WipeAtExit wiper{text, front};
    if (!RangeText(view.document.Get(), text)) {
        return state;
    }
    state.textLength = text.size();
    state.formulaStart = !text.empty() && std::u16string_view(u"=+-@").find(text[0]) != std::u16string_view::npos;
    state.atStart = !text.empty() && text[0] == u'@';
    if (focusClass == u"EXCEL6" && cellEdit && bar) {
        // The editor in the cell and the formula bar must show the same text.
        TextView editorView;
        std::u16string editorText;
        state.mismatch = !ViewText(cellEdit.Get(), editorView) || !RangeText(editorView.document.Get(), editorText) ||
                         editorText != text;
        base::WipeString(editorText);
    }
    ComRef<uia::TextRange> before;
    if (FAILED(view.document->Clone(before.Out())) || !before ||
        FAILED(before->MoveEndpointByRange(uia::kEndpointEnd, view.selection.Get(), uia::kEndpointStart)) ||
        !RangeText(before.Get(), front)) {
        return state;
    }
    state.beforeLength = front.size();
    state.before = front.substr(front.size() - std::min(count, front.size()));
    state.ok = state.textLength >= state.beforeLength && !state.mismatch;
    if (state.ok && !state.hasSelection && state.textLength > state.beforeLength) {
        ComRef<uia::TextRange> behind;
        int moved = 0;
        std::u16string next;
        if (SUCCEEDED(view.selection->Clone(behind.Out())) && behind &&
            SUCCEEDED(behind->MoveEndpointByUnit(uia::kEndpointEnd, uia::kUnitCharacter, 1, &moved)) && moved == 1 &&
            RangeText(behind.Get(), next) && !next.empty()) {
            state.after = next[0];
        }
        base::WipeString(next);
    }
    if (detail == 0 || !state.ok || !grid) {
        return state;
    }
    if (detail >= 2) {
        state.gridName = StringProperty(grid.Get(), uia::kNameProperty);
        ComRef<uia::Element> top = ElementOf(automation, xlmain);
        ComRef<uia::Element> tab = FindFirstWith(
            top.Get(), uia::kTreeScopeDescendants,
            SelectedAnd(automation, StringCondition(automation, uia::kAutomationIdProperty, L"SheetTab")).Get());
        state.sheetName = tab ? StringProperty(tab.Get(), uia::kNameProperty) : std::u16string();
    }
    if (cellEdit) {
        ComRef<uia::TreeWalker> walker;
        ComRef<uia::Element> parent;
        if (SUCCEEDED(automation->get_RawViewWalker(walker.Out())) && walker &&
            SUCCEEDED(walker->GetParentElement(cellEdit.Get(), parent.Out())) && parent) {
            state.cellId = StringProperty(parent.Get(), uia::kAutomationIdProperty);
        }
    } else {
        Variant type;
        type.value.vt = VT_I4;
        type.value.lVal = uia::kDataItemControlType;
        ComRef<IUnknown> isDataItem;
        if (SUCCEEDED(automation->CreatePropertyCondition(uia::kControlTypeProperty, type.value, isDataItem.Out()))) {
            ComRef<uia::Element> cell = FindFirstWith(grid.Get(), uia::kTreeScopeDescendants,
                                                      SelectedAnd(automation, std::move(isDataItem)).Get());
            const std::u16string id = cell ? StringProperty(cell.Get(), uia::kAutomationIdProperty) : u"";
            state.cellId = id.empty() ? std::u16string() : u"bar:" + id;
        }
    }
    return state;
}

void UiaRelease() {
    if (g_client.automation != nullptr) {
        g_client.automation->Release();
        g_client.automation = nullptr;
    }
    g_client.attempted = false;
}

}  // namespace prm::expander
