/*
 * Writes a file through a hidden temporary in the target's folder, so the closing rename stays
 * within one folder and swaps the name in a single step.
 */
#include "platform/sdl/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace reef::platform {

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = path;
    // Renaming onto a link would replace the link itself, so the path it leads to becomes the
    // target.
    if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string temp =
        (folder / ("." + target.filename().string() + ".part-" + std::to_string(::getpid()))).string();

    const auto failure = [&](const char* step, int fd) {
        // Saved first, because close and unlink may overwrite errno before the message is built.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return "cannot write \"" + path + "\" (" + step + "): " + std::strerror(error);
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Returns without the cleanup helper: with O_EXCL the name may belong to an existing file,
    // which must not be unlinked.
    if (fd < 0) return "cannot create a file beside \"" + path + "\": " + std::strerror(errno);
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failure("writing", fd);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failure("flushing to the disk", fd);
    // The helper gets -1 because a descriptor must not be closed twice.
    if (::close(fd) != 0) return failure("closing", -1);
    if (::rename(temp.c_str(), target.c_str()) != 0) return failure("renaming into place", -1);
    return {};
}

}  // namespace reef::platform
