#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vel {

// Whole-file reads and atomic writes for any path (the data-folder rules live in Files).
class FileBytes {
  public:
    // Reads a regular file, opened without blocking; refuses anything else (a folder, a FIFO, a device)
    // and files larger than maxBytes without reading them.
    static bool Read(const std::filesystem::path& file, std::vector<uint8_t>& out, std::string& error,
                     size_t maxBytes);
    static bool ReadText(const std::filesystem::path& file, std::string& out, std::string& error,
                         size_t maxBytes);
    // Writes a sibling temporary file, flushes it and renames it over `file`.
    static bool WriteAtomic(const std::filesystem::path& file, const uint8_t* data, size_t size,
                            std::string& error);
};

}  // namespace vel
