#include "toolkit/translation.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <libintl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Where the installed catalogues lie, seen from the folder of the installed executable.
#ifndef QD_LOCALE_DIR_FROM_BINDIR
#define QD_LOCALE_DIR_FROM_BINDIR "../share/locale"
#endif

namespace {

bool bound = false;

bool isFolder(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The catalogues of the running executable: the folder `locale` beside it in a build tree, else the
// installed locale folder of the prefix it was installed to.
std::string catalogueFolderOfExecutable() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "/usr/share/locale";
    path[n] = '\0';
    std::string folder(path);
    folder.erase(folder.find_last_of('/') + 1);
    return isFolder(folder + "locale") ? folder + "locale" : folder + QD_LOCALE_DIR_FROM_BINDIR;
}

} // namespace

void initTranslation(const char* catalogueFolder) {
    if (!std::setlocale(LC_ALL, "")) {
        // The session names a locale this system has not generated. Its messages are still wanted
        // where LANGUAGE lists languages, which the C locale would ignore: C.UTF-8 heeds it.
        const char* languages = std::getenv("LANGUAGE");
        if (languages && *languages) std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    // Decimal points and digits as in the C locale: the numbers drawn, typed and printed are the same
    // in every language.
    std::setlocale(LC_NUMERIC, "C");
    const std::string folder = catalogueFolder ? std::string(catalogueFolder) : catalogueFolderOfExecutable();
    bindtextdomain(translationDomain, folder.c_str());
    // Labels and bitmap text take UTF-8 whatever the locale's character set.
    bind_textdomain_codeset(translationDomain, "UTF-8");
    bound = true;
}

bool textsTranslated() {
    // A catalogue in use answers the empty text with its header.
    if (!bound) return false;
    const char* header = dgettext(translationDomain, "");
    return header && *header;
}

std::string textLanguage() {
    if (!textsTranslated()) return "en";
    // The header's line "Language: fr".
    const std::string header = "\n" + std::string(dgettext(translationDomain, ""));
    const std::string field = "\nLanguage: ";
    const std::size_t at = header.find(field);
    if (at == std::string::npos) return "en";
    const std::size_t from = at + field.size();
    return header.substr(from, header.find('\n', from) - from);
}

const char* tr(const char* text) {
    if (!bound || !text || !*text) return text;
    return dgettext(translationDomain, text);
}

const char* trn(const char* singular, const char* plural, unsigned long count) {
    if (!bound) return count == 1 ? singular : plural;
    return dngettext(translationDomain, singular, plural, count);
}

const char* trp(const char* context, const char* text) {
    if (!bound || !text || !*text) return text;
    // The catalogue keys a text with a context as the context, EOT, then the text.
    const std::string key = std::string(context) + '\004' + text;
    const char* translated = dgettext(translationDomain, key.c_str());
    return key == translated ? text : translated;
}

std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}
