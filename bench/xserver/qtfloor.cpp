// SPDX-License-Identifier: MIT
// The memory and start-up floor of a Qt Widgets program on X: a plain main
// window of the board's size with a menu bar of one menu, shown, then idle.
// Whatever the game needs above this is the game's own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("qtfloor"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
  menu->addAction(QStringLiteral("E&xit"), &application, &QApplication::quit);
  auto* board = new QWidget(&window);
  board->setFixedSize(640, 480);
  window.setCentralWidget(board);
  window.show();
  return application.exec();
}
