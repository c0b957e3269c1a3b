#include "expander/fake_system.h"

#include <algorithm>
#include <new>

#include "base/utf8.h"
#include "expander/field_classes.h"
#include "expander/scintilla_messages.h"

namespace prm::expander::testing {

namespace {

constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkOemComma = 0xBC;
constexpr uint32_t kVkOemPeriod = 0xBE;

bool IsShift(uint32_t vk) {
    return vk == kVkShift || vk == kVkLShift || vk == kVkRShift;
}
bool IsControl(uint32_t vk) {
    return vk == kVkControl || vk == kVkLControl || vk == kVkRControl;
}
bool IsAlt(uint32_t vk) {
    return vk == kVkMenu || vk == kVkLMenu || vk == kVkRMenu;
}

// Carries out the messages that reached the application after their senders gave up.
void RunLateMessages(FakeField& field) {
    auto messages = std::move(field.lateMessages);
    field.lateMessages.clear();
    for (auto& message : messages) {
        message(field);
    }
}

void Select(FakeField& field, size_t start, size_t end) {
    field.caret = end;
    field.anchor.reset();
    if (start != end) {
        field.anchor = start;
    }
}

// Typing and EM_REPLACESEL both replace the selection.
void ReplaceSelection(FakeField& field, std::u16string_view text) {
    size_t start = field.caret;
    if (field.anchor) {
        start = std::min(*field.anchor, field.caret);
        field.text.erase(start, std::max(*field.anchor, field.caret) - start);
        field.anchor.reset();
    }
    field.text.insert(start, text);
    field.caret = start + text.size();
}

void SetModifier(bool* state, uint32_t vk, bool down) {
    state[vk & 0xFF] = down;
    if (IsShift(vk)) {
        state[kVkShift] = state[kVkLShift] || state[kVkRShift];
    } else if (IsControl(vk)) {
        state[kVkControl] = state[kVkLControl] || state[kVkRControl];
    } else if (IsAlt(vk)) {
        state[kVkMenu] = state[kVkLMenu] || state[kVkRMenu];
    }
}

}  // namespace

FakeSystem::FakeSystem() {
    shared_.tag.value = 0x5A17C0DE;
    monitor_ = std::make_unique<Monitor>(*this, shared_);
    engine_ = std::make_unique<Engine>(*this, shared_);
}

FakeSystem::~FakeSystem() = default;

FakeField& FakeSystem::AddField(WindowId id, std::u16string className, uint32_t style) {
    FakeField& field = fields_[id];
    field.id = id;
    field.topLevel = id + 0x1000;
    field.className = std::move(className);
    field.style = style;
    field.threadId = static_cast<uint32_t>(id) + 10;
    field.processId = static_cast<uint32_t>(id) + 20;
    return field;
}

void FakeSystem::Focus(WindowId field) {
    focus_ = field;
    foreground_ = field == 0 ? 0 : (field == kOwnWindow ? kOwnWindow : fields_.at(field).topLevel);
}

void FakeSystem::InstallSnippets(std::vector<Snippet> snippets, RuleOptions options) {
    monitor_->OnRuleSet(BuildRuleSet(snippets, options));
}

FakeField* FakeSystem::FocusedField() {
    auto found = fields_.find(focus_);
    return found == fields_.end() ? nullptr : &found->second;
}

void FakeSystem::Press(uint32_t vk, bool up) {
    SetModifier(physical_, vk, !up);
    Hook(KeyEvent{vk, vk + 0x100, up ? kHookUp : 0u, 0});
    Pump();
}

void FakeSystem::ReleaseUnseen(uint32_t vk) {
    SetModifier(physical_, vk, false);
    SetModifier(logical_, vk, false);
}

void FakeSystem::Tap(uint32_t vk) {
    Press(vk, false);
    Press(vk, true);
}

void FakeSystem::TapWith(uint32_t modifierVk, uint32_t vk) {
    Press(modifierVk, false);
    Tap(vk);
    Press(modifierVk, true);
}

void FakeSystem::Type(std::u16string_view text) {
    for (const char16_t unit : text) {
        if (unit >= u'a' && unit <= u'z') {
            Tap(unit - u'a' + 'A');
        } else if (unit >= u'A' && unit <= u'Z') {
            TapWith(kVkLShift, unit);
        } else if ((unit >= u'0' && unit <= u'9') || unit == u' ') {
            Tap(unit);
        } else if (unit == u'.') {
            Tap(kVkOemPeriod);
        } else if (unit == u',') {
            Tap(kVkOemComma);
        } else if (unit == u'\n') {
            Tap(kVkReturn);
        } else if (unit == u'\b') {
            Tap(kVkBack);
        }
    }
}

void FakeSystem::TypeUnicode(std::u16string_view text) {
    // A helper's SendInput: injected, but without this run's tag.
    for (const char16_t unit : text) {
        Hook(KeyEvent{kVkPacket, unit, kHookInjected, 0});
        Pump();
        Hook(KeyEvent{kVkPacket, unit, kHookInjected | kHookUp, 0});
        Pump();
    }
}

void FakeSystem::Click() {
    monitor_->OnMouseButtonDown();
}

void FakeSystem::Hook(const KeyEvent& event) {
    ++inHook_;
    const bool swallowed = monitor_->OnKey(event);
    --inHook_;
    if (!swallowed) {
        DeliverToApplication(event);
    }
}

void FakeSystem::Pump() {
    if (pumping_) {
        return;
    }
    pumping_ = true;
    while ((!slowInput && !pendingInput_.empty()) || !doneMessages_.empty()) {
        if (!slowInput && !pendingInput_.empty()) {
            const KeyEvent event = pendingInput_.front();
            pendingInput_.pop_front();
            Hook(event);
        } else {
            const uint16_t seq = doneMessages_.front();
            doneMessages_.pop_front();
            monitor_->OnRequestDone(seq);
        }
    }
    pumping_ = false;
}

void FakeSystem::RunWorker() {
    Pump();
    while (!queue_.empty()) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        engine_->Process(request);
        Pump();
    }
}

