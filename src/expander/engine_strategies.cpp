#include <algorithm>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "expander/engine.h"
#include "expander/field_classes.h"
#include "expander/scintilla_messages.h"

namespace prm::expander {

namespace {

constexpr int kReadAttempts = 25;
constexpr uint32_t kReadIntervalMs = 12;
// The pause before the read that confirms a match: long enough for a field with keys still queued to take the
// next one (it answers our messages between keys), short enough not to slow every replacement.
constexpr uint32_t kConfirmIntervalMs = 3;
// How long a field that is still changing may take to show the abbreviation.
constexpr uint64_t kCatchUpLimitMs = 2000;
// A field that was given no key for this long, and answers the first read at once, has no keys left queued: that
// read can be trusted. Keys still queued after such a pause mean the application was busy, and a busy one keeps
// the read waiting (the limit is above the tick count's resolution).
constexpr uint64_t kAtRestAfterMs = 150;
constexpr uint64_t kPromptReadMs = 20;

bool QuietBefore(const Request& request) {
    return request.quietBeforeMs >= kAtRestAfterMs;
}

bool Matches(std::u16string_view found, std::u16string_view expected, bool ignoreCase) {
    return found.size() == expected.size() &&
           (ignoreCase ? base::AsciiEqualsIgnoreCase(found, expected, expected.size()) : found == expected);
}

uint8_t AsciiLowerByte(uint8_t value) {
    return value >= 'A' && value <= 'Z' ? static_cast<uint8_t>(value + 32) : value;
}

// The modifiers in the order KeysReplace releases them, with the extended flag their key-up needs.
struct ModifierKey {
    uint32_t vk;
    bool extended;
    bool menuOpener;  // Alt and the Windows keys open a menu when released alone
};
constexpr ModifierKey kModifierKeys[8] = {
    {kVkLShift, false, false}, {kVkRShift, false, false}, {kVkLControl, false, false}, {kVkRControl, true, false},
    {kVkLMenu, false, true},   {kVkRMenu, true, true},    {kVkLWin, true, true},       {kVkRWin, true, true},
};

}  // namespace

std::u16string ConvertLineBreaks(std::u16string_view text, std::u16string_view lineBreak) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            out.append(lineBreak);
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else if (text[i] == u'\n') {
            out.append(lineBreak);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void BuildKeysReplaceInputs(const HeldModifiers& modifiers,
                            size_t eraseCount,
                            std::u16string_view body,
                            bool shiftEnter,
                            bool altEnter,
                            uint32_t backScan,
                            uint32_t returnScan,
                            uint64_t keyTag,
                            uint64_t endTag,
                            InputList& out) {
    auto& events = out.events;
    events.reserve(eraseCount * 2 + body.size() * 2 + 24);
    bool menuOpener = false;
    for (int i = 0; i < 8; ++i) {
        menuOpener = menuOpener || (modifiers.down[i] && kModifierKeys[i].menuOpener);
    }
    if (menuOpener) {
        events.push_back(VirtualKeyInput(kVkMarker, 0, false, false, keyTag));
        events.push_back(VirtualKeyInput(kVkMarker, 0, true, false, keyTag));
    }
    for (int i = 0; i < 8; ++i) {
        if (modifiers.down[i]) {
            events.push_back(VirtualKeyInput(kModifierKeys[i].vk, 0, true, kModifierKeys[i].extended, keyTag));
        }
    }
    for (size_t i = 0; i < eraseCount; ++i) {
        events.push_back(VirtualKeyInput(kVkBack, backScan, false, false, keyTag));
        events.push_back(VirtualKeyInput(kVkBack, backScan, true, false, keyTag));
    }
    const uint32_t wrapper = altEnter ? kVkLMenu : (shiftEnter ? kVkLShift : 0);
    for (size_t i = 0; i < body.size(); ++i) {
        const char16_t unit = body[i];
        if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n') {
                ++i;
            }
            if (wrapper) {
                events.push_back(VirtualKeyInput(wrapper, 0, false, false, keyTag));
            }
            events.push_back(VirtualKeyInput(kVkReturn, returnScan, false, false, keyTag));
            events.push_back(VirtualKeyInput(kVkReturn, returnScan, true, false, keyTag));
            if (wrapper) {
                events.push_back(VirtualKeyInput(wrapper, 0, true, false, keyTag));
            }
            continue;
        }
        events.push_back(UnicodeInput(unit, false, keyTag));
        events.push_back(UnicodeInput(unit, true, keyTag));
    }
    for (int i = 0; i < 8; ++i) {
        if (modifiers.down[i]) {
            events.push_back(VirtualKeyInput(kModifierKeys[i].vk, 0, false, kModifierKeys[i].extended, keyTag));
        }
    }
    events.push_back(VirtualKeyInput(kVkMarker, 0, true, false, endTag));
}

