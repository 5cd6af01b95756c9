// SPDX-License-Identifier: MIT
// Reading the puzzle source and placing its pieces into records.
#include "tools/tgwset/source.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Splits a line into words; a double-quoted name is one word (quotes kept).
int Words(const std::string& line, std::vector<std::string>* words) {
  std::size_t at = 0;
  while (at < line.size()) {
    // The file is opened in binary mode, so a line ending in CR LF still carries its '\r' here,
    // and it has to count as a blank.
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
    } else if (line[at] == '#') {
      break;
    } else if (line[at] == '"') {
      const std::size_t end = line.find('"', at + 1);
      if (end == std::string::npos) return 0;
      words->push_back(line.substr(at, end - at + 1));
      at = end + 1;
    } else {
      // A bare word also ends at '#', so "2#note" gives the word "2", while a '#' between quotes
      // stays part of the name.
      std::size_t end = at;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
             line[end] != '#')
        ++end;
      words->push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return 1;
}

int Number(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "240x" stops at the x and fails. strtod also accepts "inf"
  // and "nan", and an overflow gives infinity, so the finite test refuses those. *value is
  // overwritten even on failure.
  return !text.empty() && *end == '\0' && std::isfinite(*value) ? 1 : 0;
}

int SmallInteger(const std::string& text, int low, int high, int* value) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // Text too large for a long is clamped by strtol and so falls outside the range. *value is set
  // only on success.
  if (text.empty() || *end != '\0' || n < low || n > high) return 0;
  *value = static_cast<int>(n);
  return 1;
}

}  // namespace

// Stops at the first error, leaving the puzzles read so far in the list. The list must be empty on
// entry, otherwise the first puzzle line is taken to follow a puzzle without an origin.
int ReadSource(const std::string& path, std::vector<SourcePuzzle>* puzzles, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be read";
    return 0;
  }
  std::string line;
  int number = 0;
  int haveOrigin = 0;
  // Captures number by reference, so a message names the line being read at the time of the call;
  // the 0 it returns lets callers report and leave in one statement.
  auto fail = [&](const std::string& what) {
    *error = path + ":" + std::to_string(number) + ": " + what;
    return 0;
  };
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words;
    if (!Words(line, &words)) return fail("a name has no closing quote");
    if (words.empty()) continue;
    if (words[0] == "puzzle") {
      // A missing origin shows only once the next puzzle starts or the file ends, so the origin
      // line may stand before, between or after the pieces.
      if (!puzzles->empty() && !haveOrigin) return fail("the puzzle before this one has no origin");
      // Words keeps the quotes, so a size below 3 means an empty name, and a leading quote implies
      // a closing one.
      if (words.size() != 3 || words[2].size() < 3 || words[2].front() != '"')
        return fail("expected: puzzle GROUP \"NAME\"");
      puzzles->push_back(SourcePuzzle{words[1], words[2].substr(1, words[2].size() - 2), 0, 0, number, {}});
      haveOrigin = 0;
      continue;
    }
    if (puzzles->empty()) return fail("expected a puzzle line first");
    // Fetched anew for each line, since a push_back on the list can move its elements.
    SourcePuzzle& puzzle = puzzles->back();
    if (words[0] == "origin") {
      if (words.size() != 3 || !Number(words[1], &puzzle.originX) || !Number(words[2], &puzzle.originY))
        return fail("expected: origin X Y, in pixels");
      haveOrigin = 1;
      continue;
    }
    SourcePiece piece{};
    piece.line = number;
    if (!KindFromName(words[0], &piece.kind))
      return fail("unknown word \"" + words[0] + "\"; expected puzzle, origin or a piece kind");
    if (words.size() != 8 || words[1] != "turn" || words[3] != "flip" || words[5] != "at")
      return fail("expected: KIND turn T flip F at X Y");
    if (!SmallInteger(words[2], 0, 7, &piece.turn)) return fail("a turn is 0 to 7 (steps of 45 degrees)");
    if (!SmallInteger(words[4], 0, 1, &piece.flip)) return fail("a flip is 0 or 1");
    if (!ParseLattice(words[6], &piece.at.x) || !ParseLattice(words[7], &piece.at.y))
      return fail("a position is a lattice number such as 2, -3h or 1+2h");
    puzzle.pieces.push_back(piece);
  }
  if (!puzzles->empty() && !haveOrigin) {
    // Points the message at the puzzle's own line instead of the last line of the file.
    number = puzzles->back().line;
    return fail("the puzzle has no origin");
  }
  return 1;
}

int PuzzleRecord(const SourcePuzzle& puzzle, ShapeSet* record, std::string* error) {
  std::memset(record, 0, sizeof *record);
  int used[kPieceCount] = {};
  for (const SourcePiece& piece : puzzle.pieces) {
    int slot = -1;
    // Takes the first free slot of the piece's kind; slot stays -1 when all of them are used.
    for (int k = 0; k < kPieceCount && slot < 0; ++k) {
      if (slotKind[k] == piece.kind && !used[k]) slot = k;
    }
    if (slot < 0) {
      *error = std::string("puzzle \"") + puzzle.name + "\" (line " + std::to_string(puzzle.line) +
               ") has a " + KindTitle(piece.kind) + " too many at line " + std::to_string(piece.line);
      return 0;
    }
    used[slot] = 1;
    LatticePoint vertices[4];
    Shape& shape = record->shapes[slot];
    shape.count =
        static_cast<std::int16_t>(PlacePiece(piece.kind, piece.turn, piece.flip, piece.at, vertices));
    for (int j = 0; j < shape.count; ++j) {
      // The record is packed: its doubles are set by value, not by address.
      const PixelPoint pixel = LatticeToPixels(vertices[j], puzzle.originX, puzzle.originY);
      shape.vertices[j].x = pixel.x;
      shape.vertices[j].y = pixel.y;
    }
  }
  // Surplus pieces were refused above, so once no slot is empty the pieces match the slots one to
  // one.
  for (int k = 0; k < kPieceCount; ++k) {
    if (!used[k]) {
      *error = std::string("puzzle \"") + puzzle.name + "\" (line " + std::to_string(puzzle.line) +
               ") lacks a " + KindTitle(slotKind[k]);
      return 0;
    }
  }
  // Set last, so a record given up on halfway keeps a count of 0 even though some of its shapes
  // are filled.
  record->count = kPieceCount;
  return 1;
}