void FakeSystem::DeliverInput(size_t count) {
    for (size_t i = 0; i < count && !pendingInput_.empty(); ++i) {
        const KeyEvent event = pendingInput_.front();
        pendingInput_.pop_front();
        Hook(event);
    }
}

void FakeSystem::Advance(uint64_t ms) {
    while (ms > 0) {
        const uint64_t step = std::min<uint64_t>(ms, 500);
        now += step;
        ms -= step;
        if (timerRunning) {
            monitor_->OnHoldTimer();
            Pump();
        }
    }
}

size_t FakeSystem::SendInput(std::span<const InputEvent> inputs) {
    if (deferInHook && inHook_ > 0) {
        deferred_.emplace_back(inputs.begin(), inputs.end());
        return inputs.size();
    }
    sent.emplace_back(inputs.begin(), inputs.end());
    const size_t count = std::min(inputs.size(), sendLimit);
    for (size_t i = 0; i < count; ++i) {
        const InputEvent& input = inputs[i];
        KeyEvent event;
        event.vk = input.unicode ? kVkPacket : input.vk;
        event.scan = input.scan;
        event.flags = kHookInjected | (input.up ? kHookUp : 0u) | (input.extended ? kHookExtended : 0u);
        event.extra = input.extra;
        pendingInput_.push_back(event);
    }
    Pump();
    return count;
}

std::vector<uint16_t> FakeSystem::FlushDeferredSends() {
    std::vector<uint16_t> refused;
    std::vector<std::vector<InputEvent>> batches;
    batches.swap(deferred_);
    for (const std::vector<InputEvent>& batch : batches) {
        if (SendInput(batch) < batch.size() && InputTag::KindOf(batch.back().extra) == TagKind::kReplayEnd) {
            refused.push_back(InputTag::SequenceOf(batch.back().extra));
        }
    }
    return refused;
}

