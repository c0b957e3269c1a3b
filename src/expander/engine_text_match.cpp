#include <chrono>

#include "base/text_units.h"
#include "expander/engine.h"
#include "expander/field_classes.h"
#include "expander/text_match.h"

namespace prm::expander {

namespace {

constexpr auto kHoldAnswerWait = std::chrono::milliseconds(300);
constexpr int kStableReads = 30;
constexpr uint32_t kFirstReadMs = 15;
constexpr uint32_t kReadIntervalMs = 10;
constexpr uint64_t kConfirmWithinMs = 2000;
constexpr uint64_t kTypeWithinMs = 2500;

bool IsSyllable(char16_t unit) {
    return unit >= 0xAC00 && unit <= 0xD7A3;
}

bool EndsWithHangulOrJamo(std::u16string_view text) {
    return !text.empty() && (IsSyllable(text.back()) || (text.back() >= 0x3131 && text.back() <= 0x3163));
}

bool HasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

struct Wiped {
    std::u16string text;
    Wiped() = default;
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    ~Wiped() { base::WipeString(text); }
};

}  // namespace

uint16_t Engine::RequestHold(Request& request, uint32_t expectedCount) {
    HoldHandshake& handshake = shared_.handshake;
    {
        std::lock_guard lock(handshake.mutex);
        handshake.state = HandshakeState::kAsked;
        handshake.expectedCount = expectedCount;
        handshake.slot.reset();
    }
    uint16_t seq = 0;
    const bool posted = platform_.PostHoldRequest(expectedCount);
    std::unique_lock lock(handshake.mutex);
    if (posted) {
        handshake.answered.wait_for(lock, kHoldAnswerWait, [&] { return handshake.state != HandshakeState::kAsked; });
        if (handshake.state == HandshakeState::kStarted && handshake.slot) {
            request.reqState = std::move(handshake.slot);
            seq = request.reqState->seq;
        }
    }
    handshake.slot.reset();
    handshake.state = HandshakeState::kIdle;
    return seq;
}

void Engine::ReleaseSwallowed(Request& request) {
    if (request.reqState) {
        // Nothing was replaced: the history the monitor keeps still describes the field.
        request.reqState->keepHistory.store(true);
    }
    ReleaseHeldKey(request);
    FinishRequest(request, false);
}

bool Engine::StableRead(const Request& request, int reader, size_t count, CaretText& out) {
    const bool checkText = request.kind == RequestKind::kCheckText && !request.reqState;
    CaretText previous;
    for (int read = 0; read < kStableReads; ++read) {
        platform_.Sleep(read == 0 ? kFirstReadMs : kReadIntervalMs);
        if (checkText && shared_.inputCounter.load() != request.inputCount) {
            return false;  // the user typed on: this check is out of date
        }
        CaretText current = ReadCaretText(reader, request, request.focus, count);
        if (!current.ok) {
            return false;
        }
        const bool same = previous.ok && previous.before == current.before && previous.after == current.after;
        previous = std::move(current);
        if (same) {
            break;
        }
    }
    out = std::move(previous);
    return out.ok;
}

void Engine::CheckRequest(Request& request) {
    const bool withKey = request.kind == RequestKind::kCheckWithKey;
    // Every early end of a swallowed key's request delivers the key and ends the hold.
    const auto release = [&] {
        if (withKey) {
            ReleaseSwallowed(request);
        }
    };
    if (!withKey && shared_.inputCounter.load() != request.inputCount) {
        return;
    }
    if (!request.ruleSet || !StillInField(request)) {
        release();
        return;
    }
    const RuleSet& rules = *request.ruleSet;
    bool multiline = false;
    const int reader = ChooseReader(request, request.focus, multiline);
    if (reader == kStrategyNone || (reader == kStrategyExcel && !IsExcelCellEditor(platform_.ClassName(
                                                                    platform_.FocusOfThread(request.threadId))))) {
        release();
        return;
    }
    const size_t count = rules.maxLength + 1;
    const bool imeKorean = IsHangulMode(request.focus, request.threadId);

    Wiped first;
    Wiped second;
    bool appended = false;
    bool keyInField = !withKey;
    const bool keyPending = withKey && (request.reqState ? request.reqState->keyPending.load() : request.keyVk != 0);
    if (withKey && keyPending && imeKorean && request.keyVk != kVkPacket) {
        // The input method must see the key before the field can show what it composes.
        if (!StillInField(request)) {
            release();
            return;
        }
        if (!SendHeldKey(request)) {
            return;
        }
        keyInField = true;
    } else if (withKey && keyPending) {
        const CaretText read = ReadCaretText(reader, request, request.focus, count);
        if (!read.ok) {
            release();
            return;
        }
        first.text = read.before + request.typed;
        appended = true;
    } else {
        keyInField = true;
    }
    if (!appended) {
        CaretText read;
        if (!StableRead(request, reader, count, read)) {
            release();
            return;
        }
        first.text = read.before;
        if (imeKorean && IsSyllable(read.after)) {
            second.text = read.before + read.after;
        }
    }

    if (rules.locked) {
        // Locked: a hit only asks for the password; nothing is held or erased here.
        if (withKey || !digester_.EnsureFor(rules.salt)) {
            release();
            return;
        }
        for (const std::u16string* candidate : {&first.text, &second.text}) {
            const CheckAtEnd hit = FindCheckAtEnd(rules, digester_, *candidate);
            if (hit.entry >= 0) {
                AskUnlockIfFieldAccepts(request, hit.entry, hit.hangul);
                return;
            }
        }
        return;
    }

    FormAtEnd form = FindFormAtEnd(rules, first.text);
    bool usedSecond = false;
    if (form.index < 0 && !second.text.empty()) {
        form = FindFormAtEnd(rules, second.text);
        usedSecond = form.index >= 0;
    }
    // The abbreviation must end with the swallowed key, or the key would land inside the body.
    if (appended && form.index >= 0 && !std::u16string_view(form.tail).ends_with(request.typed)) {
        form.index = -1;
    }
    if (form.index < 0 || static_cast<size_t>(form.index) >= rules.snippets->size()) {
        release();
        return;
    }
    const Snippet& snippet = (*rules.snippets)[static_cast<size_t>(form.index)];
    if (HasLineBreak(snippet.body) && !multiline) {
        release();
        return;
    }

    if (!withKey) {
        const uint16_t seq = RequestHold(request, request.inputCount);
        if (seq == 0) {
            return;
        }
        request.seq = seq;
        // From here the user's keys are held: every end below ends the hold too.
        if (!StillInField(request)) {
            FinishRequest(request, false);
            return;
        }
        const CaretText again = ReadCaretText(reader, request, request.focus, count);
        Wiped text;
        if (again.ok) {
            text.text = again.before;
            if (usedSecond && again.after != 0) {
                text.text.push_back(again.after);
            }
        }
        const FormAtEnd confirm = FindFormAtEnd(rules, text.text);
        if (!again.ok || confirm.index != form.index || confirm.tail != form.tail) {
            ReleaseSwallowed(request);
            return;
        }
    }

    Job job;
    job.snippet = &snippet;
    job.strategy = reader;
    job.erase = appended ? form.tail.substr(0, form.tail.size() - request.typed.size()) : form.tail;
    if (imeKorean && keyInField && EndsWithHangulOrJamo(job.erase)) {
        // The syllable is still being composed: a Space commits it, and is erased with the abbreviation.
        if (!StillInField(request) || !WaitForText(request, request.focus, reader, job.erase) ||
            !StillInField(request) ||
            (reader == kStrategyExcel && !ExcelCommitAllowed(request.foreground, job.erase))) {
            release();
            if (!withKey) {
                FinishRequest(request, false);
            }
            return;
        }
        if (!EnterPhase(request, Phase::kCommit)) {
            if (Stale(request) && !(request.reqState && request.reqState->Phase() == ReqPhase::kClosed)) {
                ReleaseSwallowed(request);
            }
            return;
        }
        SendSingleKey(kVkSpace, request.seq);
        LeavePhase(request);
        job.committed = true;
        job.erase.push_back(u' ');
    }

    const auto fallBack = [&] {
        if (job.committed && StillInField(request) && !request.timedOut) {
            UndoCommitSpace(request, job);
        }
        ReleaseHeldKey(request);
        FinishRequest(request, false);
    };
    if (request.reqState && request.reqState->cancelled.load()) {
        fallBack();
        return;
    }
    const std::u16string_view body = snippet.body;
    switch (reader) {
        case kStrategyEdit:
        case kStrategyRichEdit:
            if (!job.erase.empty() &&
                EditReplace(request.focus, job.erase, body, reader == kStrategyRichEdit, false, request)) {
                FinishRequest(request, true);
                return;
            }
            break;
        case kStrategyScintilla: {
            bool definitive = false;
            if (!job.erase.empty() &&
                ScintillaReplace(request.focus, request.processId, job.erase, body, false, definitive, request)) {
                FinishRequest(request, true);
                return;
            }
            break;
        }
        case kStrategyUia: {
            if (job.erase.empty()) {
                break;
            }
            bool confirmed = UiaTextBeforeCaretIs(request.processId, job.erase, false);
            for (int retry = 0; !confirmed && retry < 10; ++retry) {
                if (platform_.NowMs() - request.createdTick >= kConfirmWithinMs ||
                    (request.reqState && request.reqState->cancelled.load())) {
                    break;
                }
                platform_.Sleep(50);
                confirmed = UiaTextBeforeCaretIs(request.processId, job.erase, false);
            }
            // Nothing is erased that was not seen in front of the caret.
            if (!confirmed || !StillInField(request) || platform_.NowMs() - request.createdTick > kTypeWithinMs) {
                break;
            }
            if (!KeysReplace(request, base::CountCodePoints(job.erase), body, true)) {
                platform_.PostRequestDone(request.seq);
                platform_.PostNotice(ExpanderNotice::kPartialInput);
            }
            return;
        }
        case kStrategyExcel:
            if (!job.erase.empty() && !(request.reqState && request.reqState->cancelled.load()) &&
                ExcelReplace(request, job.erase, body, false) != 0) {
                return;
            }
            break;
        default:
            break;
    }
    fallBack();
}

}  // namespace prm::expander
