#include "toolkit/atomic_file.h"

#include "toolkit/translation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string failure(const std::string& folder, int error) {
    return formatted(tr("The file could not be written in the folder %s: %s."), folder.c_str(),
                     std::strerror(error));
}

// The whole text, however many calls it takes.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The permissions a file created by open() would have: read and write for all, less the umask.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::string& folder, const std::string& name,
                                               std::string_view contents) {
    const std::string base = folder.empty() ? std::string(".") : folder;
    std::string temporary = base + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure(folder, errno);

    int error = 0;
    if (fchmod(fd, newFileMode()) != 0 || !writeAll(fd, contents) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), (base + "/" + name).c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return failure(folder, error);
    }
    // The new name is on the disk too once the folder is.
    const int dir = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return std::nullopt;
}