void FakeSystem::DeliverToApplication(const KeyEvent& event) {
    if (event.vk == kVkCapital) {
        if (!event.Up() && !logical_[kVkCapital]) {
            capsLock = !capsLock;
        }
        logical_[kVkCapital] = !event.Up();
        return;
    }
    if (IsShift(event.vk) || IsControl(event.vk) || IsAlt(event.vk)) {
        SetModifier(logical_, event.vk, !event.Up());
        return;
    }
    FakeField* field = FocusedField();
    if (event.Up() || !field) {
        return;
    }
    RunLateMessages(*field);
    ++field->typedKeys;
    if (!field->acceptsKeys) {
        return;
    }
    if (event.vk == kVkPacket) {
        const char16_t unit = static_cast<char16_t>(event.scan);
        InsertIntoField(*field, std::u16string_view(&unit, 1));
        return;
    }
    if (event.vk == kVkBack) {
        if (field->anchor) {
            ReplaceSelection(*field, {});
        } else if (field->caret > 0) {
            size_t remove = 1;
            if (field->caret >= 2 && field->text[field->caret - 2] == u'\r' && field->text[field->caret - 1] == u'\n') {
                remove = 2;
            }
            field->text.erase(field->caret - remove, remove);
            field->caret -= remove;
        }
        return;
    }
    if (event.vk == kVkReturn) {
        if (IsRichEdit(field->className)) {
            InsertIntoField(*field, u"\r");
        } else if (!IsEditLike(field->className) || (field->style & kStyleMultiline) != 0) {
            InsertIntoField(*field, u"\r\n");
        }
        return;
    }
    if (logical_[kVkControl] && !logical_[kVkMenu]) {
        return;  // a shortcut, not text
    }
    Modifiers modifiers;
    modifiers.shift = logical_[kVkShift];
    std::u16string produced;
    if (Translate(event.vk, event.scan, modifiers, capsLock, field->threadId, produced) > 0 && produced[0] >= 0x20) {
        InsertIntoField(*field, produced);
    }
}

void FakeSystem::InsertIntoField(FakeField& field, std::u16string_view text) {
    ReplaceSelection(field, text);
}

KeyTarget FakeSystem::ForegroundTarget() {
    KeyTarget target;
    if (foreground_ == 0) {
        return target;
    }
    target.foreground = foreground_;
    target.focus = focus_ != 0 ? focus_ : foreground_;
    if (const FakeField* field = FocusedField()) {
        target.threadId = field->threadId;
        target.processId = field->processId;
    }
    return target;
}

WindowId FakeSystem::FocusOfThread(uint32_t threadId) {
    const FakeField* field = FocusedField();
    return field && field->threadId == threadId ? focus_ : 0;
}

bool FakeSystem::SameField(WindowId earlier, WindowId later) {
    if (earlier == later) {
        return true;
    }
    auto a = fields_.find(earlier);
    auto b = fields_.find(later);
    if (a == fields_.end() || b == fields_.end()) {
        return false;
    }
    return IsSameFieldMove(a->second.className, b->second.className, a->second.topLevel == b->second.topLevel,
                           a->second.threadId == b->second.threadId);
}

std::u16string FakeSystem::ClassName(WindowId window) {
    auto found = fields_.find(window);
    return found == fields_.end() ? std::u16string() : found->second.className;
}

std::u16string FakeSystem::TopLevelClassName(WindowId window) {
    auto found = fields_.find(window);
    return found == fields_.end() ? std::u16string() : found->second.topLevelClass;
}

uint32_t FakeSystem::Style(WindowId window) {
    auto found = fields_.find(window);
    return found == fields_.end() ? 0 : found->second.style;
}

bool FakeSystem::IsPasswordEdit(WindowId window) {
    return ClassName(window) == u"Edit" && (Style(window) & kStylePassword) != 0;
}

bool FakeSystem::IsHung(WindowId window) {
    auto found = fields_.find(window);
    return found != fields_.end() && found->second.hung;
}

Modifiers FakeSystem::PhysicalModifiers() {
    ++modifierQueries;
    Modifiers modifiers;
    modifiers.shift = physical_[kVkShift];
    modifiers.ctrl = physical_[kVkControl];
    modifiers.alt = physical_[kVkMenu];
    modifiers.win = physical_[kVkLWin] || physical_[kVkRWin];
    return modifiers;
}

int FakeSystem::Translate(uint32_t vk, uint32_t, const Modifiers& modifiers, bool caps, uint32_t, std::u16string& out) {
    out.clear();
    if (modifiers.ctrl && modifiers.alt) {
        // AltGr of a European layout: only Q gives a character.
        if (vk == 'Q') {
            out = u"@";
            return 1;
        }
        return 0;
    }
    if (vk >= 'A' && vk <= 'Z') {
        const bool upper = modifiers.shift != caps;
        out.push_back(static_cast<char16_t>(upper ? vk : vk + 32));
    } else if ((vk >= '0' && vk <= '9') || vk == ' ') {
        out.push_back(static_cast<char16_t>(vk));
    } else if (vk == kVkOemPeriod) {
        out = u".";
    } else if (vk == kVkOemComma) {
        out = u",";
    } else if (vk == kVkReturn) {
        out = u"\r";
    } else if (vk == kVkTab) {
        out = u"\t";
    } else if (vk == kVkEscape) {
        out = u"\x1b";
    } else if (vk == kVkBack) {
        out = u"\b";
    }
    return static_cast<int>(out.size());
}

