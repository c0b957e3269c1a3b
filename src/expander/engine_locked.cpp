#include <algorithm>

#include "base/text_units.h"
#include "expander/engine.h"
#include "expander/field_classes.h"

namespace prm::expander {

namespace {

constexpr uint64_t kConfirmReadMs = 500;
constexpr uint32_t kConfirmIntervalMs = 10;
constexpr int kTargetAttempts = 40;
constexpr uint32_t kTargetIntervalMs = 50;
constexpr uint64_t kRetypeWatchMs = 2000;

bool IsHangulOrJamo(char16_t unit) {
    return (unit >= 0xAC00 && unit <= 0xD7A3) || (unit >= 0x3131 && unit <= 0x3163);
}

bool HasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

size_t KeyLengthOf(const RuleSet& set, int64_t entry) {
    if (entry < 0 || static_cast<size_t>(entry) >= set.checkEntries.size()) {
        return 0;
    }
    return EntryKeyLength(set.checkEntries[static_cast<size_t>(entry)]);
}

}  // namespace

void Engine::LockedHitRequest(Request& request) {
    if (!request.ruleSet || !request.ruleSet->locked || !StillInField(request)) {
        return;
    }
    const RuleSet& set = *request.ruleSet;
    if (!digester_.EnsureFor(set.salt)) {
        return;
    }
    bool multiline = false;
    const int reader = ChooseReader(request, request.focus, multiline);
    const size_t count = std::max(KeyLengthOf(set, request.englishIndex), KeyLengthOf(set, request.hangulIndex));
    bool hangul = false;
    if (reader != kStrategyNone && count > 0) {
        const bool imeKorean = IsHangulMode(request.focus, request.threadId);
        bool readSome = false;
        bool confirmed = false;
        const uint64_t start = platform_.NowMs();
        while (platform_.Foreground() == request.foreground) {
            const CaretText read = ReadCaretText(reader, request, request.focus, count + 1);
            if (read.ok) {
                readSome = true;
                if (request.englishIndex >= 0 &&
                    VerifyCheckText(set, digester_, read.before, request.englishIndex, true)) {
                    confirmed = true;
                    hangul = false;
                    break;
                }
                if (request.hangulIndex >= 0) {
                    bool korean = VerifyCheckText(set, digester_, read.before, request.hangulIndex, false);
                    if (!korean && imeKorean && IsHangulOrJamo(read.after)) {
                        // The syllable still under composition stands behind the caret.
                        std::u16string joined = read.before + read.after;
                        korean = VerifyCheckText(set, digester_, joined, request.hangulIndex, false);
                        base::WipeString(joined);
                    }
                    if (korean) {
                        confirmed = true;
                        hangul = true;
                        break;
                    }
                }
            }
            if (platform_.NowMs() - start >= kConfirmReadMs) {
                break;
            }
            platform_.Sleep(kConfirmIntervalMs);
        }
        if (!confirmed) {
            if (readSome) {
                return;  // what stands before the caret is not a registered abbreviation
            }
            hangul = imeKorean;
        }
    } else {
        hangul = IsHangulMode(request.focus, request.threadId);
    }
    const int64_t entry = hangul ? request.hangulIndex : request.englishIndex;
    if (entry < 0) {
        return;
    }
    AskUnlockIfFieldAccepts(request, entry, hangul);
}

void Engine::AskUnlockIfFieldAccepts(const Request& request, int64_t entry, bool hangul) {
    // Asking for the password is only worth it where the body could go.
    const std::u16string className = platform_.ClassName(request.focus);
    if (IsEditLike(className)) {
        if ((platform_.Style(request.focus) & (kStylePassword | kStyleReadOnly)) != 0) {
            return;
        }
    } else if (!IsScintilla(className) && !IsTerminal(className)) {
        if (ProbeWithRetries(request, className, 150, 6, 2000).isPassword) {
            return;
        }
    }
    PostUnlockRequest(request, entry, hangul, !hangul && request.ruleSet->ignoreCase);
}

void Engine::PostUnlockRequest(const Request& request, int64_t entry, bool hangul, bool ignoreCase) {
    UnlockRequestInfo info;
    info.foreground = request.foreground;
    info.focus = request.focus;
    info.threadId = request.threadId;
    info.processId = request.processId;
    info.entry = entry;
    info.hangul = hangul;
    info.ignoreCase = ignoreCase;
    // A Korean syllable typed into a Chromium field cannot be found again reliably once the dialog took the
    // focus: the user types it again instead.
    if (hangul && IsChromeClass(platform_.ClassName(request.focus))) {
        info.retype = true;
        info.elementId = platform_.FocusedElementId(request.processId);
    }
    (void)platform_.PostUnlockRequest(std::move(info));
}

void Engine::AfterUnlockRequest(Request& request) {
    if (!request.ruleSet || request.ruleSet->locked) {
        return;
    }
    const RuleSet& rules = *request.ruleSet;
    if (request.unlockRetype) {
        const uint64_t start = platform_.NowMs();
        while (platform_.NowMs() - start < kRetypeWatchMs) {
            if (StillInField(request) && !request.elementId.empty() &&
                platform_.FocusedElementId(request.processId) == request.elementId) {
                if (!Stale(request)) {
                    platform_.PostNotice(ExpanderNotice::kUnlockedRetype);
                }
                return;
            }
            platform_.Sleep(kTargetIntervalMs);
        }
        return;
    }
    const int64_t index = request.englishIndex;
    if (index < 0 || static_cast<size_t>(index) >= rules.snippets->size()) {
        platform_.PostNotice(ExpanderNotice::kUnlockedNotReplaced);
        return;
    }
    const auto at = static_cast<size_t>(index);
    const std::u16string& erase = request.unlockHangul ? rules.hangulForms[at] : rules.englishForms[at];
    if (erase.empty() || !AfterUnlockReplace(request, erase, (*rules.snippets)[at].body)) {
        platform_.PostNotice(ExpanderNotice::kUnlockedNotReplaced);
    }
}

bool Engine::AfterUnlockReplace(Request& request, std::u16string_view erase, std::u16string_view body) {
    int attempt = 0;
    while (!StillInField(request)) {
        if (++attempt >= kTargetAttempts) {
            return false;
        }
        platform_.Sleep(kTargetIntervalMs);
    }
    if (Stale(request)) {
        return false;
    }
    const bool ignoreCase = !request.unlockHangul && request.unlockIgnoreCase;
    const bool singleLine = !HasLineBreak(body);
    const std::u16string className = platform_.ClassName(request.focus);
    if (IsEditLike(className)) {
        const uint32_t style = platform_.Style(request.focus);
        if ((style & (kStylePassword | kStyleReadOnly)) != 0 || (!singleLine && (style & kStyleMultiline) == 0)) {
            return false;
        }
        return EditReplace(request.focus, erase, body, IsRichEdit(className), ignoreCase, request);
    }
    if (IsScintilla(className)) {
        bool definitive = false;
        return ScintillaReplace(request.focus, request.processId, erase, body, ignoreCase, definitive, request);
    }
    if (IsTerminal(className)) {
        return false;
    }
    if (IsExcelCell(platform_.TopLevelClassName(request.focus), className)) {
        return ExcelReplace(request, erase, body, ignoreCase) != 0;
    }
    const FieldProbe probe = platform_.ProbeField(request.processId);
    if (!probe.found || probe.isPassword || !probe.editable || (!singleLine && !probe.multiline)) {
        return false;
    }
    if (!UiaTextBeforeCaretIs(request.processId, erase, ignoreCase) || !StillInField(request)) {
        return false;
    }
    if (!KeysReplace(request, base::CountCodePoints(erase), body, true)) {
        platform_.PostNotice(ExpanderNotice::kPartialInput);
    }
    return true;
}

}  // namespace prm::expander
