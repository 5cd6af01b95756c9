// SPDX-License-Identifier: MIT
// The plugin folders at start: none from the application object's making to
// the first paint shown (so the menu bar's icon loads no image-format plugin),
// then the toolkit's own again, exactly; at once for a box; and never taken
// where the player names folders of their own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImageReader>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/internal.h"

namespace {

struct PluginPathEnv {
  std::optional<std::string> saved;
  explicit PluginPathEnv(const char* value) {
    if (const char* old = std::getenv("QT_PLUGIN_PATH")) saved = old;
    if (value) {
      setenv("QT_PLUGIN_PATH", value, 1);
    } else {
      unsetenv("QT_PLUGIN_PATH");
    }
  }
  ~PluginPathEnv() {
    if (saved) {
      setenv("QT_PLUGIN_PATH", saved->c_str(), 1);
    } else {
      unsetenv("QT_PLUGIN_PATH");
    }
  }
};

TEST(Plugins, HeldBackFromStartToTheFirstPaintShown) {
  PluginPathEnv unset(nullptr);
  const QStringList own = QCoreApplication::libraryPaths();
  ASSERT_FALSE(own.isEmpty());
  platform::HoldBackPlugins();
  EXPECT_TRUE(QCoreApplication::libraryPaths().isEmpty());
  // A PNG is still read without them.
  EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
  platform::NotePaintShown();
  platform::NotePaintShown();
  EXPECT_TRUE(QCoreApplication::libraryPaths().isEmpty()) << "given back only after the paint's turn";
  QCoreApplication::processEvents();
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
  platform::NotePaintShown();  // later paints change nothing
  QCoreApplication::processEvents();
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
}

TEST(Plugins, GivenBackAtOnceOnTheCall) {
  PluginPathEnv unset(nullptr);
  const QStringList own = QCoreApplication::libraryPaths();
  platform::HoldBackPlugins();
  platform::NotePaintShown();
  platform::GiveBackPlugins();
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
  QCoreApplication::processEvents();  // the turn that was due finds nothing to do
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
}

TEST(Plugins, ThePlayersOwnFoldersAreNeverTaken) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  PluginPathEnv given(folder.path().toLocal8Bit().constData());
  const QStringList own = QCoreApplication::libraryPaths();
  platform::HoldBackPlugins();
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
  platform::GiveBackPlugins();
  EXPECT_EQ(QCoreApplication::libraryPaths(), own);
}

}  // namespace
