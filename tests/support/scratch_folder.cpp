/*
 * Makes a uniquely named folder, lists and reads what a test leaves in it, and empties it on
 * destruction, since rmdir removes only an empty folder.
 */
#include "support/scratch_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

ScratchFolder::ScratchFolder() {
    char name[] = "/tmp/qd-scratch-XXXXXX";
    // mkdtemp writes the final name over the X's, so the array must be writable; if it fails, path
    // stays empty and the destructor does nothing.
    if (mkdtemp(name)) path = name;
}

ScratchFolder::~ScratchFolder() {
    if (path.empty()) return;
    chmod(path.c_str(), 0700); // a test may have taken the right to write away
    for (const std::string& entry : entries())
        unlink((path + "/" + entry).c_str());
    rmdir(path.c_str());
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* e = readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(dir);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScratchFolder::read(const std::string& name) const {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(path + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