bool Engine::KeysReplace(Request& request, size_t eraseCount, std::u16string_view body, bool shiftEnter) {
    bool skipped = false;
    bool changed = false;
    return KeysReplaceGuarded(request, eraseCount, body, shiftEnter, nullptr, false, skipped, changed);
}

bool Engine::KeysReplaceGuarded(Request& request,
                                size_t eraseCount,
                                std::u16string_view body,
                                bool shiftEnter,
                                const KeysGuard* guard,
                                bool altEnter,
                                bool& skipped,
                                bool& changed) {
    skipped = false;
    changed = false;
    if (!EnterPhase(request, Phase::kKeys)) {
        if (Stale(request) && !(request.reqState && request.reqState->Phase() == ReqPhase::kClosed)) {
            FinishRequest(request, false);
        }
        return true;  // nothing is retried
    }
    if (guard && !(*guard)(changed)) {
        LeavePhase(request);
        skipped = true;
        return true;
    }
    HeldModifiers modifiers;
    for (int i = 0; i < 8; ++i) {
        modifiers.down[i] = platform_.PhysicalKeyDown(kModifierKeys[i].vk);
    }
    InputList inputs;
    BuildKeysReplaceInputs(modifiers, eraseCount, body, shiftEnter, altEnter, platform_.ScanCodeOf(kVkBack),
                           platform_.ScanCodeOf(kVkReturn), shared_.tag.Make(TagKind::kEngineKey, request.seq),
                           shared_.tag.Make(TagKind::kRequestEnd, request.seq), inputs);
    TakenKey key;
    if (!TakeSwallowedKey(request, key)) {
        inputs.Wipe();
        LeavePhase(request);
        return true;
    }
    const size_t inserted = platform_.SendInput(inputs.events);
    const size_t total = inputs.events.size();
    inputs.Wipe();
    if (inserted > 0) {
        key.Keep();
        MarkDone(request);
        return inserted == total;
    }
    key.GiveBack();
    LeavePhase(request);
    return false;
}

bool Engine::ReadEditCaretMatching(WindowId window,
                                   std::u16string_view eraseText,
                                   bool ignoreCase,
                                   bool quietBefore,
                                   uint32_t& caret) {
    const size_t c = eraseText.size();
    // A field that is still working off keys typed earlier can show an older copy of the same letters in front of
    // its caret for a moment; selecting by that caret would put the body in the wrong place and let the queued keys
    // land inside the selection. The abbreviation counts as found only when two reads in a row agree, or at a
    // prompt first read after a pause (see kAtRestAfterMs). Only reads
    // that find the field at rest use up the attempts: a field still catching up is given time, within a limit
    // well inside the monitor's own.
    const uint64_t start = platform_.NowMs();
    bool previousMatched = false;
    uint32_t previousCaret = 0;
    size_t previousLength = 0;
    int restingReads = 0;
    for (int read = 0; restingReads < kReadAttempts; ++read) {
        if (read > 0) {
            platform_.Sleep(previousMatched ? kConfirmIntervalMs : kReadIntervalMs);
        }
        EditCaretLine line;
        const uint64_t readStart = platform_.NowMs();
        if (platform_.ReadEditCaret(window, line) != CallStatus::kOk) {
            return false;  // a failed message ends the attempts
        }
        const bool atRest = read == 0 && quietBefore && platform_.NowMs() - readStart < kPromptReadMs;
        const bool matched = line.selStart == line.selEnd && line.selEnd >= c && line.column >= c &&
                             line.column <= line.line.size() &&
                             Matches(std::u16string_view(line.line).substr(line.column - c, c), eraseText, ignoreCase);
        const bool resting = read == 0 || (line.selEnd == previousCaret && line.line.size() == previousLength);
        if (matched && ((previousMatched && read > 0 && resting) || atRest)) {
            caret = line.selEnd;
            return true;
        }
        if (resting) {
            ++restingReads;
        } else if (platform_.NowMs() - start >= kCatchUpLimitMs) {
            return false;
        }
        previousMatched = matched;
        previousCaret = line.selEnd;
        previousLength = line.line.size();
    }
    return false;
}

