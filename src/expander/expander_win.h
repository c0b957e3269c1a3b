#pragma once

#include <memory>
#include <vector>

#include "expander/request.h"
#include "expander/rules.h"
#include "expander/snippet.h"

namespace prm::expander {

// The expander's lifecycle, main thread only. StartExpander (the shell's entry point) loads the snippet file
// once at start.

// Loads the snippet file again and installs a fresh rule set; false when it could not be read.
[[nodiscard]] bool ReloadExpander();
// Starts (or switches to) the locked mode: rules from the snippet file's check values, the list emptied.
bool StartLocked();
// After a reload of an existing file while unlocked: a check block older than the current level is written again.
void RefreshCheckValues();
// Hands a request to the running worker; false while the expander is off.
bool EnqueueExpanderRequest(Request request);
[[nodiscard]] bool ExpanderRunning();
// Rebuilds from the snippets in memory after an option change.
void RebuildExpander();
// Hands a built set to the monitor thread; starts the threads on first use and stops them for an empty set.
void InstallRuleSet(std::shared_ptr<const RuleSet> ruleSet);
// The list the expander works from (empty until loaded).
std::shared_ptr<const std::vector<Snippet>> ExpanderSnippets();
// The set handed to the monitor last (null before the first).
std::shared_ptr<const RuleSet> InstalledRuleSet();
// The two flags the snippet manager refuses to save under: the file could not be read, or was never read because
// the vault was locked.
[[nodiscard]] bool ExpanderLoadFailed();
[[nodiscard]] bool ExpanderLocked();
// The unreadable file was moved aside: the next save starts a new one.
void ClearExpanderLoadFlags();
// The snippet list changed in memory (the snippet manager saved it): it becomes the expander's list.
void SetExpanderSnippets(std::shared_ptr<const std::vector<Snippet>> snippets);

}  // namespace prm::expander
