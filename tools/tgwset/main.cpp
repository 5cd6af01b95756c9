// SPDX-License-Identifier: MIT
// tgwset: builds, checks, prints and draws puzzle set files.
//
//   tgwset build SOURCE OUT.gdb      compile a text source into records
//   tgwset check FILE.gdb...         validate every record, look for cracks in
//                                    the painted silhouettes and for near
//                                    copies among all records; exit 1 on a fault
//   tgwset dump FILE.gdb [RECORD]    print records as text
//   tgwset hull FILE.gdb             the convex hull of each record's figure
//   tgwset rank FILE.gdb             how hard each record's figure is
//   tgwset render FILE.gdb OUT.png [--outlines]   a contact sheet of silhouettes
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/puzzlename.h"
#include "model/shapes.h"
#include "model/validate.h"
#include "tools/tgwset/cracks.h"
#include "tools/tgwset/difficulty.h"
#include "tools/tgwset/figure.h"
#include "tools/tgwset/labels.h"
#include "tools/tgwset/outline.h"
#include "tools/tgwset/pieces.h"
#include "tools/tgwset/render.h"
#include "tools/tgwset/silhouette.h"
#include "tools/tgwset/source.h"

namespace {

constexpr int kFaulty = 1;
constexpr int kUsage = 2;
// More faults than a record can have, short of non-finite coordinates everywhere.
constexpr int kMaxFaults = 64;
// The shortest edge a figure's outline may have, in pixels: a shorter one is
// a nick the eye does not take for an edge.
constexpr double kShortestEdge = 10.0;

int Usage() {
  std::fprintf(stderr,
               "usage: tgwset build SOURCE OUT.gdb\n"
               "       tgwset check FILE.gdb...\n"
               "       tgwset dump FILE.gdb [RECORD]\n"
               "       tgwset hull FILE.gdb\n"
               "       tgwset rank FILE.gdb\n"
               "       tgwset render FILE.gdb OUT.png [--outlines]\n");
  return kUsage;
}

// Reads the whole file; 0 when it cannot be read.
int ReadBytes(const char* path, std::vector<unsigned char>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? 0 : 1;
}

// The whole records of a file; a short tail is left out and reported by
// the caller.
std::vector<ShapeSet> Records(const std::vector<unsigned char>& bytes) {
  std::vector<ShapeSet> records(bytes.size() / kRecordSize);
  for (std::size_t r = 0; r < records.size(); ++r)
    std::memcpy(&records[r], &bytes[r * kRecordSize], kRecordSize);
  return records;
}

int LoadRecords(const char* path, std::vector<ShapeSet>* records, std::size_t* tail) {
  std::vector<unsigned char> bytes;
  if (!ReadBytes(path, &bytes)) {
    std::fprintf(stderr, "tgwset: %s: cannot be read\n", path);
    return 0;
  }
  *records = Records(bytes);
  *tail = bytes.size() % kRecordSize;
  return 1;
}

int Build(const char* sourcePath, const char* outPath) {
  std::vector<SourcePuzzle> puzzles;
  std::string error;
  if (!ReadSource(sourcePath, &puzzles, &error)) {
    std::fprintf(stderr, "tgwset: %s\n", error.c_str());
    return kFaulty;
  }
  std::string bytes;
  for (const SourcePuzzle& puzzle : puzzles) {
    ShapeSet record;
    if (!PuzzleRecord(puzzle, &record, &error)) {
      std::fprintf(stderr, "tgwset: %s: %s\n", sourcePath, error.c_str());
      return kFaulty;
    }
    PlaceWithFewestCracks(&record, kBoundLeft, kBoundTop, kBoundRight, kBoundBottom);
    if (!SetPuzzleName(record, puzzle.name.c_str())) {
      std::fprintf(stderr, "tgwset: %s:%d: a name is 1 to %d printable bytes\n", sourcePath, puzzle.line,
                   kMaxPuzzleName);
      return kFaulty;
    }
    bytes.append(reinterpret_cast<const char*>(&record), kRecordSize);
  }
  // Written under a temporary name first, so a failed build leaves no
  // half-written set behind.
  const std::string temporary = std::string(outPath) + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "tgwset: %s: cannot be written\n", outPath);
    return kFaulty;
  }
  const int written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), outPath) != 0) {
    std::remove(temporary.c_str());
    std::fprintf(stderr, "tgwset: %s: cannot be written\n", outPath);
    return kFaulty;
  }
  std::printf("%zu puzzles written to %s\n", puzzles.size(), outPath);
  return 0;
}

// The default set shows no crack at all; other sets may show a few pixels.
int CrackLimit(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash ? slash + 1 : path, "tgwsets.gdb") == 0 ? 0 : 5;
}

// Reports the records whose painted silhouette encloses white pixels and
// marks in *bad those beyond the file's limit.
void CheckCracks(const char* path, const std::vector<ShapeSet>& records, std::vector<int>* bad) {
  const int limit = CrackLimit(path);
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (ShapeCount(records[r]) != kPieceCount) continue;
    const int cracks = EnclosedWhitePixels(records[r]);
    if (cracks == 0) continue;
    std::printf("record %zu: the silhouette encloses %d white pixel%s%s\n", r, cracks, cracks == 1 ? "" : "s",
                cracks > limit ? (limit ? ", more than 5" : ", the default set allows none") : "");
    if (cracks > limit) (*bad)[r] = 1;
  }
}

