#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "app/mailbox.h"
#include "expander/engine_platform.h"
#include "expander/expander_run.h"
#include "expander/monitor_platform.h"
#include "expander/request.h"

namespace prm::expander {

// Thread messages of the monitor thread.
inline constexpr UINT WM_APP_RULESET = WM_APP + 50;
inline constexpr UINT WM_APP_REQUEST_DONE = WM_APP + 51;
inline constexpr UINT WM_APP_HOLD_REQUEST = WM_APP + 52;
inline constexpr UINT WM_APP_MONITOR_SHUTDOWN = WM_APP + 53;
// Carry out the sends the hook procedure queued.
inline constexpr UINT WM_APP_SEND_DEFERRED = WM_APP + 54;

// One run of the expander's threads (started by InstallRuleSet, ended by StopMonitor), with the monitor thread's
// id for the messages of this run.
struct ExpanderRuntime : ExpanderRun {
    std::atomic<DWORD> monitorThreadId{0};
};

// A re-delivery job travelling to the main thread through its mailbox; the job wipes its texts.
struct RedeliverRecord final : app::MailRecord {
    RedeliverJob job;
    explicit RedeliverRecord(RedeliverJob&& j) : job(std::move(j)) {}
};

// An unlock request travelling to the main thread through its mailbox.
struct UnlockRecord final : app::MailRecord {
    UnlockRequestInfo info;
    explicit UnlockRecord(UnlockRequestInfo i) : info(std::move(i)) {}
};

// After an unlock asked for by the locked mode (main thread): whether the field has the keyboard again, and the
// replacement request for the unlocked list.
bool RefocusTarget(const UnlockRequestInfo& info);
void CreateAfterUnlock(const UnlockRequestInfo& info);

// Posts a new rule set to the running monitor thread; false (the old set stays) when the post fails.
bool PostRuleSet(DWORD threadId, std::shared_ptr<const RuleSet> ruleSet);

// Thread bodies; `startEvent` is signalled once the thread reports whether it is up. Each thread keeps its own
// reference to the run.
struct MonitorStart {
    std::shared_ptr<ExpanderRuntime> run;
    std::shared_ptr<const RuleSet> ruleSet;
    HANDLE startEvent = nullptr;
    bool hookInstalled = false;
};
DWORD WINAPI MonitorThread(void* start);
// `run` is a heap `std::shared_ptr<ExpanderRuntime>` that the thread takes over.
DWORD WINAPI WorkerThread(void* run);

}  // namespace prm::expander
