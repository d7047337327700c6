#pragma once

#include <optional>
#include <string>

// Asks the user for a folder to save into.
class FolderChooser {
  public:
    virtual ~FolderChooser() = default;
    // The folder picked, the chooser opened in `start`; nothing when the user cancels.
    virtual std::optional<std::string> chooseFolder(const std::string& start) = 0;
};

// The chooser Save opens: the toolkit's native one (the desktop's own dialog where one is installed,
// the toolkit's otherwise) unless another was put in its place.
FolderChooser& folderChooser();
// Puts `chooser` in place of the native one (null: the native one again). The caller keeps it alive.
void useFolderChooser(FolderChooser* chooser);
