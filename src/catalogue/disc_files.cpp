#include "catalogue/disc_files.h"

#include <algorithm>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {

namespace files = platform::files;
namespace text = platform::text;

namespace {

bool speltAlike(std::string_view a, std::string_view b) {
    return a.size() == b.size() && text::startsWithIgnoringCase(a, b);
}

// Calls visit(name) for each disc line of the catalogue's text.
template <class Visit>
void forEachDisc(std::string_view catalogueText, Visit&& visit) {
    std::size_t start = 0;
    while (start < catalogueText.size()) {
        std::size_t end = catalogueText.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = catalogueText.size();
        const CatalogueEntry entry = parseCatalogueLine(catalogueText.substr(start, end - start));
        if (entry.kind == CatalogueLineKind::DiscLine && visit(entry.name)) return;
        start = end + 1;
    }
}

}  // namespace

std::string filedDiscName(std::string_view catalogueText, std::string_view name) {
    const std::optional<std::size_t> at = FindDiscLine(catalogueText, name);
    if (!at) return std::string(name);
    const std::size_t end = catalogueText.find_first_of("\r\n", *at);
    return parseCatalogueLine(catalogueText.substr(*at, end - *at)).name;
}

bool catalogueHasTwinOf(std::string_view catalogueText, std::string_view discName,
                        std::string_view sameDisc) {
    bool twin = false;
    forEachDisc(catalogueText, [&](const std::string& name) {
        twin = name != discName && name != sameDisc && speltAlike(name, discName);
        return twin;
    });
    return twin;
}

DiscOwnFiles::DiscOwnFiles(std::string_view programFolder) : programFolder_(programFolder) {}

DiscOwnFiles::DiscOwnFiles(std::string_view programFolder, std::string catalogueText)
    : programFolder_(programFolder), catalogue_(std::move(catalogueText)), catalogueRead_(true) {}

const files::ConfinedRoot* DiscOwnFiles::folder() {
    if (!folderOpened_) {
        folderOpened_ = true;
        try {
            folder_.emplace(openIndexFolder(programFolder_));
        } catch (const platform::Error& e) {
            if (e.number() != platform::err::PathNotFound) throw;
        }
    }
    return folder_ ? &*folder_ : nullptr;
}

const std::string* DiscOwnFiles::catalogueText() {
    if (!catalogueRead_) {
        catalogueRead_ = true;
        try {
            catalogue_ = readCatalogueText(catalogueFilePath(programFolder_));
        } catch (const platform::Error&) {
        }
    }
    return catalogue_ ? &*catalogue_ : nullptr;
}

std::string DiscOwnFiles::disc(std::string_view name) {
    const std::string* text = catalogueText();
    return text ? filedDiscName(*text, name) : std::string(name);
}

bool DiscOwnFiles::twinFiled(std::string_view disc) {
    // An unreadable catalogue: every disc may have a twin.
    const std::string* text = catalogueText();
    return !text || catalogueHasTwinOf(*text, disc);
}

std::optional<std::string> DiscOwnFiles::name(std::string_view name, std::string_view extension) {
    const std::string disc = this->disc(name);
    const std::string exact = discFileName(disc, extension);
    const files::ConfinedRoot* guangpan = folder();
    if (!guangpan) return std::nullopt;
    // A link counts by itself, wherever it leads.
    if (guangpan->statusExactly(exact, files::Follow::No)) return exact;
    if (twinFiled(disc)) return std::nullopt;
    return guangpan->spellingOf(exact);
}

std::optional<std::string> DiscOwnFiles::path(std::string_view disc, std::string_view extension) {
    const std::optional<std::string> own = name(disc, extension);
    if (!own) return std::nullopt;
    return indexFolderPath(programFolder_) + "\\" + *own;
}

std::string DiscOwnFiles::readPath(std::string_view name, std::string_view extension) {
    if (const std::optional<std::string> own = path(name, extension)) return *own;
    const std::string disc = this->disc(name);
    const std::string exact = discFilePath(programFolder_, disc, extension);
    const files::ConfinedRoot* guangpan = folder();
    if (guangpan && guangpan->spellingOf(discFileName(disc, extension)))
        platform::raise(platform::err::FileNotFound);
    return exact;
}

std::optional<std::string> DiscOwnFiles::discOf(std::string_view file, std::string_view extension) {
    const std::string* text = catalogueText();
    if (!text || file.size() <= extension.size() ||
        !speltAlike(file.substr(file.size() - extension.size()), extension))
        return std::nullopt;
    const std::string_view stem = file.substr(0, file.size() - extension.size());
    std::optional<std::string> owner;
    forEachDisc(*text, [&](const std::string& disc) {
        if (speltAlike(disc, stem) && name(disc, extension) == file) owner = disc;
        return owner.has_value();
    });
    return owner;
}

std::optional<std::string> DiscOwnFiles::ownerOf(std::string_view file) {
    const std::string* text = catalogueText();
    if (!text) platform::raise(platform::err::FileNotFound);
    // A ".new" companion is its disc's by its exact name alone.
    if (file.ends_with(StagedFileSuffix)) {
        const std::string_view stem = file.substr(0, file.size() - StagedFileSuffix.size());
        for (const std::string_view extension : DiscFileExtensions)
            if (stem.size() > extension.size() && stem.ends_with(extension))
                if (const std::string_view disc = stem.substr(0, stem.size() - extension.size());
                    FindDiscLineExactly(*text, disc))
                    return std::string(disc);
    }
    for (const std::string_view extension : DiscFileExtensions)
        if (std::optional<std::string> owner = discOf(file, extension)) return owner;
    return std::nullopt;
}

