// SPDX-License-Identifier: MIT
// The help engine. The game hands it a help file and a command, as it would
// to the system's help program; here the help file is an HTML page, shown in
// one help window of the program's own, a text browser.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <cstdio>
#include <string>

#include "platform/help_testing.h"
#include "platform/internal.h"
#include "platform/state.h"

namespace platform {

namespace {

QTextBrowser* HelpWindowForShowing() {
  if (!State().helpWindow) {
    auto* browser = new QTextBrowser;
    browser->setWindowTitle(QString::fromUtf8(TranslateText("Tanglewisp Help")));
    browser->setOpenExternalLinks(true);
    browser->resize(640, 600);
    State().helpWindow = browser;
    // The help window has no parent, like the separate help program it
    // stands for; it goes when the application does.
    static const bool cleanupRegistered = (qAddPostRoutine(CloseHelpWindow), true);
    (void)cleanupRegistered;
  }
  return State().helpWindow;
}

// A help file that is missing, not a plain file, or unreadable is told to the
// user instead of showing an empty window.
bool Readable(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly);
}

// The help file in the language of the program's texts: the file of that
// name in the language's folder beside it (de/tgwhlpu.hlp), where there is
// one, else the file itself.
QString InTextLanguage(const QString& path) {
  const std::string language = TextLanguage();
  if (path.isEmpty() || language.empty()) return path;
  const QFileInfo file(path);
  const QString translated = file.dir().filePath(QString::fromStdString(language) + u'/' + file.fileName());
  return Readable(translated) ? translated : path;
}

BOOL ShowContents(HWND owner, const std::string& helpFile) {
  const QString path = InTextLanguage(QString::fromLocal8Bit(helpFile.c_str()));
  if (!Readable(path)) {
    std::string text(helpFile.size() + 512, '\0');
    text.resize(std::snprintf(text.data(), text.size(), TranslateText("Could not open the help file %s."),
                              helpFile.c_str()));
    MessageBeep(MB_OK);
    MessageBox(owner, text.c_str(), TranslateText("Message"), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The path is fixed against the working directory of this call, so a bare
  // name is the file beside the game.
  const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  QTextBrowser* browser = HelpWindowForShowing();
  const bool wasShown = browser->isVisible();
  if (browser->source() == url) {
    browser->reload();  // the file may have changed since it was shown
  } else {
    browser->setSource(url, QTextDocument::HtmlResource);
  }
  browser->verticalScrollBar()->setValue(0);  // the contents open the file
  browser->show();
  if (wasShown) browser->raise();  // a help window already open comes to the front
  browser->activateWindow();
  return TRUE;
}

}  // namespace

void CloseHelpWindow() {
  delete State().helpWindow.data();
}

namespace testing {

QTextBrowser* HelpWindow() {
  return State().helpWindow.data();
}

}  // namespace testing

}  // namespace platform

using namespace platform;

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD) {
  const std::string file = helpFile ? helpFile : "";
  Record({testing::CallKind::Help, owner, 0, command, file});
  if (command == HELP_QUIT) {
    CloseHelpWindow();
    return TRUE;
  }
  // The help files have no context numbers: every other request opens the
  // file at its contents.
  if (command != HELP_CONTENTS)
    ReportUnsupported("WinHelp", "a command but HELP_CONTENTS and HELP_QUIT; the contents open");
  return ShowContents(owner, file);
}
