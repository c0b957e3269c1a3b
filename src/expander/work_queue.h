#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "expander/request.h"

namespace prm::expander {

// The worker's first-in first-out queue of requests: one mutex, one condition variable, unbounded. Stopping
// empties it and wakes the worker.
class WorkQueue {
public:
    void Push(Request request);
    // Waits until a request is queued or the queue is told to quit; empty on quit.
    std::optional<Request> WaitPop();
    void Quit();
    void Reset();

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> items_;
    bool quit_ = false;
};

}  // namespace prm::expander
