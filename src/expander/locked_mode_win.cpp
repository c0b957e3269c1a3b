#include <windows.h>

#include <memory>

#include "app/entry_points_win.h"
#include "expander/desktop_win.h"
#include "expander/expander_runtime_win.h"
#include "expander/expander_win.h"
#include "expander/locked_match.h"
#include "expander/refocus.h"
#include "security/password_dialog_win.h"
#include "security/vault_state.h"

namespace prm::expander {

namespace {

void PostNotice(ExpanderNotice notice) {
    Win32Platform platform;
    platform.PostNotice(notice);
}

RefocusObservation Look(const UnlockRequestInfo& info, uint64_t elapsedMs) {
    RefocusObservation look;
    look.elapsedMs = elapsedMs;
    const HWND target = ToHwnd(info.foreground);
    const HWND recorded = ToHwnd(info.focus);
    look.targetExists = ::IsWindow(target) != FALSE;
    if (!look.targetExists) {
        return look;
    }
    const HWND front = ::GetForegroundWindow();
    look.targetInFront = front == target;
    look.otherInFront = front != nullptr && front != target;
    look.focusIsChildOfTarget = recorded != target && ::IsChild(target, recorded) != FALSE;
    if (!look.targetInFront || !look.focusIsChildOfTarget) {
        return look;
    }
    DWORD_PTR ignored = 0;
    look.answered = ::SendMessageTimeoutW(target, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 300, &ignored) != 0 &&
                    ::IsHungAppWindow(target) == FALSE;
    if (!look.answered) {
        return look;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    HWND focus = nullptr;
    if (::GetGUIThreadInfo(info.threadId, &thread)) {
        focus = thread.hwndFocus;
    }
    if (focus == recorded) {
        look.focus = RefocusObservation::Focus::kRecorded;
    } else if (focus != nullptr && focus != target) {
        look.focus = RefocusObservation::Focus::kOtherChild;
    }
    return look;
}

// The dialog took the keyboard: give the recorded field its focus back when nothing else in the target has it.
void GiveFocusBack(const UnlockRequestInfo& info) {
    const DWORD own = ::GetCurrentThreadId();
    if (!::AttachThreadInput(own, info.threadId, TRUE)) {
        return;
    }
    if (::GetFocus() == nullptr || ::GetFocus() == ToHwnd(info.foreground)) {
        ::SetFocus(ToHwnd(info.focus));
    }
    ::AttachThreadInput(own, info.threadId, FALSE);
}

}  // namespace

bool RefocusTarget(const UnlockRequestInfo& info) {
    RefocusTracker tracker;
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        switch (tracker.Observe(Look(info, ::GetTickCount64() - start))) {
            case RefocusTracker::Step::kYes:
                return true;
            case RefocusTracker::Step::kNo:
                return false;
            case RefocusTracker::Step::kWaitAndSetFocus:
                GiveFocusBack(info);
                break;
            case RefocusTracker::Step::kWait:
                break;
        }
        ::Sleep(RefocusTracker::kIntervalMs);
    }
}

void CreateAfterUnlock(const UnlockRequestInfo& info) {
    const std::shared_ptr<const RuleSet> set = InstalledRuleSet();
    const std::shared_ptr<const std::vector<Snippet>> list = ExpanderSnippets();
    const int64_t index = list ? RuleIndexOfEntry(*list, info.entry) : -1;
    if (!ExpanderRunning() || !set || set->locked || index < 0 || static_cast<size_t>(index) >= set->snippets->size()) {
        if (!info.retype) {
            PostNotice(ExpanderNotice::kUnlockedNotReplaced);
        }
        return;
    }
    Request request = AfterUnlockRequest(info, set, index, ::GetTickCount64());
    if (!EnqueueExpanderRequest(std::move(request)) && !info.retype) {
        PostNotice(ExpanderNotice::kUnlockedNotReplaced);
    }
}

}  // namespace prm::expander

namespace prm::app {

void OnUnlockRequest(std::unique_ptr<MailRecord> record) {
    const auto* unlock = dynamic_cast<const expander::UnlockRecord*>(record.get());
    if (!unlock) {
        return;
    }
    const expander::UnlockRequestInfo& info = unlock->info;
    if (!security::CurrentVault().IsLocked()) {
        expander::CreateAfterUnlock(info);
        return;
    }
    // With a password dialog already open the request is dropped (that dialog comes to the front); a cancel
    // leaves the typed text as it is.
    bool foregroundReturned = false;
    const auto reason = info.retype ? security::UnlockReason::kTypedRetype : security::UnlockReason::kTypedReplace;
    if (!security::AskUnlockForTypedAbbreviation(expander::ToHwnd(info.foreground), reason, foregroundReturned)) {
        return;
    }
    if (expander::RefocusTarget(info)) {
        expander::CreateAfterUnlock(info);
    } else if (!info.retype) {
        expander::PostNotice(expander::ExpanderNotice::kUnlockedNotReplaced);
    }
}

}  // namespace prm::app
