#pragma once

// The few UI Automation client interfaces the worker uses. MinGW's headers declare none of them, so they are
// declared here from their documented interface IDs and method order. A method the worker never calls keeps its
// slot as an unused placeholder: only the order of the table matters to the caller.

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <string>
#include <utility>

namespace prm::expander::uia {

inline constexpr CLSID kClsidAutomation8 = {0xe22ad333,
                                            0xb25f,
                                            0x460c,
                                            {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
inline constexpr CLSID kClsidAutomation = {0xff48dba4,
                                           0x60ef,
                                           0x4201,
                                           {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
inline constexpr IID kIidAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
inline constexpr IID kIidAutomation2 = {0x34723aff, 0x0c9d, 0x49d0, {0x98, 0x96, 0x7a, 0xb5, 0x2d, 0xf8, 0xcd, 0x8a}};
inline constexpr IID kIidTextPattern = {0x32eba289, 0x3583, 0x42c9, {0x9c, 0x59, 0x3b, 0x6d, 0x9a, 0x1e, 0x9b, 0x6a}};
inline constexpr IID kIidTextPattern2 = {0x506a921a, 0xfcc9, 0x409f, {0xb2, 0x3b, 0x37, 0xeb, 0x74, 0x10, 0x68, 0x72}};

inline constexpr int kTextPatternId = 10014;
inline constexpr int kTextPattern2Id = 10024;

inline constexpr int kProcessIdProperty = 30002;
inline constexpr int kControlTypeProperty = 30003;
inline constexpr int kIsEnabledProperty = 30010;
inline constexpr int kIsPasswordProperty = 30019;
inline constexpr int kIsTextPatternAvailableProperty = 30040;
inline constexpr int kIsValuePatternAvailableProperty = 30043;
inline constexpr int kValueIsReadOnlyProperty = 30046;
inline constexpr int kAriaPropertiesProperty = 30102;

inline constexpr int kUnitCharacter = 0;
inline constexpr int kEndpointStart = 0;
inline constexpr int kEndpointEnd = 1;

// Owns one reference to a COM interface.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ~ComRef() { Reset(); }

    void Reset() {
        if (pointer_ != nullptr) {
            pointer_->Release();
            pointer_ = nullptr;
        }
    }
    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    T** Out() {
        Reset();
        return &pointer_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

private:
    T* pointer_ = nullptr;
};

// A VARIANT cleared when it goes out of scope.
struct Variant {
    VARIANT value;
    Variant() { ::VariantInit(&value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { ::VariantClear(&value); }
};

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

// Placeholder for a slot the worker never calls.
using Unused = HRESULT(STDMETHODCALLTYPE*)();

struct TextRange : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Clone(TextRange** clone) = 0;
    virtual HRESULT STDMETHODCALLTYPE Compare(TextRange* range, BOOL* same) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int endpoint,
                                                       TextRange* range,
                                                       int otherEndpoint,
                                                       int* order) = 0;
    virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAttribute() = 0;
    virtual HRESULT STDMETHODCALLTYPE FindText() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributeValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEnclosingElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE Move(int unit, int count, int* moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(int endpoint, int unit, int count, int* moved) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveEndpointByRange(int endpoint, TextRange* range, int otherEndpoint) = 0;
};

struct TextRangeArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, TextRange** element) = 0;
};

struct TextPattern : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RangeFromPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE RangeFromChild() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelection(TextRangeArray** ranges) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVisibleRanges() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DocumentRange(TextRange** range) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SupportedTextSelection() = 0;
};

struct TextPattern2 : TextPattern {
    virtual HRESULT STDMETHODCALLTYPE RangeFromAnnotation() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* isActive, TextRange** range) = 0;
};

struct Element : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** runtimeId) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, IUnknown* condition, Element** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, IUnknown* condition, struct ElementArray** found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int propertyId, VARIANT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int patternId, REFIID iid, void** pattern) = 0;
};

struct ElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, Element** element) = 0;
};

// IUIAutomationTreeWalker: only its first method is called.
struct TreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(Element* element, Element** parent) = 0;
};

inline constexpr int kTreeScopeDescendants = 4;
inline constexpr int kTreeScopeSubtree = 7;
inline constexpr int kNameProperty = 30005;
inline constexpr int kSelectionItemIsSelectedProperty = 30079;
inline constexpr int kDataItemControlType = 50029;
inline constexpr int kBoundingRectangleProperty = 30001;
inline constexpr int kAutomationIdProperty = 30011;
inline constexpr int kClassNameProperty = 30012;

// IUIAutomation: 55 methods after IUnknown's; the worker calls the sixth, the clock-wheel scan the fourth and the
// condition builders.
struct Automation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements() = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, Element** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(Element** element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(struct TreeWalker** walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFalseCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyCondition(int propertyId, VARIANT value, IUnknown** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreatePropertyConditionEx() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndCondition(IUnknown* first, IUnknown* second, IUnknown** condition) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromArray() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateAndConditionFromNativeArray() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateOrCondition(IUnknown* first, IUnknown* second, IUnknown** condition) = 0;
};

// IUIAutomation2 adds its time-outs after IUIAutomation's 55 methods. Only those are called through this table,
// so it is reached by slot number rather than by a 55-entry declaration.
inline constexpr int kAutomationMethods = 55;
inline constexpr int kPutConnectionTimeoutSlot = 3 + kAutomationMethods + 3;
inline constexpr int kPutTransactionTimeoutSlot = 3 + kAutomationMethods + 5;

}  // namespace prm::expander::uia
