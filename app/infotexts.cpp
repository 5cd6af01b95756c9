// SPDX-License-Identifier: MIT
// The information boxes of the Help menu. The contacts are the game's own
// and made up: the mail domain is a reserved example domain and the number
// lies in the 555-01xx range kept for fiction, so that nobody real is reached.
#include "app/infotexts.h"

#include <cstring>

const char* const ombudsmanFragments[OMBUDSMAN_FRAGMENTS] = {
    // TRANSLATORS: the statement's fragments are shown joined end to end,
    // nothing between them: a sentence may be split among them as the
    // language needs, and the whole must stay under 1000 bytes.
    TranslatableText("As a small game maker, we want to hear when we fall short. "),
    TranslatableText("If Tanglewisp or our support has let you down, "),
    TranslatableText("write to complaints@tanglewisp.example "),
    TranslatableText("or to the address under Help, Support. "),
    TranslatableText("Say what happened "),
    TranslatableText("and what you want us to do.\n\n"),
    TranslatableText("A person reads each complaint. "),
    TranslatableText("We confirm receipt within five days "),
    TranslatableText("and answer within thirty days. "),
    TranslatableText("If we were wrong, we say so and put it right: "),
    TranslatableText("a fix, a replacement or a refund.\n\n"),
    TranslatableText("If our answer does not satisfy you, "),
    TranslatableText("ask us to look again; "),
    TranslatableText("the developer reviews it in person. "),
    TranslatableText("This does not affect your legal rights, "),
    TranslatableText("and we use what you tell us only to answer you."),
};

const char* const supportFragments[SUPPORT_FRAGMENTS] = {
    // TRANSLATORS: joined end to end, as the statement's fragments are.
    TranslatableText("Tanglewisp support is glad to help.\n\n"),
    TranslatableText("Online mail: support@tanglewisp.example\n"),
    TranslatableText("Post: Tanglewisp Support, 12 Lantern Row, Wispford Vale\n\n"),
    TranslatableText("If you need more help, "),
    TranslatableText("you can speak to the developer by telephone "),
    TranslatableText("on 555-0142."),
};

// Each command has its own buffer; the text is rebuilt from the first
// fragment on every showing, so what was shown before never leaks in.
static char ombudsmanText[INFO_TEXT_SIZE];
static char supportText[INFO_TEXT_SIZE];

static void JoinFragments(char* buffer, const char* const* fragments, int count) {
  std::strcpy(buffer, fragments[0]);
  for (int i = 1; i < count; ++i) std::strcat(buffer, fragments[i]);
}

// The fragments in the user's language, joined, where the whole fits the
// buffer; else the program's own.
static void JoinTranslated(char* buffer, const char* const* fragments, int count) {
  const char* translated[OMBUDSMAN_FRAGMENTS > SUPPORT_FRAGMENTS ? OMBUDSMAN_FRAGMENTS : SUPPORT_FRAGMENTS];
  std::size_t length = 0;
  for (int i = 0; i < count; ++i) {
    translated[i] = TranslateText(fragments[i]);
    length += std::strlen(translated[i]);
  }
  JoinFragments(buffer, length < INFO_TEXT_SIZE ? translated : fragments, count);
}

void ShowOmbudsmanStatement(HWND owner) {
  JoinTranslated(ombudsmanText, ombudsmanFragments, OMBUDSMAN_FRAGMENTS);
  MessageBox(owner, ombudsmanText, TranslateText("Ombudsman Statement"), 0);
}

void ShowProductSupport(HWND owner) {
  JoinTranslated(supportText, supportFragments, SUPPORT_FRAGMENTS);
  MessageBox(owner, supportText, TranslateText("Product Support"), 0);
}
