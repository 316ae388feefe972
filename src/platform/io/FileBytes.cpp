#include "platform/io/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vel {

bool FileBytes::Read(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                     size_t maxBytes) {
    out.clear();
    // Opened without blocking, so a FIFO or a device node named like a content file cannot hang the
    // game; only regular files are read, and their size is checked before a byte is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = file.string() + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = file.string() + ": not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = file.string() + ": file too large (" + std::to_string(st.st_size) + " bytes, limit " +
                std::to_string(maxBytes) + ")";
        ok = false;
    } else {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = file.string() + ": read failed: " + std::strerror(errno);
                ok = false;
            } else if (n == 0) {
                out.resize(got);  // the file shrank while being read
                break;
            } else {
                got += static_cast<size_t>(n);
            }
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool FileBytes::ReadText(const std::filesystem::path& file, std::string& out, std::string& error,
                         size_t maxBytes) {
    std::vector<uint8_t> bytes;
    if (!Read(file, bytes, error, maxBytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool FileBytes::WriteAtomic(const std::filesystem::path& file, const uint8_t* data, size_t size,
                            std::string& error) {
    // Only a regular file is replaced: a device node, a FIFO, a folder or a link in its place stays
    // (rename would put the new file where a device such as /dev/full was).
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = file.string() + ": not a regular file, not replaced";
        return false;
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    // A new temporary file, never one found in its place (it could be a link to anything).
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    const int writeErr = ok ? 0 : errno;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error =
            tmp.string() + ": write failed" + (writeErr ? std::string(": ") + std::strerror(writeErr) : "");
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace vel
