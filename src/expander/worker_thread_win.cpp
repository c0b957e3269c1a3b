#include <windows.h>

#include <objbase.h>

#include <memory>

#include "expander/desktop_win.h"
#include "expander/engine.h"
#include "expander/expander_runtime_win.h"
#include "expander/uia_win.h"
#include "ui/catch_all.h"

namespace prm::expander {

DWORD WINAPI WorkerThread(void* parameter) {
    const std::unique_ptr<std::shared_ptr<ExpanderRuntime>> owned(
        static_cast<std::shared_ptr<ExpanderRuntime>*>(parameter));
    const std::shared_ptr<ExpanderRuntime> run = *owned;
    ui::CatchAll([&] {
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            Win32Platform platform(run.get());
            Engine engine(platform, run->shared);
            ServeRequests(*run, engine);
            UiaRelease();
        }
        if (SUCCEEDED(com)) {
            ::CoUninitialize();
        }
    });
    run->workerFinished.store(true);
    return 0;
}

}  // namespace prm::expander
