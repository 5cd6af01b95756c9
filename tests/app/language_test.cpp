// SPDX-License-Identifier: MIT
// The game in the language its environment asks for, run once a language by
// the test command: the menu, the buttons, the About box, message boxes and
// the status line as the real window shows them. TGW_TEST_LANGUAGE names the
// texts expected (en, de, fr, es); the environment is the player's own
// (LANG, LANGUAGE), and no locale needs to be generated on the machine.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/infotexts.h"
#include "app/mainwnd.h"
#include "app/status.h"
#include "app/winmain.h"
#include "platform/internal.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;

struct Expected {
  std::vector<std::string> menus;  // the menu bar's titles, in order
  std::string next, solve, about;  // three items
  std::string nextButton, prevButton;
  std::string status;  // on the first of two puzzles
  std::string noMoreGame, message;
  std::string supportTitle, supportStart;
  std::string aboutLine;  // the About box's second line of text
};

const std::map<std::string, Expected> expected = {
    {"en",
     {{"&Game", "&View", "&Puzzle", "&Configure", "&Editor", "&Help"},
      "&Next",
      "&Solve",
      "&About The Game",
      "Next",
      "Prev",
      "Puzzle 1 of 2",
      "No More Game available",
      "Message",
      "Product Support",
      "Tanglewisp support is glad to help.\n\n",
      "Shape game for Microsoft Windows"}},
    {"de",
     {{"&Spiel", "&Ansicht", "&Rätsel", "&Einstellungen", "E&ditor", "&Hilfe"},
      "&Nächstes Rätsel",
      "&Lösung zeigen",
      "Ü&ber das Spiel",
      "Weiter",
      "Zurück",
      "Rätsel 1 von 2",
      "Kein weiteres Spiel vorhanden",
      "Meldung",
      "Produktsupport",
      "Der Tanglewisp-Support hilft Ihnen gern.\n\n",
      "Formenspiel für Microsoft Windows"}},
    {"fr",
     {{"&Jeu", "&Affichage", "&Puzzle", "&Configuration", "Édi&teur", "Aid&e"},
      "&Suivant",
      "&Solution",
      "À &propos du jeu",
      "Suiv.",
      "Préc.",
      "Puzzle 1 sur 2",
      "Plus aucune partie disponible",
      "Message",
      "Assistance produit",
      "L’assistance Tanglewisp est heureuse de vous aider.\n\n",
      "Jeu de formes pour Microsoft Windows"}},
    {"es",
     {{"&Juego", "&Ver", "&Puzle", "&Configurar", "&Editor", "Ay&uda"},
      "&Siguiente",
      "&Resolver",
      "&Acerca del juego",
      "Sig.",
      "Ant.",
      "Puzle 1 de 2",
      "No hay más partidas disponibles",
      "Mensaje",
      "Soporte del producto",
      "El soporte de Tanglewisp le ayuda con mucho gusto.\n\n",
      "Juego de formas para MS Windows"}},
};

const Expected& Wanted() {
  const char* language = std::getenv("TGW_TEST_LANGUAGE");
  return expected.at(language ? language : "en");
}

std::string Text(HWND hwnd) {
  char text[512];
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// The key a menu title or item is reached by: the character after '&'.
QString Mnemonic(const QString& text) {
  const int at = text.indexOf('&');
  return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

// The texts of a dialog's lines that do not fit their line.
std::vector<std::string> TooWide(HWND dialog) {
  std::vector<std::string> wide;
  for (QLabel* label : platform::Lookup(dialog)->client->findChildren<QLabel*>())
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
      wide.push_back(label->text().toStdString());
  return wide;
}

class Language : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    onDialog = [this](HWND dialog) {  // the logo at start-up
      logoTooWide = TooWide(dialog);
      SendMessage(dialog, WM_COMMAND, 0, 0);
    };
    game_test::WriteRecords("tgwsets.gdb",
                            {game_test::MarkerRecord(300, 200), game_test::MarkerRecord(320, 220)});
    StartGame();
    Paint();
  }

  QMenuBar* Bar() { return GetMenu(mainWindow)->bar; }
  std::vector<std::string> logoTooWide;
  std::string ItemText(UINT id) { return GetMenu(mainWindow)->items.at(id).action->text().toStdString(); }
};

TEST_F(Language, MenuButtonsAndStatusLine) {
  const Expected& want = Wanted();
  std::vector<std::string> menus;
  for (QAction* action : Bar()->actions()) menus.push_back(action->text().toStdString());
  EXPECT_EQ(menus, want.menus);
  EXPECT_EQ(ItemText(4), want.next);
  EXPECT_EQ(ItemText(21), want.solve);
  EXPECT_EQ(ItemText(27), want.about);
  EXPECT_EQ(Text(nextButton), want.nextButton);
  EXPECT_EQ(Text(prevButton), want.prevButton);
  EXPECT_EQ(Text(statusLine), want.status);
  for (HWND button : {nextButton, prevButton}) {
    auto* widget = static_cast<QPushButton*>(platform::Lookup(button)->frame);
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(widget->text()) + 8, widget->width())
        << Text(button) << " does not fit its button";
  }
}

// Every line of the logo and the About box fits its width.
TEST_F(Language, DialogTextsFit) {
  EXPECT_EQ(logoTooWide, std::vector<std::string>{});
  std::vector<std::string> aboutTooWide;
  onDialog = [&aboutTooWide](HWND dialog) {
    aboutTooWide = TooWide(dialog);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  };
  Command(27);
  EXPECT_EQ(aboutTooWide, std::vector<std::string>{});
}

TEST_F(Language, MessageBoxes) {
  const Expected& want = Wanted();
  boxes.clear();
  Command(5);  // Prev on the first puzzle
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, want.noMoreGame);
  EXPECT_EQ(boxes[0].caption, want.message);
  Command(29);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, want.supportTitle);
  EXPECT_EQ(boxes[1].text.rfind(want.supportStart, 0), 0u) << boxes[1].text;
  Command(28);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_LT(boxes[2].text.size(), std::size_t{INFO_TEXT_SIZE});
  if (want.next == "&Next") {
    EXPECT_EQ(boxes[2].text.size(), 591u) << "the statement as it always was";
  }
}

TEST_F(Language, AboutBox) {
  std::vector<std::string> lines;
  onDialog = [&lines](HWND dialog) {
    for (QLabel* label : platform::Lookup(dialog)->client->findChildren<QLabel*>())
      if (!label->text().isEmpty()) lines.push_back(label->text().toStdString());
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  };
  Command(27);
  EXPECT_NE(std::find(lines.begin(), lines.end(), Wanted().aboutLine), lines.end());
}

// Every menu title, and every item within its menu, is reached by a key of
// its own.
TEST_F(Language, MnemonicsAreUniqueWithinEachMenu) {
  std::set<QString> titles;
  for (QAction* menu : Bar()->actions()) {
    EXPECT_TRUE(titles.insert(Mnemonic(menu->text())).second) << menu->text().toStdString();
    std::set<QString> keys;
    for (QAction* item : menu->menu()->actions()) {
      if (item->isSeparator()) continue;
      const QString key = Mnemonic(item->text());
      EXPECT_FALSE(key.isEmpty()) << item->text().toStdString();
      EXPECT_TRUE(keys.insert(key).second) << item->text().toStdString();
    }
  }
}

}  // namespace
