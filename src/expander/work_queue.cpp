#include "expander/work_queue.h"

namespace prm::expander {

void WorkQueue::Push(Request request) {
    {
        std::lock_guard lock(mutex_);
        if (quit_) {
            return;
        }
        items_.push_back(std::move(request));
    }
    wake_.notify_one();
}

std::optional<Request> WorkQueue::WaitPop() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return quit_ || !items_.empty(); });
    if (quit_) {
        return std::nullopt;
    }
    Request request = std::move(items_.front());
    items_.pop_front();
    return request;
}

void WorkQueue::Quit() {
    std::deque<Request> dropped;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        dropped.swap(items_);
    }
    wake_.notify_all();
}

}  // namespace prm::expander
