#include "model/board.h"

BoardState board{};
