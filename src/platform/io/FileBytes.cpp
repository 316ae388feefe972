#include "platform/io/FileBytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vel {

bool FileBytes::Read(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                     size_t maxBytes) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (!ok) {
        error = file.string() + ": cannot read (not a regular file?)";
    } else if (static_cast<unsigned long>(size) > maxBytes) {
        error = file.string() + ": file too large (" + std::to_string(size) + " bytes, limit " +
                std::to_string(maxBytes) + ")";
        ok = false;
    } else {
        out.resize(static_cast<size_t>(size));
        if (size > 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) {
            error = file.string() + ": read failed";
            ok = false;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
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
