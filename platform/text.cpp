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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {

namespace {

constexpr char kDomain[] = TGW_TEXT_DOMAIN;
bool languageChosen = false;
bool useCatalogues = false;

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

// The checks gettext leaves out: every table and string of a catalogue
// (the GNU .mo format) inside the file, each string ended by its NUL, and
// the hash table naming only strings there are. gettext takes a catalogue
// cut short for a whole one and answers with what lies past its end.
class MoFile {
 public:
  explicit MoFile(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
    swapped_ = bytes_.size() >= 4 && Word(0) != kMagic;
  }

  static constexpr std::size_t kLargest = 16 << 20;  // bytes: far more than a catalogue of the game's texts

  bool Sound() const {
    if (bytes_.size() < 28 || bytes_.size() > kLargest || Word(0) != kMagic || Word(4) >> 16 > 1)
      return false;
    const std::uint64_t count = Word(8), originals = Word(12), translations = Word(16);
    const std::uint64_t hashSize = Word(20), hashes = Word(24);
    if (originals + 8 * count > bytes_.size() || translations + 8 * count > bytes_.size()) return false;
    if (hashSize && hashes + 4 * hashSize > bytes_.size()) return false;
    for (std::uint64_t i = 0; i < count; ++i)
      if (!StringAt(originals + 8 * i) || !StringAt(translations + 8 * i)) return false;
    // A revision 1 catalogue's hash table also names its system-dependent strings.
    for (std::uint64_t i = 0; Word(4) >> 16 == 0 && i < hashSize; ++i)
      if (Word(hashes + 4 * i) > count) return false;
    return true;
  }

 private:
  static constexpr std::uint32_t kMagic = 0x950412de;

  std::uint32_t Word(std::uint64_t at) const {
    std::uint32_t word;
    std::memcpy(&word, &bytes_[at], sizeof word);
    return swapped_ ? __builtin_bswap32(word) : word;
  }
  // The string whose length and offset stand at entry.
  bool StringAt(std::uint64_t entry) const {
    const std::uint64_t length = Word(entry), offset = Word(entry + 4);
    return offset + length < bytes_.size() && bytes_[offset + length] == 0;
  }

  std::vector<unsigned char> bytes_;
  bool swapped_ = false;
};

enum class Read { kUnopened, kTooLarge, kWhole };

// Reads a catalogue whole, through C's streams: the C++ ones would set up the
// standard library's locale machinery at start-up, for nothing else uses it.
Read ReadCatalogue(const char* path, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return Read::kUnopened;
  unsigned char block[16384];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0 && bytes.size() <= MoFile::kLargest)
    bytes.insert(bytes.end(), block, block + got);
  std::fclose(file);
  return bytes.size() > MoFile::kLargest ? Read::kTooLarge : Read::kWhole;
}

// A catalogue of the program's in the folder that gettext would take
// unchecked; one that cannot be opened gettext skips as well.
bool HoldsBrokenCatalogue(const std::string& folder) {
  std::error_code error;
  for (const auto& language : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path path = language.path() / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
    std::vector<unsigned char> bytes;
    switch (ReadCatalogue(path.c_str(), bytes)) {
      case Read::kUnopened:
        continue;
      case Read::kTooLarge:
        return true;
      case Read::kWhole:
        if (!MoFile(std::move(bytes)).Sound()) return true;
    }
  }
  return false;
}

// A folder that holds a broken catalogue is not used at all: the program's
// own texts serve instead, and standard error says why.
void ChooseLanguage(const std::string& folder) {
  FollowMissingLocale();
  useCatalogues = !HoldsBrokenCatalogue(folder);
  if (!useCatalogues)
    std::fprintf(stderr, "tanglewisp: a message catalogue in %s is damaged: no texts are translated\n",
                 folder.c_str());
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

void SettleLanguage() {
  if (!languageChosen) ChooseLanguage(OwnCatalogueFolder());
}

std::string TextLanguage() {
  SettleLanguage();
  if (!useCatalogues) return {};
  // A found catalogue answers "" with its header, which names its language.
  const std::string header = dgettext(kDomain, "");
  const std::string field = "\nLanguage: ";
  const std::size_t at = ("\n" + header).find(field);
  if (at == std::string::npos) return {};
  const std::size_t start = at + field.size() - 1;
  const std::string language = header.substr(start, header.find('\n', start) - start);
  // A language code names a folder: letters, digits, '_' and '@' only.
  const bool sound =
      !language.empty() && language.size() <= 16 &&
      language.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@") ==
          std::string::npos;
  return sound ? language : std::string();
}

void testing::ChooseLanguage(const std::string& catalogueFolder) {
  platform::ChooseLanguage(catalogueFolder.empty() ? OwnCatalogueFolder() : catalogueFolder);
}

}  // namespace platform

const char* TranslateText(const char* text) {
  if (!text || !*text) return text;  // gettext answers "" with the catalogue's header
  platform::SettleLanguage();
  if (!platform::useCatalogues) return text;
  const int savedErrno = errno;  // gettext may set it; callers report errno after composing texts
  const char* translated = dgettext(platform::kDomain, text);
  errno = savedErrno;
  if (translated == text || !std::strchr(text, '%')) return translated;
  return platform::Conversions(translated) == platform::Conversions(text) ? translated : text;
}