bool Engine::EditReplace(WindowId window,
                         std::u16string_view eraseText,
                         std::u16string_view body,
                         bool richEdit,
                         bool ignoreCase,
                         Request& request) {
    std::u16string converted = ConvertLineBreaks(body, richEdit ? u"\r" : u"\r\n");
    const base::WipeAtExit wiper{converted};
    uint32_t caret = 0;
    if (!ReadEditCaretMatching(window, eraseText, ignoreCase, QuietBefore(request), caret)) {
        return false;
    }
    if (platform_.IsHung(window) || !EnterPhase(request, Phase::kReplace)) {
        return false;
    }
    TakenKey key;
    if (!TakeSwallowedKey(request, key)) {
        LeavePhase(request);
        return false;
    }
    const auto c = static_cast<uint32_t>(eraseText.size());
    const CallStatus selected = platform_.SelectEditRange(window, caret - c, caret);
    const CallStatus replaced =
        selected == CallStatus::kOk ? platform_.ReplaceEditSelection(window, converted) : selected;
    // Only an unanswered replacement may have replaced: an unanswered selection never got that far.
    const bool mayBeReplaced = selected == CallStatus::kOk && replaced == CallStatus::kTimedOut;
    if (replaced != CallStatus::kOk && !mayBeReplaced) {
        if (selected != CallStatus::kFailed) {
            // The abbreviation is selected, or will be once the target gets to the unanswered message (a sent
            // message is carried out even after its sender gave up, and before any input). Collapsing the
            // selection behind it, in the same queue, keeps the key given back and the held keys from typing over
            // the abbreviation.
            (void)platform_.SelectEditRange(window, caret, caret);
        }
        key.GiveBack();
    }
    key.Keep();
    LeavePhase(request);
    if (mayBeReplaced) {
        request.timedOut = true;
        platform_.PostNotice(ExpanderNotice::kReplaceTimedOut);
    }
    return replaced == CallStatus::kOk;
}

