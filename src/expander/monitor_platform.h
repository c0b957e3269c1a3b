#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "expander/input_events.h"
#include "expander/request.h"

namespace prm::expander {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool win = false;
};

// Where keys go: the foreground window, the focused window of its thread (or the foreground window itself), and
// that thread and process.
struct KeyTarget {
    WindowId foreground = 0;
    WindowId focus = 0;
    uint32_t threadId = 0;
    uint32_t processId = 0;
};

// A swallowed key's characters for the edit control it was meant for, when the user has left that field.
struct RedeliverJob {
    WindowId window = 0;
    std::u16string keyChars;
    std::u16string typedBefore;

    RedeliverJob() = default;
    RedeliverJob(WindowId w, std::u16string chars, std::u16string before)
        : window(w), keyChars(std::move(chars)), typedBefore(std::move(before)) {}
    RedeliverJob(RedeliverJob&&) noexcept = default;
    RedeliverJob& operator=(RedeliverJob&&) noexcept = default;
    ~RedeliverJob() {
        base::WipeString(keyChars);
        base::WipeString(typedBefore);
    }
};

// What the input monitor needs of the system. The real one answers from Win32 on the monitor thread (no call
// may wait: the hook procedure runs them); tests pass a fake with a controllable clock and a SendInput sink.
class MonitorPlatform {
public:
    virtual ~MonitorPlatform() = default;

    [[nodiscard]] virtual uint64_t NowMs() = 0;
    [[nodiscard]] virtual WindowId Foreground() = 0;
    [[nodiscard]] virtual bool BelongsToThisProcess(WindowId window) = 0;
    // The foreground window (0 when there is none) and the field that has the focus in its thread (the foreground
    // window itself when the thread reports none), read together.
    [[nodiscard]] virtual KeyTarget ForegroundTarget() = 0;
    // The focused window of a thread, 0 when it reports none.
    [[nodiscard]] virtual WindowId FocusOfThread(uint32_t threadId) = 0;
    // Same window, or an Excel grid followed by its cell editor (see IsSameFieldMove).
    [[nodiscard]] virtual bool SameField(WindowId earlier, WindowId later) = 0;
    [[nodiscard]] virtual std::u16string ClassName(WindowId window) = 0;
    [[nodiscard]] virtual bool IsPasswordEdit(WindowId window) = 0;
    [[nodiscard]] virtual Modifiers PhysicalModifiers() = 0;
    [[nodiscard]] virtual bool CapsLockOn() = 0;
    // The characters the key produces with the target thread's layout; a result below 1 means none (or a dead
    // key). `out` receives the characters.
    [[nodiscard]] virtual int Translate(uint32_t vk,
                                        uint32_t scan,
                                        const Modifiers& modifiers,
                                        bool capsLock,
                                        uint32_t threadId,
                                        std::u16string& out) = 0;
    [[nodiscard]] virtual bool IsElevated(uint32_t processId) = 0;
    // Returns how many inputs were inserted. Inside the hook procedure a platform may only queue the inputs (and
    // count them all inserted) and send them later, from the thread's loop.
    [[nodiscard]] virtual size_t SendInput(std::span<const InputEvent> inputs) = 0;
    // Sends what SendInput queued, in order; returns the replay batches that the system took only in part.
    [[nodiscard]] virtual std::vector<uint16_t> FlushDeferredSends() = 0;
    virtual void SetHoldTimer(bool running) = 0;
    virtual void Enqueue(Request request) = 0;
    // Hands the job to the main thread; false when it could not (the caller still owns the job).
    [[nodiscard]] virtual bool PostRedeliver(RedeliverJob& job) = 0;
    virtual void PostNotice(ExpanderNotice notice) = 0;
};

// The class rule of "the same field": typing into an Excel cell moves the focus from the grid to its editor.
[[nodiscard]] bool IsSameFieldMove(std::u16string_view earlierClass,
                                   std::u16string_view laterClass,
                                   bool sameTopLevel,
                                   bool sameThread);

}  // namespace prm::expander
