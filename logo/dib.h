// SPDX-License-Identifier: MIT
// Bitmap files read into memory as device-independent bitmaps (DIBs).
//
// A DIB is a pointer to one locked block of global memory holding everything
// of a BMP file after its 14-byte file header: the info header (12 bytes, or
// 16 and more), the colour table, then the pixel bits. Null is no bitmap.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// Reads the named bitmap file; null on any failure, leaving no file open and
// no memory behind. The caller owns the DIB and frees it with FreeDib.
BYTE* ReadDibFile(const char* path);

// The queries take a DIB that ReadDibFile returned, never null.
DWORD DibHeaderSize(const BYTE* dib);
std::int16_t DibWidth(const BYTE* dib);
std::int16_t DibHeight(const BYTE* dib);
BYTE* DibBits(BYTE* dib);  // directly after the colour table

// Unlocks and frees the block; the caller then sets its pointer to null.
void FreeDib(BYTE* dib);
