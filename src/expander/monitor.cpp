#include "expander/monitor.h"

#include <algorithm>
#include <utility>

#include "base/secure_wipe.h"
#include "base/text_units.h"
#include "expander/matcher.h"
#include "expander/text_match.h"

namespace prm::expander {

namespace {

// Every request goes to the window and field the key went to, and is dated by when the key was seen.
void AddressTo(Request& request, const KeyTarget& target, uint64_t nowMs) {
    request.foreground = target.foreground;
    request.focus = target.focus;
    request.threadId = target.threadId;
    request.processId = target.processId;
    request.createdTick = nowMs;
}

bool IsIgnoredKey(uint32_t vk) {
    switch (vk) {
        case kVkCapital:
        case kVkShift:
        case kVkControl:
        case kVkMenu:
        case kVkLShift:
        case kVkRShift:
        case kVkLControl:
        case kVkNumLock:
        case kVkScroll:
        case kVkLMenu:
            return true;
        default:
            return false;
    }
}

// The Korean keyboard's 한/영 and 한자 keys arrive as right Alt and right Ctrl.
bool IsInputModeKey(uint32_t vk) {
    switch (vk) {
        case kVkHangul:
        case kVkImeOn:
        case kVkHanja:
        case kVkImeOff:
        case kVkRControl:
        case kVkRMenu:
            return true;
        default:
            return false;
    }
}

bool StartsWithChrome(std::u16string_view name) {
    return name.starts_with(u"Chrome_");
}

bool IsControlCharacter(char16_t unit) {
    return unit < 0x20 || unit == 0x7F;
}

}  // namespace

bool IsSameFieldMove(std::u16string_view earlierClass,
                     std::u16string_view laterClass,
                     bool sameTopLevel,
                     bool sameThread) {
    return sameTopLevel && sameThread && earlierClass == u"EXCEL7" && laterClass == u"EXCEL6";
}

Monitor::Monitor(MonitorPlatform& platform, ExpanderShared& shared) : platform_(platform), shared_(shared) {}

Monitor::~Monitor() = default;

bool Monitor::OnKey(const KeyEvent& event) {
    const bool swallowed = Decide(event);
    if (!swallowed) {
        keyState_.NotePassed(event);
        if (!event.Up()) {
            lastPassedKeyMs_ = platform_.NowMs();
        }
    }
    return swallowed;
}

bool Monitor::Decide(const KeyEvent& event) {
    if (shared_.tag.Owns(event)) {
        const uint16_t sequence = InputTag::SequenceOf(event.extra);
        switch (InputTag::KindOf(event.extra)) {
            case TagKind::kEngineKey:
                return false;
            case TagKind::kRequestEnd:
                if (requestPending_ && sequence == requestSeq_) {
                    requestPending_ = false;
                    if (!(reqState_ && reqState_->seq == sequence && reqState_->keepHistory.load())) {
                        ClearHistory();
                    }
                    ReplayHeld();
                }
                return true;
            case TagKind::kReplayedKey:
                if (shutdownReplay_) {
                    return false;
                }
                if (holding_ && sequence != replayBatch_) {
                    // The rest of a batch the timer gave up on, still ahead of the newer batch in the system's
                    // queue: passing it on would put it in front of keys typed before it.
                    HoldEvent(event, HoldAt::kLateBatch);
                    return true;
                }
                if (replayInFlight_ && sequence == replayBatch_) {
                    replayProgress_ = platform_.NowMs();
                }
                if (!rematchHold_) {
                    return HandleKey(event, true);
                }
                HoldEvent(event, HoldAt::kReinsert);
                return true;
            case TagKind::kReplayEnd:
                if (replayInFlight_ && sequence == replayBatch_) {
                    replayInFlight_ = false;
                    rematchHold_ = false;
                    ReplayHeld();
                }
                return true;
            default:
                break;
        }
    }
    if (!holding_) {
        return HandleKey(event, false);
    }
    HoldEvent(event, HoldAt::kEnd);
    return true;
}

void Monitor::HoldEvent(const KeyEvent& event, HoldAt at) {
    bool sameTarget = true;
    if (shared_.targetLeft.load() || platform_.Foreground() != holdForeground_) {
        shared_.targetLeft.store(true);
        if (reqState_) {
            reqState_->cancelled.store(true);
        }
        sameTarget = false;
    }
    // Key-downs and key-ups are both held, so the target later sees whole keystrokes in the order they were typed.
    const HeldKey key{event.vk, event.scan, event.flags & (kHookUp | kHookExtended), sameTarget};
    if (at == HoldAt::kReinsert) {
        held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(std::min(reinsertPos_, held_.size())), key);
        ++reinsertPos_;
    } else if (at == HoldAt::kLateBatch) {
        const size_t position = std::min(reinsertPos_ + lateCount_, held_.size());
        held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(position), key);
        ++lateCount_;
    } else {
        held_.push_back(key);
    }
}

