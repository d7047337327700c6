#pragma once

#include <string>
#include <vector>

// A new empty folder under /tmp, removed with the files it holds at the end.
struct ScratchFolder {
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The names of the files in it, sorted.
    std::vector<std::string> entries() const;
    // The whole content of one of them.
    std::string read(const std::string& name) const;

    std::string path;
};
