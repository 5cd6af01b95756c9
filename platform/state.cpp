// SPDX-License-Identifier: MIT
// The layer's one state object and its reset.
#include "platform/state.h"

#include <cstdio>
#include <utility>

namespace platform {

// Keeps the state in one static built on first use; a reset assigns over it, so the reference
// stays valid.
LayerState& State() {
  static LayerState state;
  return state;
}

// The assignment drops the state's raw pointers, so the teardown calls must precede it.
void ResetLayer() {
  ForgetWindows();
  StopCommandChannel();
  ForgetCloseRequest();
  StopWatchingSession();
  CloseHelpWindow();
  RunSettings run = std::move(State().run);
  State() = LayerState{};
  State().run = std::move(run);
}

void ReportUnsupported(const char* call, const char* what) {
  // Keyed by call alone: a second unsupported argument of the same call stays silent.
  if (!State().run.reported.insert(call).second) return;
  std::fprintf(stderr, "tanglewisp: %s: not supported: %s\n", call, what);
}

}  // namespace platform
