// Helpers of the tests that work on real files: a fresh temporary folder,
// and files written and read in exact bytes.
#pragma once

#include <linux/magic.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// Where a temporary folder is made.
enum class TempPlace {
    // The system's temporary folder (on a disk, as the user's files are).
    System,
    // A memory file system (/dev/shm) when there is one with room, else the
    // system's temporary folder. There a committed write's flushes (fsync,
    // syncfs) return at once: on the disk they wait for it, and syncfs waits
    // for every other program's writes too, so that a test making thousands
    // of changes on a busy machine took minutes for what takes seconds. For
    // the tests of commands, which count and fail the flushes through the
    // commit hook and never look at the disk below.
    Memory,
};

// The folder a temporary folder of the place goes into.
inline std::filesystem::path tempFolderBase(TempPlace place) {
    if (place == TempPlace::Memory) {
        constexpr const char* shm = "/dev/shm";
        constexpr unsigned long long room = 1ULL << 30;
        struct statfs fsInfo {};
        if (::statfs(shm, &fsInfo) == 0 && fsInfo.f_type == TMPFS_MAGIC &&
            static_cast<unsigned long long>(fsInfo.f_bavail) * fsInfo.f_bsize >= room &&
            ::access(shm, W_OK | X_OK) == 0)
            return shm;
    }
    return std::filesystem::temp_directory_path();
}

// A fresh folder under the place's temporary folder, removed with its
// contents on destruction, read-only files and folders included.
class TempFolder {
  public:
    explicit TempFolder(TempPlace place = TempPlace::System) {
        std::string pattern = (tempFolderBase(place) / "zelbrin-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        // What a test made read-only must become writable to be removed.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Writes the bytes as they are, creating missing folders.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

// The file's bytes as they are ("" when it cannot be read).
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of entries in a folder.
inline std::ptrdiff_t entryCount(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

}  // namespace testsupport
