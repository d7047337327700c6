#include "toolkit/folder_chooser.h"

#include "toolkit/translation.h"

#include <FL/Fl_Native_File_Chooser.H>

namespace {

class NativeFolderChooser : public FolderChooser {
  public:
    std::optional<std::string> chooseFolder(const std::string& start) override {
        Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
        chooser.title(tr("Save the run in a folder"));
        chooser.directory(start.c_str());
        // 0: picked; 1: cancelled; -1: the chooser failed, which leaves nothing to save into.
        if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename()) return std::nullopt;
        return std::string(chooser.filename());
    }
};

FolderChooser*& chosen() {
    static FolderChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FolderChooser& folderChooser() {
    static NativeFolderChooser native;
    return chosen() ? *chosen() : native;
}

void useFolderChooser(FolderChooser* chooser) {
    chosen() = chooser;
}
