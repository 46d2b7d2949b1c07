// SaveFault: a crash on demand for the kill tests of the real game. VELLMARK_SAVE_FAULT, read
// when the game opens its store, makes the store's Nth rename (counted from 1 over the store
// file and its last good copy) kill the process with SIGKILL:
//   kill-before-rename:N   just before that rename, so the old file stays;
//   kill-after-rename:N    just after it, before the folder is synced.
// Any other value is refused with an error and the store writes as usual.
#pragma once

#include <memory>

#include "services/files/FileCalls.h"
#include "services/save/SaveLog.h"

namespace Vellmark::SaveManager {

inline constexpr const char* SAVE_FAULT_ENV = "VELLMARK_SAVE_FAULT";

// The calls to write through: killing ones if the variable asks for them, else none (the
// caller then uses the plain calls).
std::unique_ptr<Files::FileCalls> SaveFaultFromEnvironment(const LogSink& log);

}  // namespace Vellmark::SaveManager