bool FakeSystem::PostRedeliver(RedeliverJob& job) {
    // The main thread's handling, at once.
    Redeliver(*this, job.window, job.keyChars, job.typedBefore);
    redeliveries.push_back(std::move(job));
    return true;
}

void FakeSystem::Sleep(uint32_t ms) {
    now += ms;
    if (onSleep) {
        onSleep();
    }
}

CallStatus FakeSystem::ReadEditCaret(WindowId window, EditCaretLine& out) {
    auto found = fields_.find(window);
    if (found == fields_.end()) {
        return CallStatus::kFailed;
    }
    FakeField& field = found->second;
    RunLateMessages(field);
    ++field.caretReads;
    now += field.readMs;
    if (field.hung) {
        return CallStatus::kTimedOut;
    }
    if (field.readFailures > 0) {
        --field.readFailures;
        return CallStatus::kFailed;
    }
    size_t lineStart = field.caret;
    while (lineStart > 0 && field.text[lineStart - 1] != u'\n' && field.text[lineStart - 1] != u'\r') {
        --lineStart;
    }
    size_t lineEnd = field.caret;
    while (lineEnd < field.text.size() && field.text[lineEnd] != u'\r' && field.text[lineEnd] != u'\n') {
        ++lineEnd;
    }
    out.selStart = static_cast<uint32_t>(field.anchor ? std::min(*field.anchor, field.caret) : field.caret);
    out.selEnd = static_cast<uint32_t>(field.anchor ? std::max(*field.anchor, field.caret) : field.caret);
    out.column = static_cast<uint32_t>(field.caret - lineStart);
    out.line = field.text.substr(lineStart, lineEnd - lineStart);
    return CallStatus::kOk;
}

CallStatus FakeSystem::SelectEditRange(WindowId window, uint32_t start, uint32_t end) {
    FakeField& field = fields_.at(window);
    if (field.selectThrows) {
        throw std::bad_alloc();
    }
    if (onSelectRange) {
        onSelectRange();
    }
    RunLateMessages(field);
    if (field.selectStatus == CallStatus::kOk) {
        Select(field, start, end);
    } else if (field.selectStatus == CallStatus::kTimedOut && field.lateDelivery) {
        field.lateMessages.push_back([start, end](FakeField& late) { Select(late, start, end); });
    }
    return field.selectStatus;
}

CallStatus FakeSystem::ReplaceEditSelection(WindowId window, std::u16string_view text) {
    FakeField& field = fields_.at(window);
    RunLateMessages(field);
    ++field.replaceCalls;
    if (field.replaceStatus == CallStatus::kOk) {
        ReplaceSelection(field, text);
    } else if (field.replaceStatus == CallStatus::kTimedOut && field.lateDelivery) {
        field.lateMessages.push_back([body = std::u16string(text)](FakeField& late) { ReplaceSelection(late, body); });
    }
    return field.replaceStatus;
}

FieldProbe FakeSystem::ProbeField(uint32_t processId) {
    for (const auto& [id, field] : fields_) {
        if (field.processId == processId && id == focus_) {
            return field.probe;
        }
    }
    return {};
}

bool FakeSystem::UiaReadCaret(uint32_t processId, size_t codePoints, CaretText& out) {
    FakeField* field = FocusedField();
    if (!field || field->processId != processId || !field->uiaText) {
        return false;
    }
    const size_t take = std::min(codePoints, field->caret);
    out.before = field->text.substr(field->caret - take, take);
    out.after = field->caret < field->text.size() ? field->text[field->caret] : 0;
    if (onUiaRead) {
        onUiaRead();
    }
    return true;
}

ImeAnswer FakeSystem::QueryIme(WindowId) {
    ImeAnswer answer = ime;
    answer.hasImeWindow = imeWindow;
    return answer;
}

}  // namespace prm::expander::testing

