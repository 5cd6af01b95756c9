// SPDX-License-Identifier: MIT
#pragma once

#include "platform/win16.h"

// The program's icon, ICONB: the seven pieces in their square.
extern const ICONIMAGE iconImage;