bool Engine::ScintillaReplace(WindowId window,
                              uint32_t processId,
                              std::u16string_view eraseText,
                              std::u16string_view body,
                              bool ignoreCase,
                              bool& definitive,
                              Request& request) {
    definitive = false;
    int64_t readOnly = 0;
    if (platform_.SendEditorMessage(window, kSciGetReadOnly, 0, 0, readOnly) != CallStatus::kOk) {
        return false;
    }
    if (readOnly != 0) {
        definitive = true;
        return false;
    }
    int64_t codePage = 0;
    int64_t eolMode = 0;
    if (platform_.SendEditorMessage(window, kSciGetCodePage, 0, 0, codePage) != CallStatus::kOk ||
        platform_.SendEditorMessage(window, kSciGetEolMode, 0, 0, eolMode) != CallStatus::kOk) {
        return false;
    }
    std::u16string lines = ConvertLineBreaks(body, eolMode == 1 ? u"\r" : (eolMode == 2 ? u"\n" : u"\r\n"));
    std::vector<uint8_t> eraseBytes;
    std::vector<uint8_t> bodyBytes;
    const base::WipeAtExit wiper{lines, eraseBytes, bodyBytes};
    // A body the document's code page cannot hold is not definitive: typing it may still work, and a "?" in
    // place of a lost character must never pass for a replacement.
    if (!platform_.ToCodePage(static_cast<uint32_t>(codePage), eraseText, eraseBytes) ||
        !platform_.ToCodePage(static_cast<uint32_t>(codePage), lines, bodyBytes)) {
        return false;
    }
    bodyBytes.push_back(0);
    std::unique_ptr<RemoteBlock> block = platform_.ReserveRemoteBlock(processId, bodyBytes.size());
    if (!block) {
        return false;
    }
    const auto eraseLength = static_cast<int64_t>(eraseBytes.size());
    bool answered = true;
    bool matched = false;
    bool settled = false;
    int64_t caret = 0;
    int64_t previousCaret = -1;
    // As for edit controls: the match must hold on two reads in a row with the caret in the same place, or on a
    // prompt first read after a pause.
    for (int attempt = 0; attempt < kReadAttempts && answered && !settled; ++attempt) {
        if (attempt > 0) {
            platform_.Sleep(matched ? kConfirmIntervalMs : kReadIntervalMs);
        }
        const uint64_t readStart = platform_.NowMs();
        const int64_t lastCaret = matched ? previousCaret : -1;
        matched = false;
        int64_t anchor = 0;
        if (platform_.SendEditorMessage(window, kSciGetCurrentPos, 0, 0, caret) != CallStatus::kOk ||
            platform_.SendEditorMessage(window, kSciGetAnchor, 0, 0, anchor) != CallStatus::kOk) {
            answered = false;
            break;
        }
        if (caret != anchor || caret < eraseLength) {
            continue;
        }
        matched = true;
        for (int64_t i = 0; i < eraseLength && matched; ++i) {
            int64_t value = 0;
            if (platform_.SendEditorMessage(window, kSciGetCharAt, static_cast<uint64_t>(caret - eraseLength + i), 0,
                                            value) != CallStatus::kOk) {
                answered = false;
                matched = false;
                break;
            }
            uint8_t found = static_cast<uint8_t>(value);
            uint8_t expected = eraseBytes[static_cast<size_t>(i)];
            if (ignoreCase) {
                found = AsciiLowerByte(found);
                expected = AsciiLowerByte(expected);
            }
            matched = found == expected;
        }
        previousCaret = caret;
        const bool atRest = attempt == 0 && QuietBefore(request) && platform_.NowMs() - readStart < kPromptReadMs;
        settled = matched && (caret == lastCaret || atRest);
    }
    if (!settled) {
        definitive = answered;
        return false;
    }
    if (platform_.IsHung(window) || !EnterPhase(request, Phase::kReplace)) {
        return false;
    }
    TakenKey key;
    if (!TakeSwallowedKey(request, key)) {
        LeavePhase(request);
        return false;
    }
    if (!block->Write(bodyBytes)) {
        key.GiveBack();
        LeavePhase(request);
        return false;
    }
    int64_t ignored = 0;
    (void)platform_.SendEditorMessage(window, kSciAutoCCancel, 0, 0, ignored);
    (void)platform_.SendEditorMessage(window, kSciCallTipCancel, 0, 0, ignored);
    (void)platform_.SendEditorMessage(window, kSciBeginUndoAction, 0, 0, ignored);
    (void)platform_.SendEditorMessage(window, kSciSetSel, static_cast<uint64_t>(caret - eraseLength), caret, ignored);
    const CallStatus status =
        platform_.SendEditorMessage(window, kSciReplaceSel, 0, static_cast<int64_t>(block->Address()), ignored);
    (void)platform_.SendEditorMessage(window, kSciEndUndoAction, 0, 0, ignored);
    (void)platform_.SendEditorMessage(window, kSciScrollCaret, 0, 0, ignored);
    if (status == CallStatus::kTimedOut) {
        request.timedOut = true;
        platform_.PostNotice(ExpanderNotice::kReplaceTimedOut);
    } else if (status == CallStatus::kFailed) {
        key.GiveBack();
    }
    key.Keep();
    LeavePhase(request);
    return status == CallStatus::kOk;
}

void Redeliver(EnginePlatform& platform,
               WindowId window,
               std::u16string_view keyChars,
               std::u16string_view typedBefore) {
    if (keyChars.empty() || !platform.WindowExists(window) || !IsEditLike(platform.ClassName(window)) ||
        (platform.Style(window) & (kStylePassword | kStyleReadOnly)) != 0) {
        return;
    }
    if (typedBefore.empty() && platform.ForegroundFocus() == window) {
        return;  // the user is back there and types for himself
    }
    EditCaretLine line;
    if (platform.ReadEditCaret(window, line) != CallStatus::kOk || line.selStart != line.selEnd ||
        line.column > line.line.size() || line.column < typedBefore.size()) {
        return;
    }
    if (std::u16string_view(line.line).substr(line.column - typedBefore.size(), typedBefore.size()) != typedBefore) {
        return;
    }
    if (platform.SelectEditRange(window, line.selEnd, line.selEnd) == CallStatus::kOk) {
        (void)platform.ReplaceEditSelection(window, keyChars);
    }
}

}  // namespace prm::expander
