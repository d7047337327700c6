#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A settings folder of the test run's own, given to the program and every program the run starts
// through XDG_CONFIG_HOME for the object's lifetime, then removed: no test reads or changes the
// user's settings (the projector mode is remembered there).
class PrivateSettingsFolder {
  public:
    PrivateSettingsFolder() {
        char path[] = "/tmp/qd-settings-XXXXXX";
        if (!mkdtemp(path)) return;
        folder_ = path;
        setenv("XDG_CONFIG_HOME", path, 1);
    }
    ~PrivateSettingsFolder() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateSettingsFolder(const PrivateSettingsFolder&) = delete;
    PrivateSettingsFolder& operator=(const PrivateSettingsFolder&) = delete;

  private:
    std::string folder_;
};
