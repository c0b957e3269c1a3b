#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "app/mailbox.h"
#include "expander/monitor_platform.h"
#include "expander/request.h"
#include "expander/work_queue.h"

namespace prm::expander {

// Thread messages of the monitor thread.
inline constexpr UINT WM_APP_RULESET = WM_APP + 50;
inline constexpr UINT WM_APP_REQUEST_DONE = WM_APP + 51;
inline constexpr UINT WM_APP_HOLD_REQUEST = WM_APP + 52;
inline constexpr UINT WM_APP_MONITOR_SHUTDOWN = WM_APP + 53;
// Carry out the sends the hook procedure queued.
inline constexpr UINT WM_APP_SEND_DEFERRED = WM_APP + 54;

// What the expander's threads share for one run (started by InstallRuleSet, ended by StopMonitor).
struct ExpanderRuntime {
    ExpanderShared shared;
    WorkQueue queue;
    std::atomic<DWORD> monitorThreadId{0};
    std::atomic<bool> workerFinished{false};
    // Re-delivery jobs the monitor could not post while stopping; StopMonitor runs them.
    std::mutex jobsMutex;
    std::vector<RedeliverJob> stoppingJobs;
};

ExpanderRuntime& Runtime();

// A re-delivery job travelling to the main thread through its mailbox; the job wipes its texts.
struct RedeliverRecord final : app::MailRecord {
    RedeliverJob job;
    explicit RedeliverRecord(RedeliverJob&& j) : job(std::move(j)) {}
};

// Posts a new rule set to the running monitor thread; false (the old set stays) when the post fails.
bool PostRuleSet(DWORD threadId, std::shared_ptr<const RuleSet> ruleSet);

// Pushes a copy to the work queue and wakes the worker.
void EnqueueRequest(Request request);

// Thread bodies; `startEvent` is signalled once the thread reports whether it is up.
struct MonitorStart {
    std::shared_ptr<const RuleSet> ruleSet;
    HANDLE startEvent = nullptr;
    bool hookInstalled = false;
};
DWORD WINAPI MonitorThread(void* start);
DWORD WINAPI WorkerThread(void* unused);

}  // namespace prm::expander
