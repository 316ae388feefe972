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
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size) && std::fflush(f) == 0 &&
              ::fsync(fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        error = tmp.string() + ": write failed";
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace vel
