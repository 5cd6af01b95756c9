// SPDX-License-Identifier: MIT
// Runs of pixels on one row, and the two set operations the frame band
// needs on sorted lists of them.
#pragma once

#include <utility>
#include <vector>

namespace platform {

// Runs of pixels on a row, from first to second inclusive, sorted and apart.
using Span = std::pair<int, int>;

struct SpanList {
  const Span* begin;
  const Span* end;
};

// The runs of both lists, into out.
void IntersectSpans(SpanList a, SpanList b, std::vector<Span>& out);
// The runs of a that b does not cover, into out.
void SubtractSpans(SpanList a, SpanList b, std::vector<Span>& out);
SpanList ListOf(const std::vector<Span>& spans);

}  // namespace platform
