#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/DataFolderLock.h"

namespace vel {

namespace {
// The holder's process id, written into the lock file so that a refused start can name it.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    long pid = 0;
    const auto [end, err] = std::from_chars(text, text + n, pid);
    if (err != std::errc() || pid <= 0) return {};
    return std::to_string(pid);
}
}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    Release();
    const std::filesystem::path file = folder / kFileName;
    // Opened without truncating: a refused start changes nothing, not even the holder's id.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        Log::Error("data folder: cannot open the lock " + file.string() + " (" +
                   std::generic_category().message(errno) + "); running without it");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            ::close(fd);
            error = "Another Velmora" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is already playing with the data folder " + folder.string() +
                    ". Only one game can use a data folder at a time; close the other one and start again.";
            return false;
        }
        // No locks on this file system (some network shares): nothing to refuse on.
        ::close(fd);
        Log::Error("data folder: cannot lock " + file.string() + " (" + std::generic_category().message(err) +
                   "); running without it");
        return true;
    }
    handle_ = fd;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only the message of a refused start loses the id; the lock itself holds.
    }
    return true;
}

void DataFolderLock::Release() {
    if (handle_ < 0) return;
    ::flock(handle_, LOCK_UN);
    ::close(handle_);
    handle_ = -1;
}

}  // namespace vel
