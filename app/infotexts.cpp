// The information boxes of the Help menu. The contacts are the game's own
// and made up: the mail domain is a reserved example domain and the number
// lies in the 555-01xx range kept for fiction, so that nobody real is reached.
#include "app/infotexts.h"

#include <cstring>

const char* const ombudsmanFragments[OMBUDSMAN_FRAGMENTS] = {
    "As a small game maker, we want to hear when we fall short. ",
    "If Tanglewisp or our support has let you down, ",
    "write to complaints@tanglewisp.example ",
    "or to the address under Help, Support. ",
    "Say what happened ",
    "and what you want us to do.\n\n",
    "A person reads each complaint. ",
    "We confirm receipt within five days ",
    "and answer within thirty days. ",
    "If we were wrong, we say so and put it right: ",
    "a fix, a replacement or a refund.\n\n",
    "If our answer does not satisfy you, ",
    "ask us to look again; ",
    "the developer reviews it in person. ",
    "This does not affect your legal rights, ",
    "and we use what you tell us only to answer you.",
};

const char* const supportFragments[SUPPORT_FRAGMENTS] = {
    "Tanglewisp support is glad to help.\n\n",
    "Online mail: support@tanglewisp.example\n",
    "Post: Tanglewisp Support, 12 Lantern Row, Wispford Vale\n\n",
    "If you need more help, ",
    "you can speak to the developer by telephone ",
    "on 555-0142.",
};

// Each command has its own buffer; the text is rebuilt from the first
// fragment on every showing, so what was shown before never leaks in.
static char ombudsmanText[INFO_TEXT_SIZE];
static char supportText[INFO_TEXT_SIZE];

static void JoinFragments(char* buffer, const char* const* fragments, int count) {
  std::strcpy(buffer, fragments[0]);
  for (int i = 1; i < count; ++i) std::strcat(buffer, fragments[i]);
}

void ShowOmbudsmanStatement(HWND owner) {
  JoinFragments(ombudsmanText, ombudsmanFragments, OMBUDSMAN_FRAGMENTS);
  MessageBox(owner, ombudsmanText, "Ombudsman Statement", 0);
}

void ShowProductSupport(HWND owner) {
  JoinFragments(supportText, supportFragments, SUPPORT_FRAGMENTS);
  MessageBox(owner, supportText, "Product Support", 0);
}
