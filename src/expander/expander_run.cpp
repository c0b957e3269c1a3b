#include "expander/expander_run.h"

#include "expander/engine.h"
#include "ui/catch_all.h"

namespace prm::expander {

void EnqueueRequest(ExpanderRun& run, Request request) {
    run.queue.Push(std::move(request));
}

void ServeRequests(ExpanderRun& run, Engine& engine) {
    while (std::optional<Request> request = run.queue.WaitPop()) {
        ui::CatchAll([&] { engine.Process(*request); });
    }
    run.workerFinished.store(true);
}

}  // namespace prm::expander