// Reports the records whose outline has an edge too short to see as one
// and marks them in *bad.
void CheckOutlineEdges(const std::vector<ShapeSet>& records, std::vector<int>* bad) {
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (ShapeCount(records[r]) != kPieceCount) continue;
    for (const Segment& edge : OutlineEdges(FigurePieces(records[r]))) {
      if (SegmentLength(edge) >= kShortestEdge) continue;
      std::printf(
          "record %zu: an outline edge of %.1f pixels, from (%.1f, %.1f) to (%.1f, %.1f), shorter than "
          "%.0f\n",
          r, SegmentLength(edge), edge.from.x, edge.from.y, edge.to.x, edge.to.y, kShortestEdge);
      (*bad)[r] = 1;
    }
  }
}

int CheckFile(const char* path, std::vector<NamedRecord>* all) {
  std::vector<ShapeSet> records;
  std::size_t tail = 0;
  if (!LoadRecords(path, &records, &tail)) return kUsage;
  for (std::size_t r = 0; r < records.size(); ++r)
    all->push_back(NamedRecord{path, static_cast<int>(r), records[r]});
  int faulty = 0;
  if (tail != 0) {
    std::printf("%s: %zu bytes after record %zu: not a whole record of %zu bytes\n", path, tail,
                records.size() ? records.size() - 1 : 0, kRecordSize);
    faulty = 1;
  }
  if (records.empty() && tail == 0) {
    std::printf("%s: holds no record\n", path);
    faulty = 1;
  }
  std::vector<int> bad(records.size(), 0);
  for (std::size_t r = 0; r < records.size(); ++r) {
    PuzzleFault faults[kMaxFaults];
    const int count = CheckPuzzle(records[r], faults, kMaxFaults);
    for (int f = 0; f < count && f < kMaxFaults; ++f) {
      char text[320];
      FaultText(kFaultForTool, faults[f], text, sizeof text);
      std::printf("record %zu%s%s\n", r, faults[f].piece < 0 ? ": " : " ", text);
    }
    if (count > kMaxFaults) std::printf("record %zu: %d faults more\n", r, count - kMaxFaults);
    if (count) bad[r] = 1;
  }
  CheckCracks(path, records, &bad);
  CheckOutlineEdges(records, &bad);
  const int badRecords = static_cast<int>(std::count(bad.begin(), bad.end(), 1));
  if (badRecords || faulty) {
    std::printf("%s: %d of %zu records faulty%s\n", path, badRecords, records.size(),
                tail ? ", and a short record at the end" : "");
    return kFaulty;
  }
  std::printf("%s: %zu records, all good\n", path, records.size());
  return 0;
}

// "data/people.gdb record 7" and the puzzle's name when it has one.
std::string RecordTitle(const NamedRecord& record) {
  std::string title = record.file + " record " + std::to_string(record.record);
  char name[kMaxPuzzleName + 1];
  if (PuzzleName(record.set, name, sizeof name)) title += std::string(" \"") + name + "\"";
  return title;
}

// Each pair of records, in one file or in two, that a player takes for one
// puzzle; 1 when there is none.
int CheckDistinct(const std::vector<NamedRecord>& all) {
  const std::vector<Duplicate> duplicates = FindDuplicates(all);
  for (const Duplicate& d : duplicates) {
    const Match& m = d.match;
    std::printf(
        "%s and %s: %s (turned %d degrees%s), they differ by %.0f square pixels, not more than %.0f\n",
        RecordTitle(all[d.first]).c_str(), RecordTitle(all[d.second]).c_str(),
        m.difference < kSameSilhouetteArea ? "one silhouette" : "near copies", 45 * m.turn,
        m.mirrored ? ", mirrored" : "", m.difference, kNearCopyArea);
  }
  if (!duplicates.empty()) {
    std::printf("%zu pair%s of records show one silhouette or near copies\n", duplicates.size(),
                duplicates.size() == 1 ? "" : "s");
    return 0;
  }
  return 1;
}

int Check(int count, char** paths) {
  std::vector<NamedRecord> all;
  int result = 0;
  for (int i = 0; i < count; ++i) result = std::max(result, CheckFile(paths[i], &all));
  if (!CheckDistinct(all)) result = std::max(result, kFaulty);
  if (result == 0 && count > 1)
    std::printf("%d files, %zu records: all good and all distinct\n", count, all.size());
  return result;
}

