// SPDX-License-Identifier: MIT
#include "model/board.h"

BoardState board{};
