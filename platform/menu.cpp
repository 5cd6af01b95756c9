// SPDX-License-Identifier: MIT
// Menu bars built from menu resources. A check mark changes only through
// CheckMenuItem: choosing an item never toggles it. The items are made with
// their window; the bar that shows them, as the window first shows: making a
// menu bar asks the session bus whether the desktop shows menus itself, a
// wait of its own (about 2.5 ms), and the start-up logo, up while the main
// window is still hidden, need not wait for it.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/state.h"

namespace platform {

namespace {

// Puts an action last on the menu's bar, or in the list the bar is made from.
void AddToBar(HMENU menu, QAction* action) {
  menu->top.push_back(action);
  if (menu->bar) menu->bar->addAction(action);
}

// Adds the items of one level, starting at items[next], and returns the
// index after the level's last item. Level null is the menu bar's.
int AddLevel(HWND owner, HMENU menu, QMenu* level, const MENUITEMTEMPLATE* items, int next) {
  QWidget* parent = level ? static_cast<QWidget*>(level) : menu->frame;
  for (;;) {
    const MENUITEMTEMPLATE& item = items[next++];
    const bool last = item.flags & MF_END;
    QAction* added = nullptr;
    if (item.flags & MF_POPUP) {
      auto* popup = new QMenu(QString::fromLocal8Bit(TranslateText(item.text)), parent);
      added = popup->menuAction();
      if (!level) {
        // The window sets its items' states before the popup opens.
        QObject::connect(popup, &QMenu::aboutToShow, [owner, menu, added] {
          const auto found = std::find(menu->top.begin(), menu->top.end(), added);
          SendMessage(owner, WM_INITMENUPOPUP, 0,
                      MAKELPARAM(static_cast<WORD>(found - menu->top.begin()), 0));
        });
      }
      next = AddLevel(owner, menu, popup, items, next);
    } else if (item.flags & MF_SEPARATOR) {
      added = new QAction(parent);
      added->setSeparator(true);
    } else {
      added = new QAction(QString::fromLocal8Bit(TranslateText(item.text)), parent);
      added->setEnabled(!(item.flags & MF_GRAYED));
      const UINT id = item.id;
      menu->items[id] = HMENU__::Item{added, static_cast<UINT>(item.flags & (MF_GRAYED | MF_CHECKED))};
      added->setCheckable(item.flags & MF_CHECKED);
      added->setChecked(item.flags & MF_CHECKED);
      QObject::connect(added, &QAction::triggered, [owner, menu, id, added] {
        added->setChecked(menu->items[id].state & MF_CHECKED);
        PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(id), 0);
      });
    }
    if (level) {
      level->addAction(added);
    } else {
      AddToBar(menu, added);
    }
    if (last) return next;
  }
}

HMENU__::Item* FindItem(HMENU menu, UINT id) {
  if (!menu) return nullptr;
  auto found = menu->items.find(id);
  return found == menu->items.end() ? nullptr : &found->second;
}

}  // namespace

HMENU BuildMenuBar(HWND owner, QMainWindow* frame, const MENUITEMTEMPLATE* items) {
  auto* menu = new HMENU__;
  menu->frame = frame;
  menu->owner = owner;
  AddLevel(owner, menu, nullptr, items, 0);
  return menu;
}

int ShowMenuBar(HMENU menu) {
  if (menu->bar) return 0;
  // Its own icon would load every image-format plugin to read a PNG.
  WithoutPlugins([menu] { menu->bar = menu->frame->menuBar(); });
  menu->bar->addActions(QList<QAction*>(menu->top.begin(), menu->top.end()));
  return menu->bar->sizeHint().height();
}

}  // namespace platform

using namespace platform;

HMENU GetMenu(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  return window ? window->menu.get() : nullptr;
}

UINT EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  if (flags & ~(MF_GRAYED | MF_DISABLED))
    ReportUnsupported("EnableMenuItem", "a flag but MF_GRAYED and MF_DISABLED; the item is found by command");
  Record({testing::CallKind::MenuEnable, nullptr, id, static_cast<UINT>(flags & (MF_GRAYED | MF_DISABLED))});
  HMENU__::Item* item = FindItem(menu, id);
  if (!item) return 0xFFFF;
  const UINT previous = item->state & MF_GRAYED;
  item->state = (item->state & ~MF_GRAYED) | ((flags & (MF_GRAYED | MF_DISABLED)) ? MF_GRAYED : 0);
  item->action->setEnabled(!(item->state & MF_GRAYED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags) {
  if (flags & ~MF_CHECKED)
    ReportUnsupported("CheckMenuItem", "a flag but MF_CHECKED; the item is found by command");
  Record({testing::CallKind::MenuCheck, nullptr, id, static_cast<UINT>(flags & MF_CHECKED)});
  HMENU__::Item* item = FindItem(menu, id);
  if (!item) return 0xFFFFFFFF;
  const DWORD previous = item->state & MF_CHECKED;
  item->state = (item->state & ~MF_CHECKED) | (flags & MF_CHECKED);
  item->action->setCheckable(true);
  item->action->setChecked(item->state & MF_CHECKED);
  return previous;
}

HMENU LoadMenu(HINSTANCE, const char* name) {
  const auto* items = static_cast<const MENUITEMTEMPLATE*>(FindResource(RT_MENU, name));
  if (!items) return nullptr;
  State().loadedMenus.push_back(std::make_unique<HMENU__>());
  State().loadedMenus.back()->source = items;
  return State().loadedMenus.back().get();
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, HMENU popup, const char* text) {
  if (flags != (MF_BYPOSITION | MF_POPUP) || text) {
    ReportUnsupported("InsertMenu", "flags but MF_BYPOSITION | MF_POPUP, or a text; nothing is inserted");
    return FALSE;
  }
  if (!menu || !menu->frame || !popup || !popup->source) return FALSE;
  const MENUITEMTEMPLATE* items = popup->source;
  popup->source = nullptr;
  AddLevel(menu->owner, menu, nullptr, items, 0);
  // AddLevel puts it last; it goes where it was asked for.
  QAction* added = menu->top.back();
  if (position < menu->top.size() - 1) {
    QAction* before = menu->top[position];
    menu->top.pop_back();
    menu->top.insert(menu->top.begin() + position, added);
    if (menu->bar) {
      menu->bar->removeAction(added);
      menu->bar->insertAction(before, added);
    }
  }
  return TRUE;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  if (flags != MF_BYCOMMAND)
    ReportUnsupported("GetMenuState", "a flag but MF_BYCOMMAND; the item is found by command");
  HMENU__::Item* item = FindItem(menu, id);
  return item ? item->state : 0xFFFF;
}
