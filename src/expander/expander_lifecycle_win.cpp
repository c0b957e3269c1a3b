#include <windows.h>

#include <bcrypt.h>

#include <atomic>
#include <string>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"
#include "expander/conflicts.h"
#include "expander/desktop_win.h"
#include "expander/engine.h"
#include "expander/expander_runtime_win.h"
#include "expander/expander_win.h"
#include "expander/locked_match.h"
#include "security/data_files.h"
#include "security/vault_state.h"
#include "storage/file_system_win.h"
#include "storage/settings_file.h"

namespace prm::expander {

namespace {

constexpr DWORD kWorkerStopMs = 3000;
constexpr DWORD kFinalJoinMs = 5000;

// Main thread only.
struct Lifecycle {
    bool running = false;
    bool loadFailed = false;
    bool locked = false;
    HANDLE monitorThread = nullptr;
    HANDLE workerThread = nullptr;
    // The current run; its threads hold their own references and outlive it when a stop gives up on them.
    std::shared_ptr<ExpanderRuntime> run;
    std::shared_ptr<const std::vector<Snippet>> snippets = std::make_shared<const std::vector<Snippet>>();
    std::shared_ptr<const RuleSet> installed;  // the set handed over last
};

Lifecycle& State() {
    static Lifecycle lifecycle;
    return lifecycle;
}

RuleOptions CurrentOptions() {
    const storage::AppSettings& settings = storage::CurrentSettings();
    return RuleOptions{settings.snippetTextMatch, settings.snippetIgnoreCase};
}

// The running run's tag for the other tools' keystrokes, read from any thread; 0 while the expander is off.
std::atomic<uint32_t> g_publishedTag{0};

// Drawn anew at every start and never stored: nothing outside this run can know it.
uint32_t RandomTag() {
    uint32_t tag = 0;
    while (tag == 0) {
        if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&tag), sizeof tag,
                                              BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            tag = static_cast<uint32_t>(::GetTickCount64() * 2654435761u) | 1u;
        }
    }
    return tag;
}

void PostExpanderNotice(ExpanderNotice notice) {
    if (HWND main = app::MainWindow()) {
        ::PostMessageW(main, app::WM_APP_EXPANDER_NOTICE, static_cast<WPARAM>(notice), 0);
    }
}

void ShowConflictNotice(const std::vector<Snippet>& list) {
    const uint64_t count = CountListedConflicts(list, CurrentOptions().ignoreCase);
    if (count == 0) {
        return;
    }
    const std::string number = std::to_string(count);
    app::ShowNotice(u"텍스트 대치 약어 충돌 " + std::u16string(number.begin(), number.end()) +
                        u"건: 원본은 그대로 두고 해당 약어의 자동 대치만 보류했습니다. 텍스트 대치 창에서 확인하세요.",
                    app::NoticeKind::kWarning);
}

void CloseThreadHandle(HANDLE& thread) {
    if (thread) {
        ::CloseHandle(thread);
        thread = nullptr;
    }
}

// Starts the worker, then the monitor with the rule set; true when the keyboard hook is installed.
bool StartThreads(std::shared_ptr<const RuleSet> ruleSet) {
    Lifecycle& state = State();
    // A fresh run each time: a worker left behind by the last stop keeps the old one to itself.
    state.run = std::make_shared<ExpanderRuntime>();
    state.run->shared.tag.value = RandomTag();
    g_publishedTag.store(state.run->shared.tag.value);
    auto workerRun = std::make_unique<std::shared_ptr<ExpanderRuntime>>(state.run);
    state.workerThread = ::CreateThread(nullptr, 0, WorkerThread, workerRun.get(), 0, nullptr);
    if (!state.workerThread) {
        return false;
    }
    (void)workerRun.release();  // the worker owns it now
    MonitorStart start;
    start.run = state.run;
    start.ruleSet = std::move(ruleSet);
    start.startEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!start.startEvent) {
        return false;
    }
    state.monitorThread = ::CreateThread(nullptr, 0, MonitorThread, &start, 0, nullptr);
    bool installed = false;
    if (state.monitorThread) {
        // A thread that fails before it reports, or exits early, ends the wait too: it counts as no hook.
        const HANDLE handles[2] = {start.startEvent, state.monitorThread};
        installed = ::WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 && start.hookInstalled;
    }
    ::CloseHandle(start.startEvent);
    return installed;
}

