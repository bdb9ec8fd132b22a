/*
 * Answers queries about a Windows path: attributes and length by resolving it to a native path and
 * calling stat, exact existence by opening its folder as a confined root. getAttributes turns
 * every Error into nothing, fileLength lets resolution errors through, and existsExactly turns a
 * missing folder into false only after calling requireReady on the path.
 */
#include "platform/files/file_ops.h"

#include <sys/stat.h>

#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/drives.h"
#include "platform/files/files_internal.h"
#include "platform/files/paths.h"

namespace platform::files {

std::optional<std::uint32_t> getAttributes(std::string_view path) {
    try {
        ResolvedPath r = resolvePath(path);
        struct stat st {};
        if (!r.exists || ::stat(r.native.c_str(), &st) != 0) return std::nullopt;
        // A drive root gets an empty name, so it is never marked Hidden by a leading dot.
        std::string name = r.isDriveRoot ? std::string() : detail::nativeBaseName(r.native);
        return detail::attributesFor(st, name, detail::readOnlyFileSystem(r.native));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::uint64_t fileLength(std::string_view path) {
    ResolvedPath r = resolveExisting(path);
    struct stat st {};
    if (::stat(r.native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) raise(err::FileNotFound);
    return static_cast<std::uint64_t>(st.st_size);
}

bool existsExactly(std::string_view path) {
    // The folder part keeps its trailing backslash, so "C:\a\b" opens "C:\a\" and asks it for "b".
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string_view::npos) raise(err::BadFileName);
    try {
        return ConfinedRoot::open(path.substr(0, slash + 1)).existsExactly(path.substr(slash + 1));
    } catch (const Error& e) {
        if (e.number() != err::PathNotFound && e.number() != err::FileNotFound) throw;
        // A folder missing because its drive's own folder is (a disk not
        // plugged in) is a drive that is not there now: 68.
        requireReady(path);
        return false;
    }
}

}  // namespace platform::files
