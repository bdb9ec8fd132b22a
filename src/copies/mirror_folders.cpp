/*
 * Keeps the folders mirror copies were made into in the settings store and checks paths against
 * them. Folders are stored as values "1", "2", ... under one app and section; they are read in
 * order up to the first empty value, and a new one is appended after the last. resolvedFolderOf
 * turns a Windows path into a native path, resolving the part that exists. recordedCopyOf and
 * recordedCopyIn open a recorded folder as a confined root and place a mirror path below it,
 * refusing a folder that now resolves elsewhere.
 */
#include "copies/mirror_folders.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files/paths.h"
#include "platform/system/settings_store.h"

namespace copies {

namespace files = platform::files;

std::vector<std::string> recordedMirrorFolders(const platform::system::SettingsStore& settings) {
    std::vector<std::string> folders;
    // Reading stops at the first empty value, so a gap (no "2" while "3" is set) hides every later
    // folder.
    for (int n = 1;; ++n) {
        std::string folder =
            settings.get(MirrorFoldersApp, MirrorFoldersSection, std::to_string(n), "");
        if (folder.empty()) break;
        folders.push_back(std::move(folder));
    }
    return folders;
}

void recordMirrorFolder(platform::system::SettingsStore& settings, std::string_view folder) {
    const std::vector<std::string> folders = recordedMirrorFolders(settings);
    // Duplicates are found by exact text, so "/a/b" and "/a/b/" would both be kept.
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return;
    // The key is one past the count read, the number at which reading stopped.
    settings.save(MirrorFoldersApp, MirrorFoldersSection, std::to_string(folders.size() + 1),
                  folder);
}

std::optional<std::string> resolvedFolderOf(std::string_view windowsFolder) {
    std::string native;
    try {
        native = files::resolvePath(windowsFolder).native;
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    std::string existing = native;
    // Opens the longest existing part of the path and appends the rest: for "/m/d/new/sub" with
    // only "/m/d" present, "/m/d" is resolved and "new/sub" appended.
    for (;;) {
        try {
            const std::string resolved =
                files::ConfinedRoot::openNative(existing.empty() ? "/" : existing).resolvedPath();
            std::string missing = native.substr(existing.size());
            // The remainder starts with "/" unless the existing part was cut back to "/" itself.
            if (!missing.empty() && missing.front() == '/') missing.erase(0, 1);
            if (missing.empty()) return resolved;
            return resolved.ends_with('/') ? resolved + missing : resolved + "/" + missing;
        } catch (const platform::Error&) {
            const std::size_t slash = existing.rfind('/');
            // A path without any part that can be opened, the root included, resolves to nothing.
            if (slash == std::string::npos || existing == "/") return std::nullopt;
            existing.resize(slash == 0 ? 1 : slash);
        }
    }
}

bool isRecordedMirrorFolder(const platform::system::SettingsStore& settings,
                            std::string_view windowsFolder) {
    const std::optional<std::string> folder = resolvedFolderOf(windowsFolder);
    if (!folder) return false;
    const std::vector<std::string> folders = recordedMirrorFolders(settings);
    return std::find(folders.begin(), folders.end(), *folder) != folders.end();
}

namespace {

// The place of a native path below the recorded folder: nothing when the
// folder is no longer the one recorded (another reached through a link put
// in its place) or the path is not below it. Raises what opening the folder
// raises.
std::optional<RecordedCopy> copyBelow(const std::string& folder, const std::string& native,
                                      files::Follow lastName) {
    files::ConfinedRoot root = files::ConfinedRoot::openNative(folder);
    // Folders are recorded in resolved form, so one that now resolves to another path no longer
    // matches.
    if (root.resolvedPath() != folder) return std::nullopt;
    std::optional<std::string> relative = root.nativeRelativeOf(native, lastName);
    // An empty relative path means the folder itself, which is not taken as a copy.
    if (!relative || relative->empty()) return std::nullopt;
    return RecordedCopy{std::move(root), std::move(*relative), folder};
}

}  // namespace

std::optional<RecordedCopy> recordedCopyOf(const platform::system::SettingsStore& settings,
                                           std::string_view mirrorPath, files::Follow lastName) {
    std::string native;
    try {
        native = files::resolvePath(mirrorPath).native;
    } catch (const platform::Error&) {
        return std::nullopt;
    }
    for (const std::string& folder : recordedMirrorFolders(settings)) {
        try {
            // The first recorded folder that holds the path wins; one that cannot be opened is
            // passed over.
            if (std::optional<RecordedCopy> copy = copyBelow(folder, native, lastName)) return copy;
        } catch (const platform::Error&) {
        }
    }
    return std::nullopt;
}

std::optional<RecordedCopy> recordedCopyIn(std::string_view folder, std::string_view mirrorPath,
                                           files::Follow lastName) {
    // Unlike in recordedCopyOf, a failure to resolve mirrorPath is raised to the caller.
    const std::string native = files::resolvePath(mirrorPath).native;
    try {
        return copyBelow(std::string(folder), native, lastName);
    } catch (const platform::Error& e) {
        // Only a missing folder gives nothing; any other error from opening it is raised again.
        if (e.number() == platform::err::PathNotFound || e.number() == platform::err::FileNotFound)
            return std::nullopt;
        throw;
    }
}

}  // namespace copies
