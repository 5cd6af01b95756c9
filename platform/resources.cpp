// SPDX-License-Identifier: MIT
// The program's resources, found by type and name as the loader finds them in
// the module.
#include <strings.h>

#include "platform/internal.h"

namespace platform {

const void* FindResource(int type, const char* name) {
  if (!name) return nullptr;
  for (const RESOURCE* entry = programResources; entry->type != 0; ++entry) {
    if (entry->type == type && strcasecmp(entry->name, name) == 0) return entry->data;
  }
  return nullptr;
}

}  // namespace platform