void DumpRecord(const ShapeSet& set, std::size_t r) {
  std::printf("record %zu: %d shapes\n", r, set.count);
  char name[kMaxPuzzleName + 1];
  const int named = PuzzleName(set, name, sizeof name);
  for (int k = 0; k < kMaxShapes; ++k) {
    const Shape& shape = set.shapes[k];
    const int inUse = k < ShapeCount(set);
    if (!inUse && named && k == kMaxShapes - 1) {
      std::printf("  slot %d unused, holds the name \"%s\"\n", k, name);
      continue;
    }
    if (!inUse) {
      const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&shape);
      int used = 0;
      for (std::size_t i = 0; i < sizeof shape; ++i) used |= bytes[i] != 0;
      std::printf("  slot %d unused%s\n", k, used ? ", holds data" : ", all zero");
      continue;
    }
    std::printf("  shape %d", k);
    if (k < kPieceCount) std::printf(" (%s)", KindTitle(slotKind[k]));
    std::printf(": %d vertices", shape.count);
    for (int j = 0; j < VertexCount(shape); ++j) {
      std::printf(" (%.9g, %.9g)", shape.vertices[j].x, shape.vertices[j].y);
    }
    int reserved = 0;
    for (const GeoPoint& p : shape.vertices)
      for (unsigned char b : p.reserved) reserved += b != 0;
    for (unsigned char b : shape.reserved) reserved += b != 0;
    if (reserved) std::printf("  [%d reserved bytes not zero]", reserved);
    std::printf("\n");
  }
}

int Dump(const char* path, const char* which) {
  std::vector<ShapeSet> records;
  std::size_t tail = 0;
  if (!LoadRecords(path, &records, &tail)) return kUsage;
  if (which) {
    char* end = nullptr;
    const long r = std::strtol(which, &end, 10);
    if (*which == '\0' || *end != '\0' || r < 0 || static_cast<std::size_t>(r) >= records.size()) {
      std::fprintf(stderr, "tgwset: %s holds records 0 to %zd; no record %s\n", path,
                   static_cast<std::ptrdiff_t>(records.size()) - 1, which);
      return kUsage;
    }
    DumpRecord(records[r], static_cast<std::size_t>(r));
    return 0;
  }
  std::printf("%s: %zu records%s\n", path, records.size(), tail ? " and a short record at the end" : "");
  for (std::size_t r = 0; r < records.size(); ++r) DumpRecord(records[r], r);
  return 0;
}

// One line a record: convex or not, the hull's area over the figure's, and
// the hull's sides in units of the small triangle's leg.
int Hull(const char* path) {
  std::vector<ShapeSet> records;
  std::size_t tail = 0;
  if (!LoadRecords(path, &records, &tail)) return kUsage;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const HullReport report = FigureHull(records[r]);
    const double ratio = report.figureArea > 0 ? report.hullArea / report.figureArea : 0;
    std::printf("record %zu: %s, hull/area %.4f, %zu sides:", r, report.convex ? "convex" : "not convex",
                ratio, report.hull.size());
    for (std::size_t i = 0; i < report.hull.size(); ++i) {
      const Vec p = report.hull[i];
      const Vec q = report.hull[(i + 1) % report.hull.size()];
      std::printf(" %.4f", Distance(p, q) / kUnit);
    }
    std::printf("\n");
  }
  return 0;
}

// One line a record: its difficulty and what it is made of.
int Rank(const char* path) {
  std::vector<ShapeSet> records;
  std::size_t tail = 0;
  if (!LoadRecords(path, &records, &tail)) return kUsage;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const Difficulty d = DifficultyOf(records[r]);
    char name[kMaxPuzzleName + 1];
    const int named = PuzzleName(records[r], name, sizeof name);
    std::printf("record %zu: difficulty %.3f, %d given away, %d turned, %.0f%% of the edge inside%s%s%s\n", r,
                d.score, d.givenAway, d.turned, 100 * d.innerShare, named ? " \"" : "", named ? name : "",
                named ? "\"" : "");
  }
  return 0;
}

int Render(const char* path, const char* outPath, int outlines) {
  std::vector<ShapeSet> records;
  std::size_t tail = 0;
  if (!LoadRecords(path, &records, &tail)) return kUsage;
  // The platform's points are 16-bit.
  if ((records.size() + kSheetColumns - 1) / kSheetColumns * kCellHeight > 32767) {
    std::fprintf(stderr, "tgwset: %s has too many records for one sheet\n", path);
    return kFaulty;
  }
  // Each cell is captioned with the puzzle's number, as the game counts
  // them from 1, and its name.
  std::vector<std::string> captions;
  for (std::size_t r = 0; r < records.size(); ++r) {
    char name[kMaxPuzzleName + 1];
    std::string caption = std::to_string(r + 1);
    if (PuzzleName(records[r], name, sizeof name)) caption += std::string(" ") + name;
    captions.push_back(caption);
  }
  if (!RenderSheet(records, outPath, outlines) || !CaptionSheet(outPath, captions)) {
    std::fprintf(stderr, "tgwset: %s: cannot be written\n", outPath);
    return kFaulty;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
  if (command == "check") return Check(argc - 2, argv + 2);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : nullptr);
  if (command == "hull" && argc == 3) return Hull(argv[2]);
  if (command == "rank" && argc == 3) return Rank(argv[2]);
  if (command == "render" && argc == 4) return Render(argv[2], argv[3], 0);
  if (command == "render" && argc == 5 && std::strcmp(argv[4], "--outlines") == 0)
    return Render(argv[2], argv[3], 1);
  return Usage();
}
