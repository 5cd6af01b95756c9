// SPDX-License-Identifier: MIT
// Intersection and difference of sorted runs of pixels.
#include "platform/spans.h"

#include <algorithm>

namespace platform {

// Combines sorted, disjoint runs with inclusive ends in forward passes, so out comes back sorted
// too; out is cleared first and so must not be the vector behind a or b.
void IntersectSpans(SpanList a, SpanList b, std::vector<Span>& out) {
  out.clear();
  while (a.begin != a.end && b.begin != b.end) {
    const int left = std::max(a.begin->first, b.begin->first);
    const int right = std::min(a.begin->second, b.begin->second);
    if (left <= right) out.emplace_back(left, right);
    // The run that ends first can meet nothing later in the other list.
    if (a.begin->second < b.begin->second) {
      ++a.begin;
    } else {
      ++b.begin;
    }
  }
}

void SubtractSpans(SpanList a, SpanList b, std::vector<Span>& out) {
  out.clear();
  for (; a.begin != a.end; ++a.begin) {
    const Span span = *a.begin;
    int x = span.first;
    while (b.begin != b.end && b.begin->second < x) ++b.begin;
    // k runs ahead of b.begin, since one run of b may reach into the next run of a. Taking 3..5
    // from 0..9 gives 0..2, then 6..9 from x = 6.
    for (const Span* k = b.begin; k != b.end && k->first <= span.second; ++k) {
      if (k->first > x) out.emplace_back(x, k->first - 1);
      x = std::max(x, k->second + 1);
      if (k->second > span.second) break;
    }
    if (x <= span.second) out.emplace_back(x, span.second);
  }
}

SpanList ListOf(const std::vector<Span>& spans) {
  return SpanList{spans.data(), spans.data() + spans.size()};
}
}  // namespace platform
