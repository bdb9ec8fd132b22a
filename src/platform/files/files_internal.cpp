/*
 * Low-level POSIX helpers of the files layer. Fd owns or borrows a descriptor, and errorNumberFor
 * maps errno to the program's error numbers before raiseErrno raises them. Files are opened for
 * reading with O_NONBLOCK so the open never waits, and readingFrom clears the flag for anything
 * but a regular file. renameNoReplaceAt falls back from renameat2 to link and unlink, then to a
 * test and a plain rename. windowsNamesIn lists a folder's Windows names, and findByWindowsName
 * matches them ignoring case.
 */
#include "platform/files/files_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "platform/files/listing.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace platform::files::detail {

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        // Closes what this object held first, so an owned descriptor is not leaked by the
        // assignment.
        close();
        fd_ = std::exchange(o.fd_, -1);
        owned_ = std::exchange(o.owned_, true);
    }
    return *this;
}

Fd::~Fd() { close(); }

int Fd::release() {
    int fd = std::exchange(fd_, -1);
    // A borrowed descriptor is never handed out itself: the caller gets a close-on-exec duplicate,
    // or -1 when fcntl fails, and the original stays open for its owner.
    if (!std::exchange(owned_, true) && fd >= 0) fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return fd;
}

bool Fd::close() {
    if (fd_ < 0) return true;
    const int fd = std::exchange(fd_, -1);
    if (!std::exchange(owned_, true)) return true;
    return ::close(fd) == 0;
}

int errorNumberFor(int errnoValue, int notFound) {
    switch (errnoValue) {
        case ENOENT:
            return notFound;
        case ENOTDIR:
            return err::PathNotFound;
        case EACCES:
        case EPERM:
            return err::PermissionDenied;
        case EEXIST:
        case ENOTEMPTY:
            return err::FileExists;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return err::BadFileName;
        case ENOSPC:
        case EDQUOT:
            return err::DiskFull;
        case EIO:
            return err::DeviceIO;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return err::DiskNotReady;
        default:
            return err::PathFileAccess;  // EISDIR, EROFS, EBUSY, ...
    }
}

void raiseErrno(int errnoValue, int notFound) { raise(errorNumberFor(errnoValue, notFound)); }

