// SPDX-License-Identifier: MIT
// A puzzle's name, carried in its record. A puzzle uses seven Shape slots and
// leaves the eighth unused; the name lives there in a tagged form: the slot's
// vertex count is 0, so nothing ever draws or hits it, and its vertex bytes
// begin with a tag, followed by the name's text and a NUL. The record keeps
// its 2098 bytes, so files stay readable record by record.
#pragma once

#include <cstddef>

#include "model/shapes.h"

// The longest name, in bytes, without its NUL.
constexpr int kMaxPuzzleName = 200;

// Copies the record's name into name (size bytes, at least 1) and answers 1;
// 0, with name empty, when the record carries none. The eighth slot holds a
// name only while the set's count leaves it unused; a name with control
// characters or without its NUL is no name.
int PuzzleName(const ShapeSet& set, char* name, std::size_t size);

// Stores name in the eighth slot of a record of at most seven Shapes: 1 on
// success, 0 (record unchanged) when the slot is in use or the name is empty,
// too long or holds control characters.
int SetPuzzleName(ShapeSet& set, const char* name);
