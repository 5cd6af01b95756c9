// SPDX-License-Identifier: MIT
// Prints the texts of the program's menu and dialog resources as a gettext
// template, each once, with where it stands: the layer translates these
// texts as it loads the resources, so they need no mark in the source.
#include <cstdio>
#include <set>
#include <string>

#include "platform/win16.h"

namespace {

std::set<std::string> printed;

void PrintEntry(const char* text, const std::string& where) {
  if (!text || !*text || !printed.insert(text).second) return;
  std::printf("#. %s\n#: resources/resources.cpp\nmsgid \"", where.c_str());
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') {
      std::printf("\\%c", *c);
    } else if (*c == '\n') {
      std::printf("\\n");
    } else {
      std::putchar(*c);
    }
  }
  std::printf("\"\nmsgstr \"\"\n\n");
}

// One level of a menu from items[next]; answers the index after its last item.
int PrintLevel(const MENUITEMTEMPLATE* items, int next, const std::string& where) {
  for (;;) {
    const MENUITEMTEMPLATE& item = items[next++];
    if (item.flags & MF_POPUP) {
      PrintEntry(item.text, where + ": a menu; & marks its key, unique among the menus");
      next = PrintLevel(items, next, where + ", menu " + item.text);
    } else if (!(item.flags & MF_SEPARATOR)) {
      PrintEntry(item.text, where + ": an item; & marks its key, unique within the menu");
    }
    if (item.flags & MF_END) return next;
  }
}

void PrintDialog(const DLGTEMPLATE& dialog, const std::string& where) {
  for (int i = 0; i < dialog.itemCount; ++i) {
    const DLGITEMTEMPLATE& item = dialog.items[i];
    if ((item.style & 0x0F) == SS_ICON && std::string(item.className) == "STATIC") continue;
    PrintEntry(item.text,
               where + (std::string(item.className) == "BUTTON" ? ": a button" : ": a line of text"));
  }
}

}  // namespace

int main() {
  for (const RESOURCE* resource = programResources; resource->type; ++resource) {
    const std::string where = std::string("resource ") + resource->name;
    if (resource->type == RT_MENU) PrintLevel(static_cast<const MENUITEMTEMPLATE*>(resource->data), 0, where);
    if (resource->type == RT_DIALOG) PrintDialog(*static_cast<const DLGTEMPLATE*>(resource->data), where);
  }
  return 0;
}
