// SPDX-License-Identifier: MIT
// A puzzle set file seen whole, for the puzzle chooser: any record read by
// its position without moving the file's position, the start of a record
// made the position, and the solved keys of every record, read once in
// large blocks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "model/shapes.h"

// The most records a set is listed with; a larger file lists its first ones.
constexpr long kMaxListedRecords = 1000000;

// The number of records in file, a short last one counted, up to
// kMaxListedRecords; 0 with no file.
long SetRecordCount(std::FILE* file);

// Reads record index of file into *record, leaving the file's position as
// it was; a short last record gets zeros after its bytes. 1 when at least
// one byte was read; 0, *record unchanged, otherwise.
int PeekRecord(std::FILE* file, long index, ShapeSet* record);

// Makes the start of record index the file's position: 1 when it moved.
int SeekRecord(std::FILE* file, long index);

// One record as the solved check knows it: its key, and whether it can be
// a puzzle at all (a whole record with sound counts and coordinates).
struct RecordKey {
  std::uint64_t key;
  int playable;
};

// The keys of every record of file, up to kMaxListedRecords, in order.
void ReadRecordKeys(std::FILE* file, std::vector<RecordKey>* keys);
