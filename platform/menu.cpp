// SPDX-License-Identifier: MIT
// Menu bars built from menu resources. A check mark changes only through
// CheckMenuItem: choosing an item never toggles it.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/state.h"

namespace platform {

namespace {

// Adds the items of one level, starting at items[next], and returns the
// index after the level's last item.
int AddLevel(HWND owner, HMENU menu, QWidget* level, const MENUITEMTEMPLATE* items, int next) {
  for (;;) {
    const MENUITEMTEMPLATE& item = items[next++];
    const bool last = item.flags & MF_END;
    if (item.flags & MF_POPUP) {
      auto* popup = new QMenu(QString::fromLocal8Bit(TranslateText(item.text)), level);
      if (auto* bar = qobject_cast<QMenuBar*>(level)) {
        bar->addMenu(popup);
        // The window sets its items' states before the popup opens.
        QObject::connect(popup, &QMenu::aboutToShow, [owner, bar, popup] {
          const auto position = static_cast<WORD>(bar->actions().indexOf(popup->menuAction()));
          SendMessage(owner, WM_INITMENUPOPUP, 0, MAKELPARAM(position, 0));
        });
      } else {
        static_cast<QMenu*>(level)->addMenu(popup);
      }
      next = AddLevel(owner, menu, popup, items, next);
    } else if (item.flags & MF_SEPARATOR) {
      static_cast<QMenu*>(level)->addSeparator();
    } else {
      auto* action = new QAction(QString::fromLocal8Bit(TranslateText(item.text)), level);
      action->setEnabled(!(item.flags & MF_GRAYED));
      level->addAction(action);
      const UINT id = item.id;
      menu->items[id] = HMENU__::Item{action, static_cast<UINT>(item.flags & (MF_GRAYED | MF_CHECKED))};
      action->setCheckable(item.flags & MF_CHECKED);
      action->setChecked(item.flags & MF_CHECKED);
      QObject::connect(action, &QAction::triggered, [owner, menu, id, action] {
        action->setChecked(menu->items[id].state & MF_CHECKED);
        PostMessage(owner, WM_COMMAND, static_cast<WPARAM>(id), 0);
      });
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
  menu->bar = frame->menuBar();
  menu->owner = owner;
  AddLevel(owner, menu, menu->bar, items, 0);
  return menu;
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
  if (!menu || !menu->bar || !popup || !popup->source) return FALSE;
  const MENUITEMTEMPLATE* items = popup->source;
  popup->source = nullptr;
  AddLevel(menu->owner, menu, menu->bar, items, 0);
  // AddLevel puts it last; it goes where it was asked for.
  const QList<QAction*> actions = menu->bar->actions();
  QAction* added = actions.last();
  if (position < actions.size() - 1) {
    menu->bar->removeAction(added);
    menu->bar->insertAction(actions[position], added);
  }
  return TRUE;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  if (flags != MF_BYCOMMAND)
    ReportUnsupported("GetMenuState", "a flag but MF_BYCOMMAND; the item is found by command");
  HMENU__::Item* item = FindItem(menu, id);
  return item ? item->state : 0xFFFF;
}