void Monitor::OnMouseButtonDown() {
    if (holding_) {
        shared_.targetLeft.store(true);
        if (reqState_) {
            reqState_->cancelled.store(true);
        }
    } else {
        ClearHistory();
    }
}

bool Monitor::HandleKey(const KeyEvent& event, bool replayed) {
    if (event.Up() || IsIgnoredKey(event.vk)) {
        return false;
    }
    if (IsInputModeKey(event.vk)) {
        history_.MarkModeSwitch();
        return false;
    }
    const KeyTarget target = platform_.ForegroundTarget();
    if (target.foreground == 0 || platform_.BelongsToThisProcess(target.foreground)) {
        ClearHistory();
        lastFocus_ = 0;
        return false;
    }
    if (lastFocus_ == 0 || !platform_.SameField(lastFocus_, target.focus)) {
        ClearHistory();
        if (StartsWithChrome(platform_.ClassName(target.focus))) {
            // The first query makes a Chromium window build its accessibility tree; doing it now keeps that
            // delay out of the first replacement in this field.
            Request warmup;
            warmup.warmup = true;
            AddressTo(warmup, target, platform_.NowMs());
            platform_.Enqueue(std::move(warmup));
        }
    }
    lastFocus_ = target.focus;
    if (platform_.IsPasswordEdit(target.focus)) {
        ClearHistory();
        return false;
    }
    const Modifiers modifiers = keyState_.PhysicalModifiers([this] { return platform_.PhysicalModifiers(); });
    if (event.vk == kVkBack) {
        if (modifiers.ctrl || modifiers.alt || modifiers.win) {
            ClearHistory();
        } else {
            history_.Backspace();
        }
        shared_.inputCounter.fetch_add(1);
        // Text-match: what now stands before the caret may be an abbreviation typed at another time.
        if (ruleSet_ && ruleSet_->textMatch && !modifiers.alt && !modifiers.win &&
            !platform_.IsElevated(target.processId)) {
            EnqueueCheckText(target, 0);
        }
        return false;
    }
    return HandleCharacters(event, target, modifiers, replayed);
}

bool Monitor::HandleCharacters(const KeyEvent& event,
                               const KeyTarget& target,
                               const Modifiers& modifiers,
                               bool replayed) {
    std::u16string text;
    std::u16string keys;
    const base::WipeAtExit wiper{text, keys};
    if (event.vk == kVkPacket) {
        text.push_back(static_cast<char16_t>(event.scan));
        keys = text;
    } else {
        if (modifiers.win || (modifiers.ctrl != modifiers.alt)) {
            ClearHistory();
            return false;
        }
        const bool capsLock = keyState_.CapsLockOn(platform_.NowMs(), [this] { return platform_.CapsLockOn(); });
        if (platform_.Translate(event.vk, event.scan, modifiers, capsLock, target.threadId, text) < 1) {
            ClearHistory();
            return false;
        }
        if (capsLock && platform_.Translate(event.vk, event.scan, modifiers, false, target.threadId, keys) < 1) {
            keys.clear();
        }
    }
    for (const char16_t unit : text) {
        if (IsControlCharacter(unit)) {
            ClearHistory();
            return false;
        }
    }
    if (!ruleSet_) {
        return false;
    }
    history_.Append(text, keys.size() == text.size() ? std::u16string_view(keys) : std::u16string_view(text));
    if (event.vk == kVkSpace && modifiers.shift) {
        history_.MarkModeSwitch();
    }
    shared_.inputCounter.fetch_add(1);
    if (ruleSet_->locked) {
        DetectLockedHit(target, text);
        return false;  // nothing is held while locked: the key goes on
    }
    const MatchResult match = MatchRules(*ruleSet_, history_.typedText(), history_.typedKeys());
    if (!match.Matched()) {
        if (ruleSet_->textMatch && HistoryTooShort(*ruleSet_, history_.typedText(), history_.typedKeys()) &&
            !platform_.IsElevated(target.processId)) {
            return RequestCheckWithKey(event, target, text, replayed);
        }
        return false;
    }
    if (platform_.IsElevated(target.processId)) {
        ClearHistory();
        return false;
    }
    return RequestReplacement(event, target, match, text, replayed);
}

