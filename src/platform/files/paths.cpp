/*
 * Maps Windows-style paths to native paths and back through the current drive table.
 * splitWindowsPath turns a Windows path into a drive and names, filling in the current folder and
 * applying "." and "..". locateWindows then picks the longest drive entry those names begin with.
 * resolvePath walks the remaining names on disk, falling back to a case-alike or decoded name when
 * the exact one is missing. toWindows goes the other way, choosing the entry whose folder is the
 * longest leading part and turning each further name into its Windows name. Both directions read
 * DriveTable::current(), and paths without a drive also depend on the process's working folder.
 */
#include "platform/files/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/error.h"
#include "platform/files/files_internal.h"
#include "platform/text/text.h"

namespace platform::files {

namespace {

// Bytes outside a..z, including every byte of a multibyte UTF-8 sequence, pass unchanged, so
// folding never alters non-ASCII text.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Empty pieces are dropped: "a//b/" gives {"a","b"} and "" gives nothing; the final round finds
// npos, takes end = size, and start = size + 1 ends the loop.
std::vector<std::string> splitAt(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        auto end = s.find(sep, start);
        if (end == std::string_view::npos) end = s.size();
        if (end > start) parts.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Components of a native absolute path with "." and ".." applied.
std::vector<std::string> nativeComponents(std::string_view path) {
    std::vector<std::string> out;
    for (auto& part : splitAt(path, '/')) {
        if (part == ".") continue;
        if (part == "..") {
            // A ".." at the root is ignored, so "/../x" gives {"x"}; this is lexical and does not
            // follow links.
            if (!out.empty()) out.pop_back();
            continue;
        }
        out.push_back(std::move(part));
    }
    return out;
}

bool isDirectory(const std::string& nativePath) {
    struct stat st {};
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The native entry of folder whose Windows name is name: one whose Windows
// name equals it exactly, else the only one whose Windows name equals it
// without regard to ASCII case; several such and none exact: ambiguous.
detail::CaseAlikeNames findByWindowsName(const std::string& folder, const std::string& name) {
    // O_PATH gives an anchor for the lookup without needing read access; a folder that cannot be
    // opened yields a default result, that is, no match.
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    detail::CaseAlikeNames found = detail::findByWindowsName(fd, name);
    ::close(fd);
    return found;
}

// The UTF-8 text of bytes that read completely and cleanly as code page 936,
// else nothing.
std::optional<std::string> cleanCp936(std::string_view bytes) {
    std::string decoded = text::fromCp936(bytes);
    // U+FFFD stands for an invalid or cut sequence; U+DC80..U+DCFF (ED B2 xx,
    // ED B3 xx) for a byte kept as it was.
    for (const std::string_view mark : {"\xEF\xBF\xBD", "\xED\xB2", "\xED\xB3"}) {
        if (decoded.find(mark) != std::string::npos) return std::nullopt;
    }
    // The decoded text must encode back to exactly the original bytes, so two different native
    // names can never decode to the same Windows name.
    if (text::toCp936(decoded) != bytes) return std::nullopt;
    return decoded;
}

struct WindowsParts {
    std::string drive;                    // "E:"
    std::vector<std::string> components;  // names below the root
};

WindowsParts splitWindowsPath(std::string_view windowsPath) {
    std::string p(windowsPath);
    for (auto& c : p) {
        if (c == '/') c = '\\';
    }
    // Separators are normalised first, so "//server" is refused like "\\server".
    if (p.empty() || p.rfind("\\\\", 0) == 0) raise(err::BadFileName);
    WindowsParts parts;
    std::string rest;
    // "e:foo" gives drive "E:" and rest "foo"; the rest is always split from the drive root, so a
    // drive-relative form is not taken from a current folder of that drive.
    if (p.size() >= 2 && p[1] == ':') {
        char letter = upperAscii(p[0]);
        if (letter < 'A' || letter > 'Z') raise(err::BadFileName);
        parts.drive = std::string{letter, ':'};
        rest = p.substr(2);
    } else {
        std::string cur = currentWindowsFolder();
        parts.drive = cur.substr(0, 2);
        // With cur "C:\work", "\x" stays rooted and "a\b" becomes "\work\a\b"; with cur "C:\" the
        // doubled backslash is harmless because empty pieces are dropped.
        rest = p.front() == '\\' ? p : cur.substr(2) + "\\" + p;
    }
    for (auto& part : splitAt(rest, '\\')) {
        if (part == ".") continue;
        if (part == "..") {
            // Unlike nativeComponents, ".." above the root raises rather than being clamped.
            if (parts.components.empty()) raise(err::BadFileName);
            parts.components.pop_back();
            continue;
        }
        if (!isWindowsName(part)) raise(err::BadFileName);
        parts.components.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

bool isWindowsName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            return false;
        }
    }
    return text::isValidUtf8(name);
}

std::optional<std::string> windowsNameOf(std::string_view nativeName) {
    if (isWindowsName(nativeName)) return std::string(nativeName);
    if (nativeName.empty() || text::isValidUtf8(nativeName)) return std::nullopt;
    auto decoded = cleanCp936(nativeName);
    if (!decoded || !isWindowsName(*decoded)) return std::nullopt;
    return decoded;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    }
    return true;
}

namespace detail {

WindowsLocation locateWindows(std::string_view windowsPath) {
    WindowsParts parts = splitWindowsPath(windowsPath);
    const DriveTable& table = DriveTable::current();

    // The longest entry that begins the path.
    WindowsLocation l;
    for (const auto& e : table.entries()) {
        // An entry "C:\My Documents" splits into {"C:","My Documents"}. The first name must equal
        // the upper-cased drive exactly, and the rest must match the path's leading names ignoring
        // ASCII case.
        auto names = splitAt(e.name, '\\');
        if (names.empty() || names[0] != parts.drive ||
            names.size() - 1 > parts.components.size()) {
            continue;
        }
        bool match = true;
        for (std::size_t i = 1; i < names.size() && match; ++i) {
            match = sameNameIgnoringCase(names[i], parts.components[i - 1]);
        }
        // Strict ">" keeps the first matching entry in table order when two are equally long.
        if (match && (!l.drive || names.size() - 1 > l.driveNames)) {
            l.drive = &e;
            l.driveNames = names.size() - 1;
        }
    }
    if (!l.drive) raise(err::DeviceUnavailable);
    l.letter = std::move(parts.drive);
    l.names = std::move(parts.components);
    return l;
}

std::optional<std::string> realNative(const std::string& native) {
    char buf[PATH_MAX];
    // realpath succeeds only when every name exists; a relative path is refused before it is
    // tried.
    if (native.empty() || native.front() != '/' || !::realpath(native.c_str(), buf)) {
        return std::nullopt;
    }
    return std::string(buf);
}

std::optional<std::string> resolvedNative(const std::string& native) {
    if (native.empty() || native.front() != '/') return std::nullopt;
    std::string existing = native;
    // Example: for "/a/b/c" where only "/a" exists, missing becomes {"c","b"} and the result is
    // realpath("/a") + "/b/c".
    std::vector<std::string> missing;  // the names below the existing part, last first
    for (;;) {
        if (std::optional<std::string> real = realNative(existing)) {
            std::string r = *real;
            for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
                // A ".." below the existing part cannot be resolved without its folder, so such a
                // path gives nothing.
                if (*it == "..") return std::nullopt;
                if (it->empty() || *it == ".") continue;
                r = nativeJoin(r, *it);
            }
            return r;
        }
        // Any failure other than ENOENT (EACCES, ENOTDIR) gives nothing, as does reaching "/"
        // still unresolved.
        if (errno != ENOENT || existing == "/") return std::nullopt;
        struct stat st {};
        // realpath reported ENOENT, yet lstat sees the name, so it is a link whose target is
        // missing.
        if (::lstat(existing.c_str(), &st) == 0) return std::nullopt;  // a dangling link
        missing.push_back(nativeBaseName(existing));
        existing = nativeParent(existing);
    }
}

}  // namespace detail

bool isInside(const NativePath& root, const NativePath& path) {
    const std::optional<std::string> r = detail::realNative(root.value);
    const std::optional<std::string> p = detail::resolvedNative(path.value);
    if (!r || !p) return false;
    if (*p == *r || *r == "/") return true;
    // Requiring '/' right after the prefix keeps "/a/bc" outside "/a/b".
    return p->size() > r->size() && p->compare(0, r->size(), *r) == 0 && (*p)[r->size()] == '/';
}

ResolvedPath resolvePath(std::string_view windowsPath) {
    detail::WindowsLocation location = detail::locateWindows(windowsPath);
    const DriveTable& table = DriveTable::current();
    const DriveEntry* drive = location.drive;
    const std::size_t used = location.driveNames;
    WindowsParts parts{std::move(location.letter), std::move(location.names)};
    // An entry without a folder (no disc) raises DiskNotReady.
    auto folder = table.folderOf(*drive);
    if (!folder) raise(err::DiskNotReady);

    ResolvedPath r;
    r.drive = drive;
    r.windows = parts.drive + "\\";
    for (std::size_t i = 0; i < parts.components.size(); ++i) {
        if (i > 0) r.windows += '\\';
        r.windows += parts.components[i];
    }
    r.isDriveRoot = parts.components.empty();

    std::string cur = *folder;
    const std::size_t n = parts.components.size();
    // The path names only the entry itself, e.g. entry "C:\My Documents" and path "c:\my
    // documents": used = n = 1.
    if (used == n) {  // the drive's own folder
        r.native = cur;
        r.exists = r.folderExists = isDirectory(cur);
        r.nativeFolder = r.isDriveRoot ? std::string() : detail::nativeParent(cur);
        r.lastName = r.isDriveRoot ? std::string() : parts.components.back();
        return r;
    }
    r.lastName = parts.components.back();
    // Once a found name is not a folder, later names are not looked up and fall into the not-found
    // branch.
    bool curIsDir = isDirectory(cur);
    for (std::size_t i = used; i < n; ++i) {
        const std::string& name = parts.components[i];
        const bool last = i + 1 == n;
        std::string candidate = detail::nativeJoin(cur, name);
        struct stat st {};
        bool found = false;
        if (curIsDir) {
            if (::stat(candidate.c_str(), &st) == 0) {
                found = true;
            } else if (errno == ENOENT) {
                // Only ENOENT leads to the case-alike search; other stat errors leave the name
                // unfound.
                const detail::CaseAlikeNames alike = findByWindowsName(cur, name);
                if (alike.ambiguous()) detail::refuseAmbiguous(r.windows);
                if (auto other = alike.chosen()) {
                    std::string alt = detail::nativeJoin(cur, *other);
                    // The alternative is stat'ed again so st describes the entry actually chosen,
                    // which sets curIsDir for the next name.
                    if (::stat(alt.c_str(), &st) == 0) {
                        candidate = alt;
                        found = true;
                    }
                }
            }
        }
        if (!found) {
            r.native = candidate;
            // The rest keep their given spelling: for "C:\a\b\c" with "a" missing, native is
            // "<folder>/a/b/c" and nativeFolder "<folder>/a/b".
            for (std::size_t j = i + 1; j < n; ++j)
                r.native = detail::nativeJoin(r.native, parts.components[j]);
            r.folderExists = last && curIsDir;
            r.nativeFolder = last ? cur : detail::nativeParent(r.native);
            return r;
        }
        if (last) {
            r.native = candidate;
            r.nativeFolder = cur;
            r.exists = r.folderExists = true;
            return r;
        }
        cur = candidate;
        curIsDir = S_ISDIR(st.st_mode);
    }
    return r;  // not reached
}

ResolvedPath resolveExisting(std::string_view windowsPath, int notFound) {
    ResolvedPath r = resolvePath(windowsPath);
    // A missing last name in an existing folder raises the caller's notFound; a missing folder
    // raises PathNotFound.
    if (!r.exists) raise(r.folderExists ? notFound : err::PathNotFound);
    return r;
}

std::string toNative(std::string_view windowsPath) { return resolvePath(windowsPath).native; }

std::string toWindows(std::string_view nativePath) {
    if (nativePath.empty() || nativePath.front() != '/') raise(err::BadFileName);
    // ".." is applied to the native path lexically, without following links.
    const auto parts = nativeComponents(nativePath);
    const DriveTable& table = DriveTable::current();
    const DriveEntry* best = nullptr;
    std::size_t bestLen = 0;
    for (const auto& e : table.entries()) {
        auto folder = table.folderOf(e);
        if (!folder) continue;
        auto root = nativeComponents(*folder);
        // The entry's folder components must be a leading part of the path; on a tie the first
        // entry in table order stays.
        if (root.size() > parts.size()) continue;
        if (!std::equal(root.begin(), root.end(), parts.begin())) continue;
        if (!best || root.size() > bestLen) {
            best = &e;
            bestLen = root.size();
        }
    }
    if (!best) raise(err::BadFileName);
    std::string out = best->name;
    // Only at the entry's own folder, and only when isLetter() holds, is a backslash added, giving
    // "E:\" for a drive root.
    if (bestLen == parts.size() && best->isLetter()) out += '\\';
    for (std::size_t i = bestLen; i < parts.size(); ++i) {
        const auto shown = windowsNameOf(parts[i]);
        // One name without a Windows name makes the whole path unrepresentable.
        if (!shown) raise(err::BadFileName);
        out += '\\';
        out += *shown;
    }
    return out;
}

std::string currentWindowsFolder() {
    char buf[PATH_MAX];
    // getcwd fails when the folder is gone or its path exceeds PATH_MAX.
    if (!::getcwd(buf, sizeof buf)) raise(err::PathNotFound);
    return toWindows(buf);
}

bool isAmbiguousNameRefusal(const platform::Error& e) {
    return e.kind() == ErrorKind::AmbiguousName;
}

}  // namespace platform::files
