/*
 * Copies a picture into an album folder below the folder the current world names or, failing that,
 * the user's pictures folder. SaveImageToGallery lets pending background writes finish, has Save
 * do the copy in GalleryFolder, then logs and reports the outcome. Save reads the picture into
 * memory, writes it under a temporary name in the album and links that to the first free name.
 */
#include "platform/device/GallerySaver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/io/FileBytes.h"

extern char** environ;

namespace vel {

namespace {

// 64 MiB (64 * 1,048,576 bytes), the limit handed to the read that holds the whole picture in
// memory.
constexpr size_t kMaxPictureBytes = 64u << 20;
// The plain name counts as the first copy, so the last name tried ends in " (10000)".
constexpr int kMaxCopies = 10000;

struct GalleryPart : WorldPart {
    std::filesystem::path folder;  // empty: the user's pictures folder
};

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The first line `xdg-user-dir PICTURES` prints; empty when it cannot be run. Started directly, with
// its output through a pipe, so nothing of the environment is read by a shell of ours.
std::string AskXdgUserDir() {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on STDOUT_FILENO stays open in the program, while the pipe's own descriptors
    // close at its start through O_CLOEXEC.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string out;
    if (spawned == 0) {
        char buf[4096];
        // A read of 0 marks the end of the output, which can come only because the parent has
        // closed its own write end by now.
        for (ssize_t n; out.size() < 8192 && (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A program that could not be started may show only here, as exit status 127, so a
        // successful spawn alone does not make the output an answer.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    ::close(pipeFds[0]);
    if (const size_t nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
    return out;
}

// Accepts a single path component. The length 3 is given so that the NUL counts among the refused
// characters, and ".." is refused anywhere, even in "a..b".
bool PlainName(std::string_view name) {
    return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string CopyName(std::string_view name, int n, const std::string& ext) {
    std::string s(name);
    if (n > 1) s += " (" + std::to_string(n) + ")";
    return s + ext;
}

}  // namespace

void GallerySaver::SetGalleryFolder(World& world, std::filesystem::path folder) {
    world.Part<GalleryPart>().folder = std::move(folder);
}

std::filesystem::path GallerySaver::GalleryFolder() {
    World* world = World::CurrentOrNull();
    if (world && !world->Part<GalleryPart>().folder.empty()) return world->Part<GalleryPart>().folder;
    return PicturesFolder();
}

std::filesystem::path GallerySaver::PicturesFolder() {
    // A set variable is taken as it stands, and xdg-user-dir is then not started at all.
    if (std::string set = Env("XDG_PICTURES_DIR"); !set.empty()) return set;
    const std::string home = Env("HOME");
    // xdg-user-dir answers the home folder itself for a folder the user never set.
    if (std::string asked = AskXdgUserDir();
        !asked.empty() && asked[0] == '/' && std::filesystem::path(asked) != std::filesystem::path(home))
        return asked;
    if (home.empty()) return {};
    return std::filesystem::path(home) / "Pictures";
}

bool GallerySaver::Save(const std::filesystem::path& file, const std::filesystem::path& pictures,
                        std::string_view album, std::string_view fileName, std::filesystem::path& saved,
                        std::string& error) {
    // Checked before the disk is touched, since both names become parts of paths below.
    if (!PlainName(album) || !PlainName(fileName)) {
        error = "refused album or file name \"" + std::string(album) + "/" + std::string(fileName) + "\"";
        return false;
    }
    if (pictures.empty()) {
        error = "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(file, bytes, error, kMaxPictureBytes)) return false;
    const std::filesystem::path folder = pictures / std::string(album);
    std::error_code ec;
    // An album folder that already exists is no error, and failures arrive in ec instead of as an
    // exception.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // Written whole under a temporary name, then linked to the first free name: link() never replaces
    // an existing file, so two saves cannot take the same name either.
    const std::string ext = file.extension().string();
    // For "My Art" and ".png" this is ".My Art.png.part". It lies in the album itself because a
    // hard link cannot cross file systems.
    const std::filesystem::path tmp = folder / ("." + std::string(fileName) + ext + ".part");
    if (!FileBytes::WriteAtomic(tmp, bytes.data(), bytes.size(), error)) return false;
    // With "My Art.png" and "My Art (2).png" present, n = 1 and n = 2 end in EEXIST and n = 3
    // links "My Art (3).png".
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::filesystem::path target = folder / CopyName(fileName, n, ext);
        // The link is a second name for the same finished file, so removing the temporary name
        // afterwards leaves the picture in place.
        if (::link(tmp.c_str(), target.c_str()) == 0) {
            ::unlink(tmp.c_str());
            saved = target;
            return true;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: the first free name, created exclusively.
        const int linkErr = errno;
        // Tests the saved linkErr because the unlink below may change errno.
        if (linkErr == EPERM || linkErr == ENOTSUP || linkErr == EXDEV) {
            ::unlink(tmp.c_str());
            // Goes on from the current n, as the names before it were found taken.
            for (; n <= kMaxCopies; ++n) {
                const std::filesystem::path t = folder / CopyName(fileName, n, ext);
                // O_CREAT with O_EXCL fails with EEXIST when the name is taken, so this path
                // replaces no picture either.
                const int fd = ::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
                if (fd < 0 && errno == EEXIST) continue;
                // Any other error ends the search and is reported after the loop, as is running
                // out of numbers.
                if (fd < 0) break;
                size_t done = 0;
                // write may take fewer bytes than it was offered, so done tracks where the next
                // call starts.
                while (done < bytes.size()) {
                    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
                    if (w < 0 && errno == EINTR) continue;
                    if (w <= 0) break;
                    done += static_cast<size_t>(w);
                }
                // close stands first so that it runs even after a short write; it can also report
                // a write error that came late.
                const bool ok = ::close(fd) == 0 && done == bytes.size();
                // This copy was written under its final name, so a partial one has to be removed.
                if (!ok) {
                    ::unlink(t.c_str());
                    error = t.string() + ": write failed";
                    return false;
                }
                saved = t;
                return true;
            }
            error = folder.string() + ": cannot create a picture there";
            return false;
        }
        ::unlink(tmp.c_str());
        error = target.string() + ": " + std::strerror(linkErr);
        return false;
    }
    ::unlink(tmp.c_str());
    error = folder.string() + ": too many pictures named \"" + std::string(fileName) + "\"";
    return false;
}

void GallerySaver::SaveImageToGallery(const std::filesystem::path& file, std::string_view album,
                                      std::string_view fileName, const Done& done) {
    // A screen capture of this very picture may still be being written.
    BackgroundWrites::Wait();
    std::filesystem::path saved;
    std::string error;
    const bool ok = Save(file, GalleryFolder(), album, fileName, saved, error);
    if (ok)
        Log::Info("gallery: saved " + saved.string());
    else
        Log::Error("gallery: " + file.filename().string() + " not saved: " + error);
    // Runs before SaveImageToGallery returns, on the caller's thread; an empty Done is skipped.
    if (done) done(ok, ok ? saved.string() : error);
}

}  // namespace vel
