#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "expander/monitor_platform.h"
#include "expander/request.h"
#include "expander/work_queue.h"

namespace prm::expander {

class Engine;

// What the expander's threads share for one run, from a start to its stop. Each thread holds its own reference,
// so a worker that a stop gave up waiting for can only ever reach its own finished run: its quit queue, its tag
// (which the next run's monitor does not own) and its monitor, which has gone.
struct ExpanderRun {
    ExpanderShared shared;
    WorkQueue queue;
    std::atomic<bool> workerFinished{false};
    // Re-delivery jobs the monitor could not post while stopping; the stop runs them.
    std::mutex jobsMutex;
    std::vector<RedeliverJob> stoppingJobs;

    ExpanderRun() = default;
    ExpanderRun(const ExpanderRun&) = delete;
    ExpanderRun& operator=(const ExpanderRun&) = delete;
};

// Pushes a copy to the run's work queue and wakes its worker.
void EnqueueRequest(ExpanderRun& run, Request request);

// The worker's loop: carries out the run's requests until the run is stopped, then reports that it finished.
void ServeRequests(ExpanderRun& run, Engine& engine);

}  // namespace prm::expander
