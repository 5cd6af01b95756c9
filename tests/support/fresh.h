// SPDX-License-Identifier: MIT
// Cases run in a fresh copy of the test program: its first top-level window
// is then the one that opens the channel and takes the signal settings, and
// a copy killed by a signal fails the case with that signal.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Runs scenario, a callable returning what went wrong ("" when all went
// well), in a fresh copy of this test program; the copy prints why and
// exits 1 when something went wrong, else exits 0.
#define IN_FRESH_PROGRAM(scenario)                \
  GTEST_FLAG_SET(death_test_style, "threadsafe"); \
  EXPECT_EXIT(                                    \
      {                                           \
        const std::string why = scenario();       \
        std::fputs(why.c_str(), stderr);          \
        ::_exit(why.empty() ? 0 : 1);             \
      },                                          \
      ::testing::ExitedWithCode(0), "")

// what, with a new line, where ok is false: the pieces of a scenario's answer.
inline std::string Check(bool ok, const std::string& what) {
  return ok ? "" : what + "\n";
}
