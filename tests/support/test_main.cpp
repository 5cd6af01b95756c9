// Every test program starts here: Qt headless unless a display was asked for,
// a private runtime folder, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include <cstdlib>
#include "platform/testing.h"

namespace {

// The offscreen platform says on every window that it cannot pass size
// hints on; that is expected and only buries real warnings.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir runtimeDir;
  if (!std::getenv("XDG_RUNTIME_DIR"))
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
  qInstallMessageHandler(FilterMessages);
  QApplication app(argc, argv);
  platform::testing::StartRecording();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
