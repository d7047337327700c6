/*
 * Names a run's files, finds the folder to offer first and writes the record with its picture. The
 * csv goes first and the png second, and a failure of either comes back as the message to show.
 * The folder offered is the desktop's documents folder, or else the home folder, or else the
 * current one.
 */
#include "toolkit/run_records.h"

#include "toolkit/atomic_file.h"
#include "toolkit/translation.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFolder(const std::string& path) {
    struct stat s;
    return !path.empty() && stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

} // namespace

std::string recordName(const std::string& demonstration, std::time_t moment, std::uint32_t seed) {
    std::tm local{};
    localtime_r(&moment, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return demonstration + "-" + stamp + "-seed" + std::to_string(seed);
}

std::string startFolder(const std::optional<std::string>& documentsAnswer, const char* home) {
    if (documentsAnswer) {
        std::string folder = *documentsAnswer;
        // The command's answer ends with a line break, which would make the folder check fail.
        while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r'))
            folder.pop_back();
        if (isFolder(folder)) return folder;
    }
    if (home && *home) return home;
    return ".";
}

std::string startFolder() {
    std::optional<std::string> answer;
    if (FILE* p = popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r")) {
        std::string text;
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            text.append(buffer, n);
        // The output counts only when the command exits with status 0; otherwise the answer stays
        // empty and the home folder is used.
        if (pclose(p) == 0) answer = text;
    }
    return startFolder(answer, std::getenv("HOME"));
}

SaveOutcome saveRecords(const std::string& folder, const std::string& name, const std::string& csv,
                        const std::string& png) {
    if (std::optional<std::string> failure = writeFileAtomically(folder, name + ".csv", csv))
        return {false, *failure};
    if (std::optional<std::string> failure = writeFileAtomically(folder, name + ".png", png)) {
        // Takes the csv away again, so that a failed save does not leave a record without its
        // picture.
        unlink((folder + "/" + name + ".csv").c_str());
        return {false, *failure};
    }
    return {true, formatted(tr("Saved %s.csv and .png in the folder %s."), name.c_str(), folder.c_str())};
}

std::string nothingToSaveText() {
    return tr("Nothing to save yet: Save keeps a finished run.");
}

std::string seedText(std::uint32_t seed) {
    return formatted(tr("Seed %u"), static_cast<unsigned>(seed));
}
