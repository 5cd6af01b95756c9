// The layer's one state object and its reset.
#include "platform/state.h"

#include <utility>

namespace platform {

LayerState& State() {
  static LayerState state;
  return state;
}

void ResetLayer() {
  ForgetWindows();
  StopCommandChannel();
  ForgetCloseRequest();
  CloseHelpWindow();
  RunSettings run = std::move(State().run);
  State() = LayerState{};
  State().run = std::move(run);
}

}  // namespace platform
