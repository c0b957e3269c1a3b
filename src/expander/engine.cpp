#include "expander/engine.h"

#include <utility>

#include "base/text_units.h"
#include "expander/field_classes.h"

namespace prm::expander {

namespace {

bool IsWriting(Phase phase) {
    return phase == Phase::kReplace || phase == Phase::kKeys || phase == Phase::kCommit;
}

bool EndsWithHangul(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    const char16_t last = text.back();
    return (last >= 0xAC00 && last <= 0xD7A3) || (last >= 0x3131 && last <= 0x3163);
}

bool HasLineBreak(std::u16string_view text) {
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The text without its last character (a surrogate pair as one).
std::u16string_view WithoutLastCharacter(std::u16string_view text) {
    return text.substr(0, text.size() - base::LastCharacterUnits(text));
}

}  // namespace

Engine::Engine(EnginePlatform& platform, ExpanderShared& shared) : platform_(platform), shared_(shared) {}

void Engine::Process(Request& request) {
    if (request.reqState && request.reqState->Phase() == ReqPhase::kClosed) {
        return;
    }
    if (request.warmup) {
        if (request.focus != preparedWindow_ && platform_.Foreground() == request.foreground) {
            preparedWindow_ = request.focus;
            (void)platform_.ProbeField(request.processId);
        }
        return;
    }
    // However the handler ends, no phase stays open: a request left Writing would keep the user's keys held until
    // the monitor's last time-out.
    struct PhaseGuard {
        Engine& engine;
        Request& request;
        ~PhaseGuard() {
            while (request.phaseDepth > 0) {
                engine.LeavePhase(request);
            }
        }
    };
    try {
        const PhaseGuard guard{*this, request};
        switch (request.kind) {
            case RequestKind::kReplace:
                ReplaceRequest(request);
                break;
            case RequestKind::kLockedHit:
                LockedHitRequest(request);
                break;
            case RequestKind::kAfterUnlock:
                AfterUnlockRequest(request);
                break;
            case RequestKind::kCheckWithKey:
            case RequestKind::kCheckText:
                CheckRequest(request);
                break;
            default:
                break;
        }
    } catch (...) {
        // The monitor closes the request, delivers the swallowed key if it is still pending and replays.
        if (request.reqState && request.reqState->Phase() != ReqPhase::kDone) {
            platform_.PostRequestDone(request.seq);
        }
    }
}

bool Engine::Claim(Request& request) {
    if (!request.reqState) {
        return true;
    }
    if (!request.claimed) {
        if (!request.reqState->Transition(ReqPhase::kNew, ReqPhase::kClaimed)) {
            return false;
        }
        request.claimed = true;
    }
    return request.reqState->Phase() != ReqPhase::kClosed;
}

bool Engine::Stale(const Request& request) const {
    return request.ruleSet && !request.ruleSet->locked && request.ruleSet->generation != ruleGeneration.load();
}

bool Engine::EnterPhase(Request& request, Phase phase) {
    if (IsWriting(phase) && Stale(request)) {
        return false;
    }
    ReqState* state = request.reqState.get();
    if (!state) {
        return true;
    }
    if (request.phaseDepth == 0) {
        if (!Claim(request) || !state->Transition(ReqPhase::kClaimed, ReqPhase::kWriting)) {
            return false;
        }
        if (state->abortCode.load() != kAbortNone) {
            state->Set(ReqPhase::kClosed);
            return false;
        }
        request.phaseDepth = 1;
        return true;
    }
    if (state->abortCode.load() == kAbortTimedOut) {
        return false;
    }
    ++request.phaseDepth;
    return true;
}

void Engine::LeavePhase(Request& request) {
    if (request.phaseDepth == 0) {
        return;
    }
    if (--request.phaseDepth == 0 && request.reqState) {
        ReqState& state = *request.reqState;
        state.Set(state.abortCode.load() != kAbortNone ? ReqPhase::kClosed : ReqPhase::kClaimed);
    }
}

void Engine::MarkDone(Request& request) {
    request.phaseDepth = 0;
    if (ReqState* state = request.reqState.get()) {
        if (!state->Transition(ReqPhase::kWriting, ReqPhase::kDone)) {
            (void)state->Transition(ReqPhase::kClaimed, ReqPhase::kDone);
        }
    }
}

bool Engine::StillInField(const Request& request) {
    if (request.reqState && request.reqState->cancelled.load()) {
        return false;
    }
    if (platform_.Foreground() != request.foreground) {
        return false;
    }
    // No focus reported is not a move (see Monitor::HoldTargetCurrent).
    const WindowId focus = platform_.FocusOfThread(request.threadId);
    return focus == 0 || platform_.SameField(request.focus, focus);
}

void Engine::AppendSwallowedKeyDown(const Request& request, InputList& inputs) {
    const uint32_t vk = request.reqState ? request.reqState->keyVk : request.keyVk;
    const uint32_t scan = request.reqState ? request.reqState->keyScan : request.keyScan;
    const uint32_t flags = request.reqState ? request.reqState->keyFlags : request.keyFlags;
    // Only the key-down: its key-up is among the held keys and is replayed after the end marker.
    inputs.events.push_back(KeyInput(vk, scan, flags, false, shared_.tag.Make(TagKind::kEngineKey, request.seq)));
}

void Engine::FinishRequest(Request& request, bool replaced) {
    if (!EnterPhase(request, Phase::kFinish)) {
        return;  // the monitor closes the request itself
    }
    InputList inputs;
    inputs.events.reserve(2);  // once the key is taken, nothing may fail before it is sent
    const bool pending = request.reqState ? request.reqState->keyPending.exchange(false) : request.keyVk != 0;
    if (!replaced && pending) {
        if (StillInField(request)) {
            AppendSwallowedKeyDown(request, inputs);
        } else if (request.reqState) {
            Redeliver(platform_, request.reqState->focus, request.reqState->keyChars, request.reqState->typedBefore);
        }
    }
    inputs.events.push_back(
        VirtualKeyInput(kVkMarker, 0, true, false, shared_.tag.Make(TagKind::kRequestEnd, request.seq)));
    if (platform_.SendInput(inputs.events) < inputs.events.size()) {
        platform_.PostRequestDone(request.seq);
    }
    MarkDone(request);
}

void Engine::ReplaceRequest(Request& request) {
    if (!StillInField(request)) {
        FinishRequest(request, false);
        return;
    }
    const RuleSet& rules = *request.ruleSet;
    Job job;
    bool korean = false;
    int64_t index = -1;
    if (request.hangulCandidate) {
        const bool imeHangul = !request.textRuleHit && IsHangulMode(request.focus, request.threadId);
        std::u16string actual;
        if (request.textRuleHit || request.englishIndex == -1) {
            korean = true;
        } else if (request.hangulIndex == -1) {
            korean = false;
        } else {
            const int form =
                DecideForm(request, request.focus, request.typed,
                           rules.hangulForms[static_cast<size_t>(request.hangulIndex)], rules.ignoreCase, actual);
            if (form == kFormNeither) {
                base::WipeString(actual);
                FinishRequest(request, false);
                return;
            }
            korean = form == kFormHangul || (form == kFormUnknown && imeHangul);
        }
        index = korean ? request.hangulIndex : request.englishIndex;
        if (index >= 0) {
            if (korean) {
                job.erase = rules.hangulForms[static_cast<size_t>(index)];
            } else {
                job.erase = actual.empty() ? request.typed : actual;
            }
        }
        base::WipeString(actual);
        job.needsCommit = korean && imeHangul && EndsWithHangul(job.erase);
    } else {
        const bool packet = (request.reqState ? request.reqState->keyVk : request.keyVk) == kVkPacket;
        if ((!packet && IsHangulMode(request.focus, request.threadId)) || request.typed.empty()) {
            FinishRequest(request, false);  // the user is really typing Korean
            return;
        }
        index = request.englishIndex;
        // The final character never reached the field.
        job.erase = WithoutLastCharacter(request.typed);
    }
    if (index < 0 || static_cast<size_t>(index) >= rules.snippets->size()) {
        FinishRequest(request, false);
        return;
    }
    job.snippet = &(*rules.snippets)[static_cast<size_t>(index)];
    const std::u16string_view body = job.snippet->body;
    const bool singleLine = !HasLineBreak(body);
    const bool exact = false;

    const std::u16string className = platform_.ClassName(request.focus);
    if (IsEditLike(className)) {
        const uint32_t style = platform_.Style(request.focus);
        if ((style & (kStylePassword | kStyleReadOnly)) != 0 || (!singleLine && (style & kStyleMultiline) == 0)) {
            FinishRequest(request, false);
            return;
        }
        const bool rich = IsRichEdit(className);
        job.strategy = rich ? kStrategyRichEdit : kStrategyEdit;
        if (!CommitComposition(request, job)) {
            FinishRequest(request, false);
            return;
        }
        if (!request.reqState || !request.reqState->cancelled.load()) {
            if (EditReplace(request.focus, job.erase, body, rich, exact, request)) {
                FinishRequest(request, true);
                return;
            }
        }
        FallBack(request, job);
        return;
    }
    if (IsExcelCell(platform_.TopLevelClassName(request.focus), className)) {
        job.strategy = kStrategyExcel;
        if (!CommitComposition(request, job)) {
            FinishRequest(request, false);
            return;
        }
        if ((request.reqState && request.reqState->cancelled.load()) ||
            ExcelReplace(request, job.erase, body, false) == 0) {
            FallBack(request, job);
        }
        return;
    }
    if (IsScintilla(className)) {
        job.strategy = kStrategyScintilla;
        if (!CommitComposition(request, job)) {
            FinishRequest(request, false);
            return;
        }
        bool definitive = false;
        if (ScintillaReplace(request.focus, request.processId, job.erase, body, exact, definitive, request)) {
            FinishRequest(request, true);
            return;
        }
        if (!singleLine || request.hangulCandidate || definitive || request.timedOut) {
            FallBack(request, job);
        } else if (!request.modeSwitchInside) {
            TypeBody(request, job, false);
        } else {
            FinishRequest(request, false);
        }
        return;
    }
    if (IsTerminal(className)) {
        if (singleLine && !request.hangulCandidate && !request.modeSwitchInside) {
            TypeBody(request, job, false);
        } else {
            FinishRequest(request, false);
        }
        return;
    }
    const FieldProbe probe = ProbeWithRetries(request, className, 150, 6, 2000);
    const bool browser = IsBrowser(className);
    if (probe.isPassword) {
        FinishRequest(request, false);
        return;
    }
    if (!browser && !probe.hasTextPattern) {
        // Nothing can be read here: type blindly, but only what cannot go wrong in a field of unknown shape.
        if (request.hangulCandidate || request.modeSwitchInside || !(singleLine || probe.multiline)) {
            FinishRequest(request, false);
        } else {
            TypeBody(request, job, false);
        }
        return;
    }
    if (!probe.found || !probe.editable || (!singleLine && !probe.multiline)) {
        FinishRequest(request, false);
        return;
    }
    job.strategy = kStrategyUia;
    if (!CommitComposition(request, job)) {
        FinishRequest(request, false);
        return;
    }
    bool confirmed = UiaTextBeforeCaretIs(request.processId, job.erase, exact);
    for (int retry = 0; !confirmed && retry < 10; ++retry) {
        if (platform_.NowMs() - request.createdTick >= 2000 ||
            (request.reqState && request.reqState->cancelled.load())) {
            break;
        }
        platform_.Sleep(50);
        confirmed = UiaTextBeforeCaretIs(request.processId, job.erase, exact);
    }
    if (!confirmed) {
        FallBack(request, job);
        return;
    }
    TypeBody(request, job, true);
}

void Engine::TypeBody(Request& request, Job& job, bool shiftEnter) {
    if (platform_.NowMs() - request.createdTick > kTypeBodyDeadlineMs) {
        FallBack(request, job);
        return;
    }
    if (!StillInField(request)) {
        FinishRequest(request, false);
        return;
    }
    if (!KeysReplace(request, base::CountCodePoints(job.erase), job.snippet->body, shiftEnter)) {
        platform_.PostRequestDone(request.seq);
        platform_.PostNotice(ExpanderNotice::kPartialInput);
    }
}

void Engine::FallBack(Request& request, Job& job) {
    if (job.committed && StillInField(request) && !request.timedOut) {
        UndoCommitSpace(request, job);
    }
    FinishRequest(request, false);
}

bool Engine::CommitComposition(Request& request, Job& job) {
    if (!job.needsCommit || job.committed) {
        return true;
    }
    if (!StillInField(request) || !WaitForText(request, request.focus, job.strategy, job.erase) ||
        !StillInField(request) ||
        (job.strategy == kStrategyExcel && !ExcelCommitAllowed(request.foreground, job.erase)) ||
        !EnterPhase(request, Phase::kCommit)) {
        return false;
    }
    SendSingleKey(kVkSpace, request.seq);
    LeavePhase(request);
    job.committed = true;
    // The space is erased together with the abbreviation.
    job.erase.push_back(u' ');
    return true;
}

void Engine::UndoCommitSpace(Request& request, Job& job) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (request.reqState && request.reqState->Phase() == ReqPhase::kClosed) {
            return;
        }
        if (attempt > 0) {
            platform_.Sleep(15);
        }
        const CaretText text = ReadCaretText(job.strategy, request, request.focus, 2);
        if (text.ok && !text.before.empty() && text.before.back() == u' ') {
            if (StillInField(request) && EnterPhase(request, Phase::kUndo)) {
                SendSingleKey(kVkBack, request.seq);
                LeavePhase(request);
            }
            return;
        }
    }
}