bool DiscOwnFiles::noOtherOwner(std::string_view file,
                                std::initializer_list<std::string_view> names) {
    try {
        const std::optional<std::string> owner = ownerOf(file);
        return !owner || std::find(names.begin(), names.end(), *owner) != names.end();
    } catch (const platform::Error&) {
        return false;
    }
}

std::string ownDiscFilePath(std::string_view programFolder, std::string_view disc,
                            std::string_view extension) {
    return DiscOwnFiles(programFolder).readPath(disc, extension);
}

bool isOwnIndexPath(std::string_view programFolder, std::string_view disc, std::string_view path) {
    try {
        return ownDiscFilePath(programFolder, disc, IndexExtension) == path;
    } catch (const platform::Error&) {
        return false;
    }
}

std::optional<std::string> discOfIndexPath(std::string_view programFolder, std::string_view path) {
    const std::string folder = indexFolderPath(programFolder) + "\\";
    if (!path.starts_with(folder)) return std::nullopt;
    const std::string_view name = path.substr(folder.size());
    if (name.find('\\') != std::string_view::npos) return std::nullopt;
    DiscOwnFiles own(programFolder, readCatalogueText(catalogueFilePath(programFolder)));
    try {
        return own.discOf(name, IndexExtension);
    } catch (const platform::Error&) {
        return std::nullopt;  // a name no disc's file can bear, a look-up refused
    }
}

}  // namespace catalogue

// ---- A disc's own index read, and where a listed file lies ----

namespace catalogue {

OwnIndex::OwnIndex(std::string_view programFolder, std::string_view disc)
    : programFolder_(programFolder), disc_(disc), path_(disc) {}

OwnIndex::OwnIndex(DiscOwnFiles& own, std::string_view disc)
    : own_(&own), programFolder_(own.programFolder()), disc_(disc), path_(disc) {}

const std::string& OwnIndex::locate() {
    path_ = discIndexFilePath(programFolder_, disc_);
    path_ = own_ ? own_->readPath(disc_, IndexExtension)
                 : ownDiscFilePath(programFolder_, disc_, IndexExtension);
    return path_;
}

std::unique_ptr<platform::files::RawLineReader> OwnIndex::openLines() {
    return std::make_unique<platform::files::RawLineReader>(locate());
}

std::string OwnIndex::text() { return platform::files::WholeFileRead(locate()); }

platform::files::RawLineReader& OwnIndex::lines() {
    lines_.reset();
    lines_.emplace(locate());
    return *lines_;
}

bool plainNames(std::string_view path) {
    for (const std::string& name :
         platform::text::split(platform::text::replace(path, "/", "\\"), "\\"))
        if (name.empty() || name == "." || name == "..") return false;
    return true;
}

std::string scannedFolder(std::string_view base, std::string_view folderPath) {
    std::string folder(base);
    folder += folderPath.substr(0, folderPath.find('\\'));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

HardDiscFolder hardDiscFolder(std::string_view firstLine) {
    HardDiscFolder disc;
    disc.base = HardDiscBase(firstLine);
    if (platform::text::startsWith(firstLine, disc.base))
        disc.folder = scannedFolder(disc.base, firstLine.substr(disc.base.size()));
    return disc;
}

HardDiscFolder readHardDiscFolder(std::string_view programFolder, std::string_view disc) {
    OwnIndex index(programFolder, disc);
    std::string_view first;
    if (!index.lines().next(first)) return HardDiscFolder{};
    return hardDiscFolder(platform::text::fromCp936(first));
}

std::optional<HardDiscFolder> hardDiscFolderOf(std::string_view programFolder,
                                               std::string_view disc) {
    try {
        return readHardDiscFolder(programFolder, disc);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

DiscFilePlace cdFilePlace(std::string_view cdDrive, std::string_view below) {
    return {std::string(cdDrive) + std::string(below), std::string(cdDrive), plainNames(below)};
}

DiscFilePlace hardDiscFilePlace(const HardDiscFolder& disc, std::string_view below) {
    return {disc.base + std::string(below), disc.folder, !disc.folder.empty() && plainNames(below)};
}

ListedFilePlaces::ListedFilePlaces(std::string_view programFolder, std::string_view disc,
                                   std::string_view scanDrive, std::string_view cdDrive)
    : programFolder_(programFolder), disc_(disc), scanDrive_(scanDrive), cdDrive_(cdDrive) {}

std::optional<ListedFilePlace> ListedFilePlaces::of(std::string_view treePath) {
    if (disc_.empty() || !treePath.starts_with(disc_) || treePath.size() <= disc_.size() ||
        treePath[disc_.size()] != '\\')
        return std::nullopt;
    const std::string_view belowDisc = treePath.substr(disc_.size() + 1);
    if (isHardDisc(disc_)) {
        if (!folder_) folder_ = hardDiscFolderOf(programFolder_, disc_);
        ListedFilePlace listed{
            hardDiscFilePlace(folder_->value_or(HardDiscFolder{}), belowDisc), true, {}};
        listed.indexPath = listed.place.path;
        return listed;
    }
    const std::size_t rootEnd = std::min(belowDisc.find('\\'), belowDisc.size());
    const std::string_view root = belowDisc.substr(0, rootEnd);
    if (scanDrive_.empty() || !speltAlike(root, scanDrive_ + ":")) return std::nullopt;
    const std::string_view below =
        rootEnd < belowDisc.size() ? belowDisc.substr(rootEnd + 1) : std::string_view();
    return ListedFilePlace{cdFilePlace(cdDrive_, below), false, std::string(belowDisc)};
}

std::optional<ListedFilePlace> listedFilePlace(std::string_view programFolder,
                                               std::string_view disc, std::string_view scanDrive,
                                               std::string_view cdDrive,
                                               std::string_view treePath) {
    return ListedFilePlaces(programFolder, disc, scanDrive, cdDrive).of(treePath);
}

}  // namespace catalogue
