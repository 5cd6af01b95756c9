// SPDX-License-Identifier: MIT
// Record I/O on puzzle set files: a file is a plain run of 2098-byte records,
// and every read and write passes through board.ioRecord. After each one the
// file position lies at the end of the record just read or written.
#pragma once

#include <cstddef>
#include <cstdio>

#include "model/shapes.h"

// How OpenSetFile opens a file.
constexpr int kOpenPlay = 0;     // for reading
constexpr int kOpenEdit = 1;     // for update, unbuffered
constexpr int kOpenNewEdit = 2;  // as kOpenEdit, created empty when it does not exist
constexpr int kOpenMerge = 3;    // for reading, as the source of an append

// Opens the file called name for use: the stream, or null (LastOpenFailure
// says why). Only a regular file is a puzzle set: a folder, a FIFO, a device
// or a socket is refused before anything is read from it, and it is opened
// without blocking, so that none of them can hold the game. An edit file is
// locked (flock) for as long as it is open: a second editor, in another game
// or in this one under another name, is refused; reading for play or as the
// source of an append takes no lock and is never refused for one. Edit files
// are unbuffered: a write that fails must leave no bytes waiting in a
// buffer, which the next seek would push into the file.
std::FILE* OpenSetFile(const char* name, int use);

// Why the last OpenSetFile that gave no stream failed.
constexpr int kOpenError = 0;            // error says why
constexpr int kOpenNotRegular = 1;       // the name leads to something else; mode says what
constexpr int kOpenEditedElsewhere = 2;  // another open of the file holds its lock
struct OpenFailure {
  int why;
  int error;
  unsigned mode;  // st_mode of what the name led to
};
OpenFailure LastOpenFailure();

// The reason as a box or the status line gives it: "it is a FIFO, not a
// regular file", "it is being edited elsewhere", or the error's own text.
void OpenFailureText(const OpenFailure& failure, char* text, int size);

// Closes *file if it is open and forgets it.
void CloseSetFile(std::FILE** file);

// Reads up to one record (at most want bytes) from file into ioRecord: the
// bytes read replace the start of the buffer and the rest keeps what it
// held. Returns the number of bytes read (0 with no file); *error is the
// error number of a failed read, else 0.
std::size_t ReadRecord(std::FILE* file, int* error, std::size_t want = kRecordSize);

// Writes ioRecord whole to file at its position and pushes it to the disk
// (with sync 0 the caller does that). Returns 1 when every byte got there. A
// record never lands in part: on a failure (*error says why: a full disk,
// the file size limit, an error of the device) the bytes it overwrote are
// put back and the file is cut back to its old length, and the position
// goes back to where the record began, so that trying again writes the
// same record.
int WriteRecord(std::FILE* file, int* error, int sync = 1);

// 1 while name still leads to the open file; 0 once the file was deleted,
// or deleted and replaced by another, since it was opened.
int NameLeadsTo(const char* name, std::FILE* file);

// Moves the position back by count records: 1 when it moved; 0, with the
// position as it was, when fewer than count records lie before it or there
// is no file.
int BackRecords(std::FILE* file, int count);

// Moves the position to the start, when there is a file.
void RewindSetFile(std::FILE* file);

// How AppendRecords ended.
constexpr int kAppendDone = 0;
constexpr int kAppendReadFailed = 1;
constexpr int kAppendWriteFailed = 2;

// How many records an append brought, of how many.
struct AppendCount {
  long landed;
  long total;  // the source's records, a short last one counted
};

// Moves to the end of to and writes there the records of from, if there is
// one, each whole or not at all, then pushes them to the disk; if that
// fails, none of them is kept. From is read up to the size it had when the
// append began, so that a source that grows meanwhile (to itself, under
// another name) is appended once, not for ever; a source whose size cannot
// be told (a device) appends nothing. *error is the error number of a
// failure, else 0.
int AppendRecords(std::FILE* to, std::FILE* from, int* error, AppendCount* count);
