// SPDX-License-Identifier: MIT
// The program's texts in the user's language, from GNU gettext message
// catalogues: <folder>/<language>/LC_MESSAGES/<domain>.mo, the folder beside
// the program in a build tree, else the installed one, relative to the
// program so a staged or moved install finds its own. gettext picks the
// language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG; a language without a
// catalogue, a catalogue that cannot be read and the C locale give the
// program's own (English) text.
#include <libintl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {

namespace {

constexpr char kDomain[] = TGW_TEXT_DOMAIN;
bool languageChosen = false;

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : program.parent_path();
}

std::string OwnCatalogueFolder() {
  const std::filesystem::path program = ProgramFolder();
  std::error_code error;
  if (std::filesystem::is_directory(program / "locale", error)) return (program / "locale").string();
  return (program / TGW_LOCALE_FROM_PROGRAM).lexically_normal().string();
}

// The locale name gettext goes by for messages, as the environment gives it.
const char* MessagesLocaleWanted() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "C";
}

// gettext reads the language from the messages locale, which setlocale sets
// only where the system has that locale generated; the texts are the
// program's own and need none of its data. So where the locale asked for is
// missing, messages go by C.UTF-8 (which gettext, unlike C, lets LANGUAGE
// steer) and LANGUAGE names the locale asked for, unless the user set it.
void FollowMissingLocale() {
  if (std::setlocale(LC_MESSAGES, "")) return;
  const char* wanted = MessagesLocaleWanted();
  if (std::strcmp(wanted, "C") == 0 || std::strcmp(wanted, "POSIX") == 0) return;
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) return;
  const char* language = std::getenv("LANGUAGE");
  if (!language || !*language) setenv("LANGUAGE", wanted, 1);
}

void ChooseLanguage(const std::string& folder) {
  FollowMissingLocale();
  bindtextdomain(kDomain, folder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  languageChosen = true;
}

// The conversions of a printf format, in order, with their flags, widths
// and lengths; "%%" is none.
std::string Conversions(const char* format) {
  std::string found;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    const std::size_t length = std::strcspn(p + 1, "diouxXeEfFgGaAcspn");
    found.append(p, length + 2).push_back('|');
    p += length + (p[length + 1] ? 1 : 0);
  }
  return found;
}

}  // namespace

void testing::ChooseLanguage(const std::string& catalogueFolder) {
  platform::ChooseLanguage(catalogueFolder.empty() ? OwnCatalogueFolder() : catalogueFolder);
}

}  // namespace platform

const char* TranslateText(const char* text) {
  if (!text || !*text) return text;  // gettext answers "" with the catalogue's header
  if (!platform::languageChosen) platform::ChooseLanguage(platform::OwnCatalogueFolder());
  const int savedErrno = errno;  // gettext may set it; callers report errno after composing texts
  const char* translated = dgettext(platform::kDomain, text);
  errno = savedErrno;
  if (translated == text || !std::strchr(text, '%')) return translated;
  return platform::Conversions(translated) == platform::Conversions(text) ? translated : text;
}
