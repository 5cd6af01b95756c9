// SPDX-License-Identifier: MIT
#include "tests/support/headless.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "platform/xbackend.h"

namespace {

// The offscreen platform says on every window that it cannot pass size
// hints on; that is expected and only buries real warnings.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("propagateSizeHints")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void PrepareHeadless(const QTemporaryDir& runtimeDir) {
  platform::ChooseToolkitOptions();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR"))
    setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);
  qInstallMessageHandler(FilterMessages);
}