void StopThreads() {
    Lifecycle& state = State();
    if (!state.run) {
        state.running = false;
        return;
    }
    ExpanderRuntime& runtime = *state.run;
    runtime.shared.stopping.store(true);
    if (state.workerThread) {
        runtime.queue.Quit();
        const ULONGLONG start = ::GetTickCount64();
        while (!runtime.workerFinished.load() && ::GetTickCount64() - start < kWorkerStopMs) {
            ::Sleep(20);
        }
        if (!runtime.workerFinished.load()) {
            if (const DWORD monitor = runtime.monitorThreadId.load()) {
                ::PostThreadMessageW(monitor, WM_APP_MONITOR_SHUTDOWN, 0, 0);
            }
        }
        // Bounded: a worker stuck in a hung target must not keep the program from exiting.
        ::WaitForSingleObject(state.workerThread, kFinalJoinMs);
        CloseThreadHandle(state.workerThread);
    }
    if (state.monitorThread) {
        if (const DWORD monitor = runtime.monitorThreadId.load()) {
            ::PostThreadMessageW(monitor, WM_QUIT, 0, 0);
        }
        ::WaitForSingleObject(state.monitorThread, kFinalJoinMs);
        CloseThreadHandle(state.monitorThread);
    }
    runtime.monitorThreadId.store(0);
    std::vector<RedeliverJob> jobs;
    {
        std::lock_guard lock(runtime.jobsMutex);
        jobs.swap(runtime.stoppingJobs);
    }
    if (!jobs.empty()) {
        Win32Platform platform;
        for (const RedeliverJob& job : jobs) {
            Redeliver(platform, job.window, job.keyChars, job.typedBefore);
        }
    }
    g_publishedTag.store(0);
    state.run.reset();
    state.running = false;
}

constexpr char16_t kLoadFailedNotice[] =
    u"텍스트 대치 저장 파일을 열 수 없어 대치를 쉽니다. 원본은 덮어쓰지 않았습니다.";

// Loads the snippet file and installs its rules; `existed` tells whether the file was there.
bool LoadAndInstall(bool noticeOnFailure, bool* existed = nullptr) {
    Lifecycle& state = State();
    std::vector<Snippet> list;
    const security::LoadStatus status =
        security::LoadSnippetsFile(storage::SystemFiles(), security::CurrentVault(), list);
    if (status != security::LoadStatus::kOk && status != security::LoadStatus::kMissing) {
        state.loadFailed = true;
        if (noticeOnFailure) {
            app::ShowNotice(std::u16string(kLoadFailedNotice) + u" (텍스트 대치 창에서 확인)",
                            app::NoticeKind::kWarning);
        }
        return false;
    }
    if (existed) {
        *existed = status == security::LoadStatus::kOk;
    }
    auto snapshot = std::make_shared<const std::vector<Snippet>>(std::move(list));
    state.snippets = snapshot;
    state.loadFailed = false;
    state.locked = false;
    InstallRuleSet(BuildRuleSet(snapshot, CurrentOptions()));
    ShowConflictNotice(*snapshot);
    return true;
}

// The locked set from the snippet file's check values: kOk with the set, kMissing, or a failure.
security::LoadStatus ReadLockedRuleSet(std::shared_ptr<const RuleSet>& set) {
    security::CheckValues values;
    const security::LoadStatus status = security::ReadCheckValues(storage::SystemFiles(), values);
    if (status == security::LoadStatus::kOk) {
        set = BuildLockedRuleSetFrom(values, CurrentOptions());
    }
    for (security::CheckEntry& entry : values.entries) {
        entry = security::CheckEntry{};
    }
    return status;
}

}  // namespace

void InstallRuleSet(std::shared_ptr<const RuleSet> ruleSet) {
    Lifecycle& state = State();
    state.installed = ruleSet;
    const bool empty = !ruleSet || (ruleSet->locked ? ruleSet->checkEntries.empty() : ruleSet->snippets->empty());
    if (empty) {
        app::StopMonitor();
        return;
    }
    if (state.running) {
        (void)PostRuleSet(state.run ? state.run->monitorThreadId.load() : 0, std::move(ruleSet));
        return;
    }
    state.running = true;
    if (!StartThreads(std::move(ruleSet))) {
        app::StopMonitor();
        PostExpanderNotice(ExpanderNotice::kHookFailed);
    }
}

