#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "expander/engine_platform.h"
#include "expander/excel.h"
#include "expander/input_events.h"
#include "expander/locked_match.h"
#include "expander/request.h"

namespace prm::expander {

// Phases a request's work passes through; the first three write into the target.
enum class Phase : uint8_t { kReplace, kKeys, kCommit, kFinish, kHeld, kHeldFallback, kUndo };

// Strategy (and reader) numbers.
inline constexpr int kStrategyNone = 0;
inline constexpr int kStrategyEdit = 1;
inline constexpr int kStrategyRichEdit = 2;
inline constexpr int kStrategyScintilla = 3;
inline constexpr int kStrategyUia = 4;
inline constexpr int kStrategyExcel = 5;

// DecideForm's answers.
inline constexpr int kFormNeither = 0;
inline constexpr int kFormEnglish = 1;
inline constexpr int kFormHangul = 2;
inline constexpr int kFormUnknown = 3;

// The physical modifier keys KeysReplace releases around the body and restores afterwards.
struct HeldModifiers {
    bool down[8] = {};  // VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LWIN, VK_RWIN
};

// The whole input list of a typed replacement: release held modifiers (after a tap of the marker key when Alt or
// a Windows key is among them, so no menu opens), erase, type the body, restore the modifiers, end marker. Every
// entry carries `keyTag` except the end marker, which carries `endTag`.
void BuildKeysReplaceInputs(const HeldModifiers& modifiers,
                            size_t eraseCount,
                            std::u16string_view body,
                            bool shiftEnter,
                            bool altEnter,
                            uint32_t backScan,
                            uint32_t returnScan,
                            uint64_t keyTag,
                            uint64_t endTag,
                            InputList& out);

// Line breaks (CR, LF or CR LF each as one) rewritten as `lineBreak`.
std::u16string ConvertLineBreaks(std::u16string_view text, std::u16string_view lineBreak);

// The swallowed key while a writing strategy has taken it over. A strategy that ends without replacing it gives it
// back before it leaves its phase (once the phase is left the monitor may close the request and look for the key);
// an exception gives it back on the way out, before the request's phases are left.
class TakenKey {
public:
    TakenKey() = default;
    TakenKey(const TakenKey&) = delete;
    TakenKey& operator=(const TakenKey&) = delete;
    ~TakenKey() { GiveBack(); }

    void Take(ReqState* state) {
        state_ = state;
        if (!state) {
            return;
        }
        // Marked taken before it leaves `keyPending`: the monitor never sees the key in neither place.
        state->keyTaken.store(true);
        taken_ = state->keyPending.exchange(false);
        if (!taken_) {
            state->keyTaken.store(false);
        }
    }
    [[nodiscard]] bool Taken() const { return taken_; }
    // Replaced together with the abbreviation, or may have been, or delivered: settled.
    void Keep() {
        if (taken_) {
            taken_ = false;
            state_->keyTaken.store(false);
        }
    }
    void GiveBack() {
        if (taken_) {
            taken_ = false;
            state_->keyPending.store(true);
            state_->keyTaken.store(false);
        }
    }

private:
    ReqState* state_ = nullptr;
    bool taken_ = false;
};

// The replacement engine: carries out one request at a time on the worker thread.
class Engine {
public:
    static constexpr uint64_t kTypeBodyDeadlineMs = 2500;

    Engine(EnginePlatform& platform, ExpanderShared& shared);

    // One request taken from the work queue. Nothing escapes: a request whose handler failed (memory ran out) is
    // handed back to the monitor at once.
    void Process(Request& request);

    // The worker side of the ReqState protocol.
    [[nodiscard]] bool EnterPhase(Request& request, Phase phase);
    void LeavePhase(Request& request);
    void MarkDone(Request& request);

    void FinishRequest(Request& request, bool replaced);
    void ReplaceRequest(Request& request);
    // The locked mode: confirm a detected abbreviation in the field and ask the main thread for the password;
    // after the unlock, replace it (nothing is held for either).
    void LockedHitRequest(Request& request);
    void AfterUnlockRequest(Request& request);
    void PostUnlockRequest(const Request& request, int64_t entry, bool hangul, bool ignoreCase);

    [[nodiscard]] bool EditReplace(WindowId window,
                                   std::u16string_view eraseText,
                                   std::u16string_view body,
                                   bool richEdit,
                                   bool ignoreCase,
                                   Request& request);
    [[nodiscard]] bool ScintillaReplace(WindowId window,
                                        uint32_t processId,
                                        std::u16string_view eraseText,
                                        std::u16string_view body,
                                        bool ignoreCase,
                                        bool& definitive,
                                        Request& request);
    [[nodiscard]] bool KeysReplace(Request& request, size_t eraseCount, std::u16string_view body, bool shiftEnter);