void Engine::SendSingleKey(uint32_t vk, uint16_t seq) {
    const uint64_t tag = shared_.tag.Make(TagKind::kEngineKey, seq);
    const uint32_t scan = platform_.ScanCodeOf(vk);
    const InputEvent inputs[] = {VirtualKeyInput(vk, scan, false, false, tag),
                                 VirtualKeyInput(vk, scan, true, false, tag)};
    (void)platform_.SendInput(inputs);
}

bool Engine::TakeSwallowedKey(Request& request, TakenKey& key) {
    ReqState* state = request.reqState.get();
    key.Take(state);
    if (!state || state->abortCode.load() != kAbortTimedOut) {
        return true;
    }
    // The monitor aborts by setting the code, then taking the key if it is still pending. Having taken it first,
    // this worker delivers it, and the monitor keeps holding the keys typed after it until that is done.
    if (key.Taken()) {
        if (StillInField(request)) {
            InputList inputs;
            AppendSwallowedKeyDown(request, inputs);
            (void)platform_.SendInput(inputs.events);
        } else {
            Redeliver(platform_, state->focus, state->keyChars, state->typedBefore);
        }
        key.Keep();
    }
    return false;
}

bool Engine::SendHeldKey(Request& request) {
    if (!EnterPhase(request, Phase::kHeld)) {
        return false;
    }
    if (!request.reqState || request.reqState->keyPending.exchange(false)) {
        InputList inputs;
        AppendSwallowedKeyDown(request, inputs);
        (void)platform_.SendInput(inputs.events);
    }
    LeavePhase(request);
    return true;
}

void Engine::ReleaseHeldKey(Request& request) {
    const bool swallowed = request.reqState ? request.reqState->keyVk != 0 : request.keyVk != 0;
    if (!swallowed || !Claim(request) || (request.reqState && !request.reqState->keyPending.load())) {
        return;
    }
    if (StillInField(request)) {
        (void)SendHeldKey(request);
        return;
    }
    if (!request.typed.empty() && platform_.WindowExists(request.focus) && EnterPhase(request, Phase::kHeldFallback)) {
        if (!request.reqState || request.reqState->keyPending.exchange(false)) {
            Redeliver(platform_, request.focus, request.typed, {});
        }
        LeavePhase(request);
    }
}

}  // namespace prm::expander