bool ReloadExpander() {
    if (security::CurrentVault().IsLocked()) {
        State().locked = true;
        return false;
    }
    bool existed = false;
    if (!LoadAndInstall(false, &existed)) {
        return false;
    }
    if (existed) {
        RefreshCheckValues();
    }
    return true;
}

bool StartLocked() {
    Lifecycle& state = State();
    state.snippets = std::make_shared<const std::vector<Snippet>>();
    state.locked = true;
    ruleGeneration.fetch_add(1);
    std::shared_ptr<const RuleSet> set;
    const security::LoadStatus status = ReadLockedRuleSet(set);
    if (status == security::LoadStatus::kOk) {
        InstallRuleSet(std::move(set));
        return true;
    }
    // Without check values there is nothing to watch for.
    InstallRuleSet(nullptr);
    if (status == security::LoadStatus::kMissing) {
        return true;
    }
    app::ShowNotice(kLoadFailedNotice, app::NoticeKind::kWarning);
    return false;
}

void RefreshCheckValues() {
    const Lifecycle& state = State();
    const security::VaultState& vault = security::CurrentVault();
    if (vault.Mode() != security::ProtectionMode::kPassword || vault.IsLocked() || vault.SwitchPending() ||
        state.loadFailed || state.locked) {
        return;
    }
    security::CheckValues values;
    if (security::ReadCheckValues(storage::SystemFiles(), values) != security::LoadStatus::kOk || values.level >= 3) {
        return;
    }
    // Saving again writes the current block, which also serves ignore-case and the conflicts.
    std::u16string message;
    (void)security::SaveSnippetsFile(storage::SystemFiles(), vault, *state.snippets, message);
}

bool EnqueueExpanderRequest(Request request) {
    Lifecycle& state = State();
    if (!state.running || !state.run) {
        return false;
    }
    EnqueueRequest(*state.run, std::move(request));
    return true;
}

bool ExpanderRunning() {
    return State().running;
}

void RebuildExpander() {
    Lifecycle& state = State();
    if (security::CurrentVault().IsLocked()) {
        ruleGeneration.fetch_add(1);
        std::shared_ptr<const RuleSet> set;
        if (ReadLockedRuleSet(set) == security::LoadStatus::kOk) {
            InstallRuleSet(std::move(set));
        }
        return;
    }
    if (!state.loadFailed && !state.locked) {
        InstallRuleSet(BuildRuleSet(state.snippets, CurrentOptions()));
    }
}

std::shared_ptr<const std::vector<Snippet>> ExpanderSnippets() {
    return State().snippets;
}

std::shared_ptr<const RuleSet> InstalledRuleSet() {
    return State().installed;
}

bool ExpanderLoadFailed() {
    return State().loadFailed;
}

bool ExpanderLocked() {
    return State().locked;
}

void ClearExpanderLoadFlags() {
    State().loadFailed = false;
    State().locked = false;
}

void SetExpanderSnippets(std::shared_ptr<const std::vector<Snippet>> snippets) {
    State().snippets = snippets ? std::move(snippets) : std::make_shared<const std::vector<Snippet>>();
}

}  // namespace prm::expander

namespace prm::app {

// Also called while the expander runs (after a restore, an import or a settings reload): the new normal or
// locked set replaces the running one.
void StartExpander() {
    if (security::CurrentVault().IsLocked()) {
        (void)expander::StartLocked();
        return;
    }
    (void)expander::LoadAndInstall(true);
}

void StopMonitor() {
    expander::StopThreads();
}

uint64_t PassThroughInputExtra() {
    const uint32_t tag = expander::g_publishedTag.load();
    return tag == 0 ? 0 : expander::InputTag{tag}.Make(expander::TagKind::kEngineKey, 0);
}

void Redeliver(std::unique_ptr<MailRecord> record) {
    if (auto* redeliver = dynamic_cast<expander::RedeliverRecord*>(record.get())) {
        expander::Win32Platform platform;
        expander::Redeliver(platform, redeliver->job.window, redeliver->job.keyChars, redeliver->job.typedBefore);
    }
}

}  // namespace prm::app