    // Excel's cell editor: replaced only while a cell is being edited and the same cell keeps being edited.
    [[nodiscard]] bool IsCellEditing(const Request& request, WindowId& focus);
    [[nodiscard]] bool ExcelCommitAllowed(WindowId xlmain, std::u16string_view eraseText);
    // 0: nothing was done (the caller falls back); 1: the keystrokes were attempted or a guard stopped them.
    [[nodiscard]] int ExcelReplace(Request& request,
                                   std::u16string_view eraseText,
                                   std::u16string_view body,
                                   bool ignoreCase);

    [[nodiscard]] bool IsHangulMode(WindowId focus, uint32_t threadId);
    [[nodiscard]] int ChooseReader(const Request& request, WindowId focus, bool& multiline);
    [[nodiscard]] CaretText ReadCaretText(int strategy, const Request& request, WindowId window, size_t count);
    [[nodiscard]] bool WaitForText(const Request& request, WindowId window, int strategy, std::u16string_view text);
    [[nodiscard]] int DecideForm(const Request& request,
                                 WindowId window,
                                 std::u16string_view typed,
                                 std::u16string_view hangulForm,
                                 bool ignoreCase,
                                 std::u16string& actualText);
    [[nodiscard]] bool UiaTextBeforeCaretIs(uint32_t processId, std::u16string_view text, bool ignoreCase);

    void SendSingleKey(uint32_t vk, uint16_t seq);
    [[nodiscard]] bool SendHeldKey(Request& request);
    void ReleaseHeldKey(Request& request);

    // The last window prepared for UI Automation by a warm-up request.
    [[nodiscard]] WindowId PreparedWindow() const { return preparedWindow_; }

    // Text-match: the worker reads the field's text instead of trusting the typing history.
    void CheckRequest(Request& request);
    // Asks the monitor to start holding; the request then owns the monitor's new ReqState. The sequence, or 0
    // when the monitor refused or did not answer in time.
    [[nodiscard]] uint16_t RequestHold(Request& request, uint32_t expectedCount);
    void ReleaseSwallowed(Request& request);

private:
    // Checked right before the keystrokes go; `changed` set when the user moved to another cell.
    using KeysGuard = std::function<bool(bool& changed)>;
    [[nodiscard]] bool KeysReplaceGuarded(Request& request,
                                          size_t eraseCount,
                                          std::u16string_view body,
                                          bool shiftEnter,
                                          const KeysGuard* guard,
                                          bool altEnter,
                                          bool& skipped,
                                          bool& changed);
    // Worker-local state of one replacement.
    struct Job {
        const Snippet* snippet = nullptr;
        std::u16string erase;
        bool needsCommit = false;
        bool committed = false;
        int strategy = kStrategyNone;

        ~Job() { base::WipeString(erase); }
    };
    // The locked mode's last steps: the field must take text, then the main thread asks for the password.
    void AskUnlockIfFieldAccepts(const Request& request, int64_t entry, bool hangul);
    // Text-match: the field's text before the caret, read until two reads agree.
    [[nodiscard]] bool StableRead(const Request& request, int reader, size_t count, CaretText& out);

    [[nodiscard]] bool Claim(Request& request);
    // A writing strategy takes over the swallowed key. False when the monitor has aborted the request: the
    // strategy then writes nothing, and a key it took is delivered here.
    [[nodiscard]] bool TakeSwallowedKey(Request& request, TakenKey& key);
    [[nodiscard]] bool StillInField(const Request& request);
    [[nodiscard]] bool Stale(const Request& request) const;
    void AppendSwallowedKeyDown(const Request& request, InputList& inputs);
    [[nodiscard]] bool CommitComposition(Request& request, Job& job);
    void UndoCommitSpace(Request& request, Job& job);
    void FallBack(Request& request, Job& job);
    void TypeBody(Request& request, Job& job, bool shiftEnter);
    [[nodiscard]] FieldProbe ProbeWithRetries(const Request& request,
                                              std::u16string_view className,
                                              uint32_t intervalMs,
                                              int retries,
                                              uint64_t withinMs);
    [[nodiscard]] bool ReadEditCaretMatching(WindowId window,
                                             std::u16string_view eraseText,
                                             bool ignoreCase,
                                             bool quietBefore,
                                             uint32_t& caret);

    [[nodiscard]] bool AfterUnlockReplace(Request& request, std::u16string_view erase, std::u16string_view body);

    EnginePlatform& platform_;
    ExpanderShared& shared_;
    WindowId preparedWindow_ = 0;
    CheckDigester digester_;  // the worker's digest key, restarted only for another salt
};

// Puts a swallowed key's characters into the edit control they were meant for, when it still shows the text
// they followed. Runs on the worker and, for re-delivery jobs, on the main thread.
void Redeliver(EnginePlatform& platform,
               WindowId window,
               std::u16string_view keyChars,
               std::u16string_view typedBefore);

}  // namespace prm::expander
