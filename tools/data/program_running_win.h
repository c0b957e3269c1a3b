#pragma once

namespace prm::tools {

// Whether a Paromin of this Windows session holds its single-instance mutex. Only opens the mutex, so a program
// starting meanwhile still gets it. Cannot see a Paromin running under Wine from a native tool, nor one in another
// session.
[[nodiscard]] bool ParominIsRunning();

}  // namespace prm::tools
