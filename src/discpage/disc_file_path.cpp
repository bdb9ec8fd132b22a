/*
 * Derives the path that an index line or a note names, and tests and opens catalogued places
 * through a confined root so that a change stays below that root. confinedPlace is the gate:
 * existsInside turns any of its refusals into false. rewriteDiscFile opens the root of
 * programFolder's index folder and writes relative to it.
 */
#include "discpage/disc_file_path.h"

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/scan_command.h"
#include "discpage/file_listing.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace discpage {

namespace {
namespace files = platform::files;
namespace text = platform::text;
}  // namespace

std::string indexLinePath(std::string_view line) {
    // A file line is tried before a folder line; other text is cut at its first '[' (find gives
    // npos and the whole line when there is none).
    if (const auto file = catalogue::parseFileLine(line)) return file->path;
    if (const auto folder = catalogue::parseFolderLine(line)) return folder->path();
    return std::string(line.substr(0, line.find('[')));
}

std::optional<std::string> notedFilePath(std::string_view notePath) {
    const std::string folderSuffix = "." + std::string(FolderType);
    const std::string noExtensionSuffix = "." + std::string(NoExtensionType);
    // The folder test comes first, so a folder's note yields nothing; "readme.No扩展名" gives
    // "readme".
    if (notePath.ends_with(folderSuffix)) return std::nullopt;
    if (notePath.ends_with(noExtensionSuffix)) notePath.remove_suffix(noExtensionSuffix.size());
    return std::string(notePath);
}

bool existsInside(const catalogue::DiscFilePlace& place) {
    try {
        const ConfinedPlace at = confinedPlace(place);
        // Any platform::Error, whether a refusal or a failure to open, counts as missing.
        return at.root.status(at.relative).has_value();
    } catch (const platform::Error&) {
        return false;
    }
}

files::ConfinedRoot discFilesRoot(std::string_view programFolder) {
    return files::ConfinedRoot::open(catalogue::indexFolderPath(programFolder));
}

void rewriteDiscFile(std::string_view programFolder, std::string_view path, std::string_view text) {
    const files::ConfinedRoot root = discFilesRoot(programFolder);
    files::WholeFileRewrite(root, root.relativeOf(path), text);
}

ConfinedPlace confinedPlace(const catalogue::DiscFilePlace& place) {
    // For a place that is not plain or has no root, refuseOutside raises the confined layer's
    // refusal before any root is opened.
    if (!place.plain || place.root.empty()) files::refuseOutside(place.path);
    files::ConfinedRoot root = files::ConfinedRoot::open(place.root);
    // relativeOf raises for a path that lies outside the root.
    std::string relative = root.relativeOf(place.path);
    return {std::move(root), std::move(relative)};
}

}  // namespace discpage
