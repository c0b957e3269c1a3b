#include <windows.h>

#include <objbase.h>

#include "expander/desktop_win.h"
#include "expander/engine.h"
#include "expander/expander_runtime_win.h"
#include "expander/uia_win.h"
#include "ui/catch_all.h"

namespace prm::expander {

DWORD WINAPI WorkerThread(void*) {
    ui::CatchAll([] {
        ExpanderRuntime& runtime = Runtime();
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            Win32Platform platform;
            Engine engine(platform, runtime.shared);
            while (std::optional<Request> request = runtime.queue.WaitPop()) {
                ui::CatchAll([&] { engine.Process(*request); });
            }
            UiaRelease();
        }
        if (SUCCEEDED(com)) {
            ::CoUninitialize();
        }
    });
    Runtime().workerFinished.store(true);
    return 0;
}

}  // namespace prm::expander