void Monitor::DetectLockedHit(const KeyTarget& target, std::u16string_view keyChars) {
    const LockedDetection hit = DetectLocked(*ruleSet_, digester_, history_.typedText(), history_.typedKeys());
    if (!hit.Hit()) {
        if (ruleSet_->textMatch && ruleSet_->maxLength >= history_.Length() && !keyChars.empty() &&
            !platform_.IsElevated(target.processId)) {
            EnqueueCheckText(target, keyChars.back());
        }
        return;
    }
    ClearHistory();
    if (platform_.IsElevated(target.processId)) {
        return;
    }
    Request request;
    request.kind = RequestKind::kLockedHit;
    request.ruleSet = ruleSet_;
    request.englishIndex = hit.englishEntry;
    request.hangulIndex = hit.hangulEntry;
    request.lastChar = keyChars.empty() ? 0 : keyChars.back();
    AddressTo(request, target, platform_.NowMs());
    request.inputCount = shared_.inputCounter.load();
    platform_.Enqueue(std::move(request));
}

void Monitor::EnqueueCheckText(const KeyTarget& target, char16_t lastChar) {
    Request request;
    request.kind = RequestKind::kCheckText;
    request.ruleSet = ruleSet_;
    request.lastChar = lastChar;
    request.inputCount = shared_.inputCounter.load();
    AddressTo(request, target, platform_.NowMs());
    platform_.Enqueue(std::move(request));
}

bool Monitor::RequestCheckWithKey(const KeyEvent& event,
                                  const KeyTarget& target,
                                  std::u16string_view keyChars,
                                  bool replayed) {
    Request request;
    request.kind = RequestKind::kCheckWithKey;
    request.ruleSet = ruleSet_;
    request.typed.assign(keyChars);
    request.lastChar = keyChars.empty() ? 0 : keyChars.back();
    request.inputCount = shared_.inputCounter.load();
    request.keyVk = event.vk;
    request.keyScan = event.scan;
    request.keyFlags = event.flags;
    AddressTo(request, target, platform_.NowMs());
    request.quietBeforeMs = request.createdTick - std::min(lastPassedKeyMs_, request.createdTick);
    // The history keeps the key: the worker reads the field and, when nothing is replaced, the key goes on and
    // the history stays true to the field.
    const SwallowedKey key{event.vk, event.scan, event.flags, keyChars, {}};
    request.seq = BeginHold(target, replayed, &key);
    request.reqState = reqState_;
    platform_.Enqueue(std::move(request));
    return true;
}

