#include "platform/internal.h"

namespace platform {

void StartCommandChannel(HWND) {}

}  // namespace platform
