#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

// Saving a finished run: its CSV record and the picture of its window, side by side in a folder the
// user picks. No display is needed here; toolkit/record_controls.h puts it in the windows.

// The name both files of a save share: <demonstration>-<yyyymmdd-hhmmss>-seed<N>, the moment in local
// time ("bell-20261218-094512-seed1234").
std::string recordName(const std::string& demonstration, std::time_t moment, std::uint32_t seed);

// The folder the chooser opens in: the user's documents folder as `xdg-user-dir DOCUMENTS` answers
// (its last line break taken off) when that is a folder, else `home` when it is set and not empty,
// else the working folder ".".
std::string startFolder(const std::optional<std::string>& documentsAnswer, const char* home);
// The same with the answer of the `xdg-user-dir` program (none when it cannot be run) and $HOME.
std::string startFolder();

// What a save did: whether both files were written, and the sentence the window shows.
struct SaveOutcome {
    bool saved = false;
    std::string message;
};

// Writes `name`.csv and then `name`.png in `folder`, each whole or not at all (atomic_file.h). When the
// picture cannot be written, the record written just before it is removed again: a save leaves both
// files or neither. The message says where the files went, or names the folder and the reason.
SaveOutcome saveRecords(const std::string& folder, const std::string& name, const std::string& csv,
                        const std::string& png);

// What Save says with no finished run to save.
std::string nothingToSaveText();
// What the seed box shows for a run seeded with `seed`.
std::string seedText(std::uint32_t seed);