bool Monitor::RequestReplacement(const KeyEvent& event,
                                 const KeyTarget& target,
                                 const MatchResult& match,
                                 std::u16string_view keyChars,
                                 bool replayed) {
    const bool englishOnly = match.hangulIndex == -1 && !match.textHit;
    Request request;
    request.kind = RequestKind::kReplace;
    request.ruleSet = ruleSet_;
    request.englishIndex = match.englishIndex;
    request.hangulIndex = match.hangulIndex;
    request.hangulCandidate = !englishOnly;
    request.textRuleHit = match.textHit;
    const std::u16string_view typedText = history_.typedText();
    request.typed.assign(typedText.substr(typedText.size() - match.length));
    request.modeSwitchInside = typedText.size() - match.length < history_.modeSwitchMark();
    AddressTo(request, target, platform_.NowMs());
    request.inputCount = shared_.inputCounter.load();
    if (englishOnly) {
        request.quietBeforeMs = request.createdTick - std::min(lastPassedKeyMs_, request.createdTick);
        request.keyVk = event.vk;
        request.keyScan = event.scan;
        request.keyFlags = event.flags;
        // The swallowed key's characters end the match (a key may type more characters than the match holds).
        const size_t charCount = std::min(keyChars.size(), request.typed.size());
        const std::u16string_view typed = request.typed;
        const SwallowedKey key{event.vk, event.scan, event.flags, keyChars, typed.substr(0, typed.size() - charCount)};
        request.seq = BeginHold(target, replayed, &key);
    } else {
        request.seq = BeginHold(target, replayed, nullptr);
    }
    request.reqState = reqState_;
    ClearHistory();
    platform_.Enqueue(std::move(request));
    // A Korean candidate's key goes on: the input method must see it to finish the syllable, and the engine
    // works on what the field then shows.
    return englishOnly;
}

uint16_t Monitor::BeginHold(const KeyTarget& target, bool replayed, const SwallowedKey* key) {
    holdForeground_ = target.foreground;
    holdFocus_ = target.focus;
    holdThread_ = target.threadId;
    shared_.targetLeft.store(false);
    holding_ = true;
    requestPending_ = true;
    holdStart_ = platform_.NowMs();
    if (replayed) {
        rematchHold_ = true;
    }
    if (!timerRunning_) {
        timerRunning_ = true;
        platform_.SetHoldTimer(true);
    }
    requestSeq_ = requestSeq_ == 0xFFFF ? 1 : static_cast<uint16_t>(requestSeq_ + 1);
    auto state = std::make_shared<ReqState>();
    state->seq = requestSeq_;
    state->focus = target.focus;
    if (key) {
        state->keyVk = key->vk;
        state->keyScan = key->scan;
        state->keyFlags = key->flags;
        state->keyChars.assign(key->keyChars);
        state->typedBefore.assign(key->typedBefore);
        state->keyPending.store(true);
    }
    reqState_ = std::move(state);
    return requestSeq_;
}

void Monitor::OnRuleSet(std::shared_ptr<const RuleSet> ruleSet) {
    ruleSet_ = std::move(ruleSet);
    // A fresh key for every set: the next one may carry another salt.
    digester_.Stop();
    if (ruleSet_ && ruleSet_->locked) {
        (void)digester_.Start(ruleSet_->salt);
    }
    ClearHistory();
}

void Monitor::OnRequestDone(uint16_t seq) {
    if (!requestPending_ || seq != requestSeq_) {
        return;
    }
    if (reqState_ && reqState_->seq == seq && reqState_->Transition(ReqPhase::kClaimed, ReqPhase::kClosed)) {
        DeliverPendingKey();
    }
    requestPending_ = false;
    ClearHistory();
    ReplayHeld();
}

void Monitor::OnHoldRequest(uint32_t expectedCount) {
    HoldHandshake& handshake = shared_.handshake;
    {
        std::lock_guard lock(handshake.mutex);
        if (handshake.state != HandshakeState::kAsked || handshake.expectedCount != expectedCount) {
            return;
        }
        const KeyTarget target =
            holding_ || shared_.inputCounter.load() != expectedCount ? KeyTarget{} : platform_.ForegroundTarget();
        if (target.foreground == 0 || platform_.BelongsToThisProcess(target.foreground)) {
            handshake.state = HandshakeState::kRefused;
        } else {
            (void)BeginHold(target, false, nullptr);
            handshake.slot = reqState_;
            handshake.state = HandshakeState::kStarted;
        }
    }
    handshake.answered.notify_all();
}

void Monitor::OnMonitorShutdown() {
    if (requestPending_ && reqState_) {
        (void)FinishFromMonitor(true);
    }
}

}  // namespace prm::expander