namespace prm::expander::testing {

namespace {

constexpr uint64_t kBlockAddress = 0x7fff0000;

class FakeRemoteBlock final : public RemoteBlock {
public:
    explicit FakeRemoteBlock(FakeSystem& system, size_t size) : system_(system), size_(size) {}
    ~FakeRemoteBlock() override {
        std::fill(system_.remoteBytes.begin(), system_.remoteBytes.end(), 0);
        system_.remoteReleased = true;
    }
    bool Write(std::span<const uint8_t> bytes) override {
        if (bytes.size() > size_) {
            return false;
        }
        system_.remoteBytes.assign(bytes.begin(), bytes.end());
        return true;
    }
    uint64_t Address() const override { return kBlockAddress; }

private:
    FakeSystem& system_;
    size_t size_;
};

// Byte offset of a code-unit offset in the document's encoding.
size_t ByteOffset(FakeSystem& system, const FakeField& field, size_t units) {
    std::vector<uint8_t> bytes;
    (void)system.ToCodePage(static_cast<uint32_t>(field.codePage), std::u16string_view(field.text).substr(0, units),
                            bytes);
    return bytes.size();
}

// Code-unit offset of a byte offset (the first unit whose bytes reach it).
size_t UnitOffset(FakeSystem& system, const FakeField& field, size_t bytes) {
    for (size_t units = 0; units <= field.text.size(); ++units) {
        if (ByteOffset(system, field, units) >= bytes) {
            return units;
        }
    }
    return field.text.size();
}

}  // namespace

bool FakeSystem::ToCodePage(uint32_t codePage, std::u16string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (codePage == 65001) {
        const std::string bytes = base::Utf16ToUtf8(text);
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    for (const char16_t unit : text) {
        if (unit > 0xFF) {
            return false;  // no best-fit "?": the character is lost, so the conversion fails
        }
        out.push_back(static_cast<uint8_t>(unit));
    }
    return true;
}

std::u16string FakeSystem::FromCodePage(uint32_t codePage, std::span<const uint8_t> bytes) {
    std::u16string out;
    if (codePage == 65001) {
        if (!base::Utf8ToUtf16(bytes, out)) {
            out.assign(1, u'\uFFFD');
        }
        return out;
    }
    for (const uint8_t byte : bytes) {
        out.push_back(static_cast<char16_t>(byte));
    }
    return out;
}

std::unique_ptr<RemoteBlock> FakeSystem::ReserveRemoteBlock(uint32_t, size_t bytes) {
    remoteReleased = false;
    return std::make_unique<FakeRemoteBlock>(*this, bytes);
}

CallStatus FakeSystem::SendEditorMessage(WindowId window,
                                         uint32_t message,
                                         uint64_t wParam,
                                         int64_t lParam,
                                         int64_t& result) {
    auto found = fields_.find(window);
    if (found == fields_.end() || !found->second.editorAnswers) {
        return CallStatus::kFailed;
    }
    FakeField& field = found->second;
    result = 0;
    switch (message) {
        case kSciGetReadOnly:
            result = field.editorReadOnly ? 1 : 0;
            return CallStatus::kOk;
        case kSciGetCodePage:
            result = field.codePage;
            return CallStatus::kOk;
        case kSciGetEolMode:
            result = field.eolMode;
            return CallStatus::kOk;
        case kSciGetCurrentPos:
        case kSciGetAnchor:
            result = static_cast<int64_t>(ByteOffset(*this, field, field.caret));
            return CallStatus::kOk;
        case kSciGetCharAt: {
            std::vector<uint8_t> bytes;
            (void)ToCodePage(static_cast<uint32_t>(field.codePage), field.text, bytes);
            // Scintilla answers with a signed char.
            result = wParam < bytes.size() ? static_cast<int8_t>(bytes[wParam]) : 0;
            return CallStatus::kOk;
        }
        case kSciSetSel:
            editorSelection_ = {UnitOffset(*this, field, wParam),
                                UnitOffset(*this, field, static_cast<size_t>(lParam))};
            return CallStatus::kOk;
        case kSciReplaceSel: {
            if (static_cast<uint64_t>(lParam) != kBlockAddress || remoteBytes.empty()) {
                return CallStatus::kFailed;
            }
            const auto end = std::find(remoteBytes.begin(), remoteBytes.end(), uint8_t{0});
            const std::u16string body =
                FromCodePage(static_cast<uint32_t>(field.codePage), std::span(remoteBytes.begin(), end));
            const auto [start, stop] = editorSelection_;
            field.text.replace(start, stop - start, body);
            field.caret = start + body.size();
            ++field.replaceCalls;
            return CallStatus::kOk;
        }
        case kSciBeginUndoAction:
        case kSciEndUndoAction:
        default:
            return CallStatus::kOk;
    }
}

}  // namespace prm::expander::testing
