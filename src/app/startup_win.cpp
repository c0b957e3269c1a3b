#include "app/startup_win.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <vector>

#include "app/app_state_win.h"
#include "app/command_line.h"
#include "app/entry_points_win.h"
#include "app/main_window_win.h"
#include "app/messages.h"
#include "app/notices.h"
#include "app/single_instance_win.h"
#include "base/handle_win.h"
#include "base/wide_win.h"
#include "storage/data_folder.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"

namespace prm::app {

namespace {

std::u16string ModulePath(HINSTANCE instance) {
    // The path has no length limit: grow until GetModuleFileNameW stops truncating.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length = ::GetModuleFileNameW(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return base::FromWide(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<std::u16string> CommandLineArguments(bool& ok) {
    std::vector<std::u16string> arguments;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    ok = argv != nullptr;
    if (argv) {
        for (int i = 1; i < count; ++i) {
            arguments.push_back(base::FromWide(argv[i]));
        }
        ::LocalFree(argv);
    }
    return arguments;
}

std::u16string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::u16string result;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) {
        result = base::FromWide(path);
    }
    ::CoTaskMemFree(path);
    return result;
}

bool StartedFromStartupFolder() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_TITLEISLINKNAME) || !startup.lpTitle) {
        return false;
    }
    const std::vector<std::u16string> folders = {KnownFolder(FOLDERID_Startup), KnownFolder(FOLDERID_CommonStartup)};
    return IsStartupShortcut(
        base::FromWide(startup.lpTitle), folders, [](std::u16string_view a, std::u16string_view b) {
            return ::CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                                          reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size()),
                                          TRUE) == CSTR_EQUAL;
        });
}

StartOptions ReadStartOptions() {
    bool split = false;
    const std::vector<std::u16string> arguments = CommandLineArguments(split);
    StartOptions options = split ? ParseArguments(arguments) : StartOptions{};
    if (!options.trayStart && StartedFromStartupFolder()) {
        options.trayStart = true;
    }
    return options;
}

int RunMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreTranslateNavigation(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int RunApplication(HINSTANCE instance) {
    AppState& state = State();
    state.instance = instance;
    const StartOptions options = ReadStartOptions();

    base::UniqueKernelHandle mutex;
    if (AnotherInstanceRuns(mutex)) {
        HandOverToRunningInstance(options);
        return 0;
    }

    const bool comInitialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    ::InitCommonControlsEx(&controls);

    storage::FileSystem& files = storage::SystemFiles();
    storage::SetExecutablePath(ModulePath(nullptr));
    std::u16string folderMessage;
    const bool folderUsable = storage::PrepareDataFolder(files, storage::DataFolderPath(), folderMessage);
    const std::u16string recoveryNotice = RecoverVaultAtStart();
    (void)storage::LoadSettingsFile(files, storage::SettingsPath(), storage::CurrentSettings());

    RegisterWindowClasses();
    state.mainWindow = CreateMainWindow(instance);
    state.taskbarCreatedMessage = ::RegisterWindowMessageW(L"TaskbarCreated");
    if (state.mainWindow) {
        if (state.taskbarCreatedMessage != 0) {
            ::ChangeWindowMessageFilterEx(state.mainWindow, state.taskbarCreatedMessage, MSGFLT_ALLOW, nullptr);
        }
        ::ChangeWindowMessageFilterEx(state.mainWindow, WM_APP_OPEN, MSGFLT_ALLOW, nullptr);
        AddTrayIcon();
    }
    const std::u16string hotkeyFailures = RegisterAllHotkeys();

    if (!folderUsable) {
        ::MessageBoxW(nullptr, base::Wide(folderMessage), L"파로민", MB_ICONWARNING | MB_SETFOREGROUND);
    } else {
        OfferLegacyImportIfNeeded();
    }

    if (state.mainWindow && ::IsWindow(state.mainWindow)) {
        StartExpander();
        ApplyClockWheelSetting();
        if (!recoveryNotice.empty()) {
            ShowNotice(recoveryNotice, NoticeKind::kInfo);
        } else if (!hotkeyFailures.empty()) {
            ShowNotice(HotkeyFailureNotice(hotkeyFailures), NoticeKind::kWarning);
        }
        if (!options.trayStart && (options.command || !storage::CurrentSettings().trayStart)) {
            const WPARAM command = static_cast<WPARAM>(options.command.value_or(OpenCommand::kPalette));
            ::PostMessageW(state.mainWindow, WM_APP_OPEN, command, 0);
        }
        RunMessageLoop();
    }

    if (comInitialised) {
        ::CoUninitialize();
    }
    if (mutex) {
        ::ReleaseMutex(mutex.Get());
    }
    return 0;
}

}  // namespace prm::app
