#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "expander/request.h"

namespace prm::expander {

// The worker's first-in first-out queue of requests: one mutex, one condition variable, unbounded. Stopping
// empties it and wakes the worker. A queue that quit stays quit: each run of the expander has its own.
class WorkQueue {
public:
    void Push(Request request);
    // Waits until a request is queued or the queue is told to quit; empty on quit.
    std::optional<Request> WaitPop();
    void Quit();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> items_;
    bool quit_ = false;
};

}  // namespace prm::expander
