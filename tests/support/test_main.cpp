// SPDX-License-Identifier: MIT
// Every test program starts here: Qt headless unless a display was asked for,
// the record of visible calls on, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/testing.h"
#include "platform/xbackend.h"
#include "tests/support/headless.h"

int main(int argc, char** argv) {
  QTemporaryDir runtimeDir;
  PrepareHeadless(runtimeDir);
  QApplication app(argc, argv);
  platform::StartXBackend();
  platform::testing::StartRecording();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  platform::StopXBackend();
  return result;
}