bool readAll(int fd, std::string& out, std::size_t limit) {
    out.clear();
    struct stat st {};
    // The size only sizes the reserve; a file that grows or shrinks while it is read is still read
    // to its end or to limit.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        out.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
    }
    char buf[65536];
    while (out.size() < limit) {
        // Never asks for more than the room left under limit, so out never exceeds limit; reaching
        // limit returns true even when bytes remain unread.
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

Fd openForReading(const std::string& nativePath, struct stat& st, int notFound) {
    Fd fd(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    return readingFrom(std::move(fd), errno, st, notFound);
}

Fd readingFrom(Fd fd, int errnoValue, struct stat& st, int notFound) {
    if (!fd.valid()) raiseErrno(errnoValue, notFound);
    if (::fstat(fd.get(), &st) != 0) raiseErrno(errno, notFound);
    // Reads of a regular file never wait: the flag changes nothing there.
    if (S_ISREG(st.st_mode)) return fd;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    // For a pipe or device the flag is cleared, so later reads wait for data instead of failing
    // with EAGAIN.
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        raiseErrno(errno, notFound);
    return fd;
}

bool readNativeFile(const std::string& nativePath, std::string& out) {
    try {
        struct stat st {};
        Fd fd = openForReading(nativePath, st, err::FileNotFound);
        // A folder, pipe or device yields false without any read, so a FIFO without a writer never
        // blocks here.
        return S_ISREG(st.st_mode) && readAll(fd.get(), out);
    } catch (const Error&) {
        return false;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::uint32_t attributesFor(const struct stat& st, std::string_view name, bool readOnlyFs) {
    // Each entry is either Directory or Archive; ReadOnly comes from a missing owner write bit or
    // a read-only mount, and Hidden from a leading dot.
    std::uint32_t a = S_ISDIR(st.st_mode) ? attr::Directory : attr::Archive;
    if (ownerReadOnly(st) || readOnlyFs) a |= attr::ReadOnly;
    if (!name.empty() && name.front() == '.') a |= attr::Hidden;
    return a;
}

bool readOnlyFileSystem(int fd) {
    struct statvfs vfs {};
    return ::fstatvfs(fd, &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
}

bool readOnlyFileSystem(const std::string& nativePath) {
    struct statvfs vfs {};
    return ::statvfs(nativePath.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
}

std::string nativeParent(const std::string& nativePath) {
    auto slash = nativePath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return nativePath.substr(0, slash);
}

std::string nativeBaseName(const std::string& nativePath) {
    auto slash = nativePath.find_last_of('/');
    return slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
}

std::string nativeJoin(const std::string& folder, std::string_view name) {
    std::string r = folder;
    // Adds a slash only when one is missing: "/" and "b" give "/b", "/a" and "b" give "/a/b".
    if (r.empty() || r.back() != '/') r += '/';
    r += name;
    return r;
}

int renameNoReplace(const std::string& from, const std::string& to) {
    return renameNoReplaceAt(AT_FDCWD, from, AT_FDCWD, to);
}

int renameNoReplaceAt(int fromFolder, const std::string& from, int toFolder,
                      const std::string& to) {
    const char* f = from.c_str();
    const char* t = to.c_str();
    if (::renameat2(fromFolder, f, toFolder, t, RENAME_NOREPLACE) == 0) return 0;
    int e = errno;
    // Any other failure, EEXIST included, is the answer; only these three are taken as the flag
    // being unsupported.
    if (e != EINVAL && e != ENOSYS && e != ENOTSUP) return e;
    // The file system cannot rename without replacing: a hard link fails when
    // the target exists, which gives the same guarantee for files.
    struct stat st {};
    // Links are looked at, not followed, so a link to a folder goes down the file path of link and
    // unlink.
    if (::fstatat(fromFolder, f, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::linkat(fromFolder, f, toFolder, t, 0) == 0) {
            ::unlinkat(fromFolder, f, 0);
            return 0;
        }
        // Only refusals of hard links go on to the last fallback; any other link error, EEXIST for
        // an existing target among them, is returned.
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    }
    // No links either (some removable-media file systems): test, then rename.
    if (::fstatat(toFolder, t, &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(fromFolder, f, toFolder, t) == 0 ? 0 : errno;
}

unsigned copyMode(int in, const struct stat& st) { return copyMode(st, readOnlyFileSystem(in)); }

unsigned copyMode(const struct stat& st, bool readOnlyFs) {
    const bool readOnly = ownerReadOnly(st) || readOnlyFs;
    // Keeps permission and special bits; a read-only source loses all three write bits, so 0644
    // becomes 0444 and 0755 becomes 0555.
    return (st.st_mode & 07777) & (readOnly ? ~mode_t{0222} : ~mode_t{0});
}

void copyOpenFile(int in, const struct stat& st, CommittedFile& out) {
    // A regular file is copied at most up to its size when it was opened; anything else is read to
    // its end.
    if (S_ISREG(st.st_mode))
        out.writeFrom(in, static_cast<std::uint64_t>(st.st_size));
    else
        out.writeFrom(in);
    // Times are kept where the file system allows it.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.fd(), times);
    out.commit();
}

Fd openFolder(const std::string& nativeFolder) {
    Fd fd(::open(nativeFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) raiseErrno(errno, err::PathNotFound);
    return fd;
}

std::optional<std::string> lookedUpWindowsName(std::string_view native) {
    // A UTF-8 name is its own Windows name, or has none.
    if (text::isValidUtf8(native)) {
        if (!isWindowsName(native)) return std::nullopt;
        return std::string(native);
    }
    return windowsNameOf(native);
}

std::vector<std::pair<std::string, std::string>> windowsNamesIn(int folder) {
    std::vector<std::pair<std::string, std::string>> names;
    // The folder may be an O_PATH handle, which readdir cannot use, so "." is reopened readable;
    // when that fails the list is empty rather than an error.
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return names;
    DIR* d = ::fdopendir(readable);
    if (!d) {
        ::close(readable);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        std::optional<std::string> shown = lookedUpWindowsName(e->d_name);
        if (shown) names.emplace_back(e->d_name, std::move(*shown));
    }
    ::closedir(d);
    return names;
}

CaseAlikeNames findByWindowsName(int folder, std::string_view name) {
    CaseAlikeNames found;
    for (const auto& [native, shown] : windowsNamesIn(folder)) {
        if (!sameNameIgnoringCase(shown, name)) continue;
        // The first exact match is kept; every entry alike but for case is counted, the exact one
        // too.
        if (shown == name && !found.exact) found.exact = native;
        if (++found.alike == 1) found.onlyAlike = native;
    }
    // With two or more alike, onlyAlike still holds the first and is cleared, so chosen() gives
    // nothing unless one matched exactly.
    if (found.alike != 1) found.onlyAlike.reset();
    return found;
}

void refuseAmbiguous(const std::string& windowsPath) {
    raise(err::PathFileAccess, std::string(AmbiguousNameText) + windowsPath,
          ErrorKind::AmbiguousName);
}

}  // namespace platform::files::detail
