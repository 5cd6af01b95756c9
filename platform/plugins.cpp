// SPDX-License-Identifier: MIT
// Plugins the start does without, on X. Once the application object is made,
// the platform, its theme, the style and the input method are loaded; what the
// toolkit would still look for before the first window is drawn is only the
// image formats (the menu bar's own icon asks which plugin reads a PNG, one
// the toolkit reads itself, and so loads every image-format plugin and the
// JPEG library). So from then until the first paint is on the screen the
// toolkit is given no plugin folders, and then its own folders are given
// back, before anything else can want a plugin (a file dialog's icons, an
// image in the help); a box shown before that, whose icon may come from the
// desktop's icon theme, has them back first. A menu bar, made as its window
// first shows, after that, is made without them again. Where the player names
// plugin folders of their own (QT_PLUGIN_PATH), nothing is held back.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>
#include <functional>

#include "platform/internal.h"

namespace platform {

namespace {

QStringList* heldBack = nullptr;  // the toolkit's folders while it has none
bool givingBack = false;          // on the loop's next turn

// The platforms that load no plugin after their start. Others load plugins
// of their own with the first window (Wayland its shell and buffer
// integrations).
bool PlatformLoadsNoMore() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("xcb") || name == QLatin1String("offscreen");
}

// Whether the folders can be held back now: not while they are, and only
// where nothing but the image formats would be looked for.
bool MayHoldBack() {
  return !heldBack && qobject_cast<QApplication*>(QCoreApplication::instance()) && PlatformLoadsNoMore() &&
         !qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
}

}  // namespace

void HoldBackPlugins() {
  if (!MayHoldBack()) return;
  QApplication::style();  // a style from a plugin is found before the folders go
  heldBack = new QStringList(QCoreApplication::libraryPaths());
  QCoreApplication::setLibraryPaths({});
}

void WithoutPlugins(const std::function<void()>& make) {
  if (!MayHoldBack()) return make();
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  make();
  QCoreApplication::setLibraryPaths(folders);
}

void NotePaintShown() {
  if (!heldBack || givingBack) return;
  givingBack = true;
  // After what this turn of the loop still draws, the toolkit's own widgets
  // of the window among it.
  QTimer::singleShot(0, QCoreApplication::instance(), [] { GiveBackPlugins(); });
}

void GiveBackPlugins() {
  if (!heldBack) return;
  QCoreApplication::setLibraryPaths(*heldBack);
  delete heldBack;
  heldBack = nullptr;
  givingBack = false;
}

}  // namespace platform
