#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes `contents` as the file `name` in `folder`, whole or not at all: into a new temporary file in
// that folder first, flushed to the disk, then renamed to `name` (replacing a file of that name). On any
// failure (a folder that is missing or cannot be written, a full disk) nothing is left of the attempt,
// a file already called `name` stays as it was, and the sentence the user reads, which names the folder
// and the reason, is returned. Nothing is returned once the file is written.
std::optional<std::string> writeFileAtomically(const std::string& folder, const std::string& name,
                                               std::string_view contents);
