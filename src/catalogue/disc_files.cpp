/*
 * Works out which entries of the "guangpan" folder belong to which disc of the catalogue, and
 * finds the paths that reading, writing, renaming and deleting should use. StoreMap lists the
 * folder once and pairs each catalogue disc line with an index file: first by exact spelling,
 * then, ignoring letter case, only where a line and an index file are each other's only match. The
 * leftovers stand alone. Every later lookup (owner of a file, a disc's files of a kind, whether a
 * name is free, which red.ini lines or note keys mean a disc) goes through that pairing.
 * DiscOwnFiles builds the map lazily and keeps it, so the calls made on one instance share a
 * single listing. The second half locates a disc's index file and turns tree and scan paths into
 * places on a CD drive or under a hard disc's scanned folder.
 */
#include "catalogue/disc_files.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "catalogue/catalogue_file.h"
#include "catalogue/disc_trees.h"
#include "catalogue/note_file.h"
#include "catalogue/scan_command.h"
#include "mainwindow/images.h"
#include "platform/controls/treeview.h"
#include "platform/error.h"
#include "platform/files/listing.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace catalogue {

namespace files = platform::files;
namespace text = platform::text;

// Two names are the same file name when they match ignoring letter case, as the platform helper
// judges it.
bool speltAlike(std::string_view a, std::string_view b) {
    return platform::files::sameNameIgnoringCase(a, b);
}

// The staged suffix is dropped first, so a staged companion has the kind of the file it replaces.
// The name must be longer than the extension, so a bare extension has no stem. The first kind in
// DiscFileKinds whose extension matches wins.
const DiscFileKind* discFileKindOf(std::string_view fileName) {
    if (fileName.ends_with(StagedFileSuffix)) fileName.remove_suffix(StagedFileSuffix.size());
    for (const DiscFileKind& kind : DiscFileKinds)
        if (fileName.size() > kind.extension.size() &&
            speltAlike(fileName.substr(fileName.size() - kind.extension.size()), kind.extension))
            return &kind;
    return nullptr;
}

namespace {

// Same rule as discFileKindOf for the index extension, but a staged name is not stripped, so it
// never counts as an index here.
bool isIndexFileName(std::string_view name) {
    return name.size() > IndexExtension.size() &&
           speltAlike(name.substr(name.size() - IndexExtension.size()), IndexExtension);
}

// The disc names of the catalogue's disc lines, each once, in order.
std::vector<std::string> discLineNames(std::string_view catalogueText) {
    // Duplicate names are dropped by exact spelling, keeping the first, so a disc the catalogue
    // files twice appears once in the map.
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    while (start < catalogueText.size()) {
        // CR and LF each end a line, so CR LF yields an empty piece between them. That piece is
        // parsed too, and only a disc line with a name is taken.
        std::size_t end = catalogueText.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = catalogueText.size();
        CatalogueEntry entry = parseCatalogueLine(catalogueText.substr(start, end - start));
        if (entry.kind == CatalogueLineKind::DiscLine && !entry.name.empty() &&
            seen.insert(entry.name).second)
            names.push_back(std::move(entry.name));
        start = end + 1;
    }
    return names;
}

// The name of a disc file in "guangpan" without its kind's extension (and a
// ".new" companion's suffix), or nothing for no kind (discFileKindOf).
std::optional<std::string_view> stemOfDiscFile(std::string_view name) {
    // Example: the stem plus the kind's extension plus the staged suffix gives back the stem
    // alone; an entry of no kind gives nothing.
    const DiscFileKind* kind = discFileKindOf(name);
    if (!kind) return std::nullopt;
    if (name.ends_with(StagedFileSuffix)) name.remove_suffix(StagedFileSuffix.size());
    return name.substr(0, name.size() - kind->extension.size());
}

}  // namespace

// Keeps the number, description and kind of the underlying error, and adds the path it concerns
// and whether reading or saving failed.
DiscFileError::DiscFileError(std::string path, Step step, const platform::Error& reason)
    : platform::Error(reason.number(), reason.description(), reason.kind()),
      path_(std::move(path)),
      step_(step) {}

// The step picks the wording: a read failure is told as cannotRead of the path, anything else as
// cannotSave.
std::string DiscFileError::message() const {
    return step_ == Step::Read ? platform::cannotRead(path_, description())
                               : platform::cannotSave(path_, description());
}

// std::min keeps the substr length from wrapping when the index name is shorter than the
// extension; the result is then empty.
std::string_view StoreDisc::indexName() const {
    return std::string_view(index).substr(
        0, index.size() - std::min(index.size(), IndexExtension.size()));
}

// Exact match against the catalogue line, or against the index file's name without its extension;
// an empty line or index never matches.
bool StoreDisc::spells(std::string_view name) const {
    return (hasLine() && line == name) || (hasIndex() && indexName() == name);
}

// As spells, but ignoring letter case; used where no exact spelling is found.
bool StoreDisc::speltLike(std::string_view name) const {
    return (hasLine() && speltAlike(line, name)) || (hasIndex() && speltAlike(indexName(), name));
}

// catalogueRead_ records whether catalogue text was given at all. find only tries case-insensitive
// matches when it was, so a store read without a catalogue answers exact spellings only.
StoreMap::StoreMap(std::optional<std::string_view> catalogueText,
                   const std::vector<std::string>& folderNames,
                   std::optional<std::vector<std::string>> indexFiles,
                   std::vector<NotAFile> notFiles)
    : names_(folderNames),
      notFiles_(std::move(notFiles)),
      catalogueRead_(catalogueText.has_value()) {
    const std::vector<std::string> lines =
        catalogueText ? discLineNames(*catalogueText) : std::vector<std::string>{};
    std::vector<std::string> indexes;
    // The listing's own index files are used when given; otherwise every folder name of the index
    // kind counts.
    if (indexFiles)
        indexes = std::move(*indexFiles);
    else
        for (const std::string& name : folderNames)
            if (isIndexFileName(name)) indexes.push_back(name);
    // Relies on each index name being longer than the index extension, which isIndexFileName
    // guarantees for names it picked.
    const auto stemOf = [&](std::size_t i) {
        return std::string_view(indexes[i]).substr(0, indexes[i].size() - IndexExtension.size());
    };
    std::vector<bool> lineTaken(lines.size()), indexTaken(indexes.size());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    // Exact spellings pair first.
    std::unordered_map<std::string_view, std::size_t> byStem;
    for (std::size_t i = 0; i < indexes.size(); ++i) byStem.try_emplace(stemOf(i), i);
    // A line pairs with the index file of exactly its spelling, e.g. line "abc" with "abc" plus
    // the index extension.
    for (std::size_t l = 0; l < lines.size(); ++l)
        if (const auto it = byStem.find(lines[l]); it != byStem.end() && !indexTaken[it->second]) {
            pairs.emplace_back(l, it->second);
            lineTaken[l] = indexTaken[it->second] = true;
        }
    // Then a line and an index file left that are each other's only match
    // ignoring letter case.
    std::unordered_map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>>
        alike;
    // Keys are lower-cased names, so each group holds the still unpaired lines and index files
    // spelt alike.
    for (std::size_t l = 0; l < lines.size(); ++l)
        if (!lineTaken[l]) alike[text::lcase(lines[l])].first.push_back(l);
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (!indexTaken[i]) alike[text::lcase(stemOf(i))].second.push_back(i);
    // Only a one-to-one group pairs. Line "ABC" with index files "abc" and "Abc" (plus extension)
    // makes a 1-by-2 group, so all three stay alone rather than guessing.
    for (const auto& [key, group] : alike)
        if (group.first.size() == 1 && group.second.size() == 1) {
            lineTaken[group.first[0]] = indexTaken[group.second[0]] = true;
            pairs.emplace_back(group.first[0], group.second[0]);
        }
    // The unordered_map gives the case-insensitive pairs in no set order; sorting by line position
    // puts the paired discs in catalogue order.
    std::ranges::sort(pairs);
    // discs_ holds the paired discs first, then lone lines in catalogue order, then lone index
    // files in index order; find's exact pass follows this order.
    for (const auto& [l, i] : pairs) discs_.push_back({lines[l], indexes[i]});
    // Everything else stands alone.
    for (std::size_t l = 0; l < lines.size(); ++l)
        if (!lineTaken[l]) discs_.push_back({lines[l], {}});
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (!indexTaken[i]) discs_.push_back({{}, indexes[i]});
}

StoreMap StoreMap::read(std::string_view programFolder,
                        std::optional<std::string_view> catalogueText) {
    std::optional<std::string> read;
    // A catalogue that cannot be read is silently treated as absent: the map then has no lines and
    // falls back to exact spellings.
    if (!catalogueText) {
        try {
            read = readCatalogueText(catalogueFilePath(programFolder));
            catalogueText = *read;
        } catch (const platform::Error&) {
        }
    }
    // One listing gives the entries, the disc list's files among them, and
    // which are no regular files.
    std::vector<std::string> names;
    std::vector<std::string> indexFiles;
    std::vector<NotAFile> notFiles;
    const std::string folder = indexFolderPath(programFolder);
    std::vector<files::EntryName> entries;
    // A failed listing becomes a read error naming the folder, for callers that report
    // DiscFileError with its path.
    try {
        entries = files::listEntryNames(folder, IndexFilePattern);
    } catch (const platform::Error& e) {
        throw DiscFileError(folder, DiscFileError::Step::Read, e);
    }
    // Every entry name is kept for the file checks; listed ones form the index list, and an entry
    // with a notFile description is recorded as no regular file.
    for (files::EntryName& entry : entries) {
        if (entry.listed) indexFiles.push_back(entry.name);
        if (!entry.notFile.empty()) notFiles.push_back({entry.name, std::move(entry.notFile)});
        names.push_back(std::move(entry.name));
    }
    // Index files are ordered by fileListsBefore, which sets the order of the discs that have no
    // line.
    std::ranges::sort(indexFiles, files::fileListsBefore);
    return StoreMap(catalogueText, names, std::move(indexFiles), std::move(notFiles));
}

// An exact spelling in discs_ order always wins. Otherwise, with a catalogue read and a non-empty
// name, exactly one disc spelt alike is the answer; two or more make the lookup ambiguous with no
// disc.
DiscLookup StoreMap::find(std::string_view name) const {
    for (const StoreDisc& d : discs_)
        if (d.spells(name)) return {&d, false};
    if (!catalogueRead_ || name.empty()) return {};
    DiscLookup found;
    for (const StoreDisc& d : discs_) {
        if (!d.speltLike(name)) continue;
        if (found.disc) return {nullptr, true};
        found.disc = &d;
    }
    return found;
}

// Turns an ambiguous lookup into an AmbiguousName error whose text is AmbiguousDiscText followed
// by the name; no match still gives null.
const StoreDisc* StoreMap::disc(std::string_view name) const {
    const DiscLookup found = find(name);
    if (found.ambiguous)
        platform::raise(platform::err::PathFileAccess,
                        std::string(AmbiguousDiscText) + std::string(name),
                        platform::ErrorKind::AmbiguousName);
    return found.disc;
}

// Identical strings are the same disc even when no disc has that name; otherwise both must resolve
// to one existing disc.
bool StoreMap::sameDisc(std::string_view a, std::string_view b) const {
    if (a == b) return true;
    const StoreDisc* disc = find(a).disc;
    return disc && disc == find(b).disc;
}

// The exact index file name decides first; any other disc file is owned by whatever disc its stem
// resolves to through find, so it can be owned by a disc spelt alike.
const StoreDisc* StoreMap::ownerOf(std::string_view fileName) const {
    for (const StoreDisc& d : discs_)
        if (d.hasIndex() && d.index == fileName) return &d;
    const std::optional<std::string_view> stem = stemOfDiscFile(fileName);
    return stem ? find(*stem).disc : nullptr;
}

std::vector<std::string> StoreMap::files(const StoreDisc& disc, std::string_view extension) const {
    // A disc with an index has exactly that file, returned without checking that the entry is a
    // regular file.
    if (extension == IndexExtension && disc.hasIndex()) return {disc.index};
    const auto regularFile = [&](const std::string& name) {
        return holds(name) && !notAFile(name);
    };
    std::vector<std::string> out;
    // The exact spellings from the line and from the index stem come first, each only when such an
    // entry exists as a regular file.
    for (const std::string_view stem : {std::string_view(disc.line), disc.indexName()}) {
        if (stem.empty()) continue;
        const std::string name = std::string(stem) + std::string(extension);
        if (regularFile(name) && std::ranges::find(out, name) == out.end()) out.push_back(name);
    }
    // Only a file spelt like one of the disc's names can be its own.
    std::vector<std::string> others;
    // Further entries count only when they have the extension ignoring case, are not staged, are
    // spelt like one of the disc's names, and are owned by this disc, so a twin's file is never
    // taken.
    for (const std::string& name : names_)
        if (name.size() > extension.size() &&
            speltAlike(std::string_view(name).substr(name.size() - extension.size()), extension) &&
            !name.ends_with(StagedFileSuffix) &&
            disc.speltLike(std::string_view(name).substr(0, name.size() - extension.size())) &&
            std::ranges::find(out, name) == out.end() && regularFile(name) &&
            ownerOf(name) == &disc)
            others.push_back(name);
    // Sorted so the extra spellings come in a fixed order after the exact ones.
    std::ranges::sort(others);
    out.insert(out.end(), others.begin(), others.end());
    // The index is one file at most.
    if (extension == IndexExtension && out.size() > 1) out.resize(1);
    return out;
}

std::optional<std::string> StoreMap::file(const StoreDisc& disc, std::string_view extension) const {
    std::vector<std::string> all = files(disc, extension);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

// The disc's first own file of the kind, else the exact name discFileName builds from the disc's
// name.
std::string StoreMap::fileToWrite(const StoreDisc& disc, std::string_view extension) const {
    if (std::optional<std::string> own = file(disc, extension)) return *own;
    return discFileName(disc.name(), extension);
}

bool StoreMap::holds(std::string_view fileName) const {
    return std::ranges::find(names_, fileName) != names_.end();
}

bool StoreMap::holdsAlike(std::string_view fileName) const {
    return std::ranges::any_of(names_,
                               [&](const std::string& name) { return speltAlike(name, fileName); });
}

// An exact entry is reported first. A case-insensitive match is looked for only with
// Spelling::Alike and only when no entry of the exact spelling exists, so an existing regular file
// hides alike non-files.
std::optional<NotAFile> StoreMap::notAFile(std::string_view fileName, Spelling spelling) const {
    for (const NotAFile& entry : notFiles_)
        if (entry.name == fileName) return entry;
    if (spelling == Spelling::Alike && !holds(fileName))
        for (const NotAFile& entry : notFiles_)
            if (speltAlike(entry.name, fileName)) return entry;
    return std::nullopt;
}

bool StoreMap::nameFree(std::string_view name, const StoreDisc* sameDisc, NameCheck check) const {
    // The IndexFiles check only asks whether another disc's index file is spelt like the name.
    if (check == NameCheck::IndexFiles)
        return std::ranges::none_of(discs_, [&](const StoreDisc& d) {
            return &d != sameDisc && d.hasIndex() && speltAlike(d.indexName(), name);
        });
    // Otherwise the name is taken by any other disc spelt like it, or by any disc file whose stem
    // is spelt like it, unless that file is sameDisc's own. Renaming "abc" to "ABC" thus ignores
    // the disc's own files.
    const bool disc = std::ranges::any_of(
        discs_, [&](const StoreDisc& d) { return &d != sameDisc && d.speltLike(name); });
    const bool file = std::ranges::any_of(names_, [&](const std::string& entry) {
        const std::optional<std::string_view> stem = stemOfDiscFile(entry);
        return stem && speltAlike(*stem, name) && (!sameDisc || ownerOf(entry) != sameDisc);
    });
    return !disc && !file;
}

// The catalogue is checked before the store, so a name taken in both is told as taken in the
// catalogue.
std::optional<std::string_view> newDiscNameRefusal(std::string_view catalogueText,
                                                   const StoreMap& map, std::string_view name,
                                                   const StoreDisc* renaming) {
    if (CatalogueNameTaken(catalogueText, name)) return NameTakenMessage;
    if (!map.nameFree(name, renaming)) return IndexFileExistsMessage;
    return std::nullopt;
}

// Lines of the mirror list that resolve to this disc, each exact spelling once; lines meaning
// another disc or an ambiguous name are left out.
std::vector<std::string> StoreMap::mirrorListLines(const StoreDisc& disc,
                                                   const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (find(line).disc == &disc && std::ranges::find(out, line) == out.end())
            out.push_back(line);
    return out;
}

// A line spelt exactly like the old disc is meant. A line spelt only alike is meant when its
// lookup is not ambiguous and resolves to no disc, to the disc filed under newName, or to a
// line-less disc holding the old disc's index file.
std::vector<std::string> StoreMap::renamedDiscLines(const StoreDisc& old, std::string_view newName,
                                                    const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (std::ranges::find(out, line) != out.end()) continue;
        bool meant = old.spells(line);
        if (!meant && old.speltLike(line)) {
            const DiscLookup found = find(line);
            meant = !found.ambiguous &&
                    (!found.disc || (found.disc->hasLine() && found.disc->line == newName) ||
                     (!found.disc->hasLine() && old.hasIndex() && found.disc->index == old.index));
        }
        if (meant) out.push_back(line);
    }
    return out;
}

// Rewrites every key that follows the marker and ends at a backslash to the given spelling, where
// that key is spelt like this disc and resolves to it. A marker with no backslash after it ends
// the scan, leaving the rest as it was.
std::string StoreMap::keyedAs(const StoreDisc& disc, std::string_view text, std::string_view marker,
                              std::string_view spelling) const {
    if (marker.empty()) return std::string(text);
    std::string keyed;
    keyed.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, at + marker.size())) {
        const std::size_t nameBegin = at + marker.size();
        const std::size_t slash = text.find('\\', nameBegin);
        if (slash == std::string_view::npos) break;
        // Example: with spelling "abc", the marker followed by "Abc\x" becomes the marker, "abc\x"
        // when "Abc" resolves to this disc; a key that finds another disc or none stays as
        // written.
        const std::string_view name = text.substr(nameBegin, slash - nameBegin);
        // A name another disc spells, or none takes for this one, stays.
        if (name == spelling || name.empty() || !disc.speltLike(name) || find(name).disc != &disc)
            continue;
        keyed.append(text.substr(start, nameBegin - start)).append(spelling);
        // start moves to the backslash, so the backslash and everything after the key are copied
        // unchanged on the next append.
        start = slash;
    }
    keyed.append(text.substr(start));
    return keyed;
}

// True when the notes were not merged and come from no file or from exactly the given file alone,
// so they can be written back to that file as they are.
bool DiscNotes::oneFile(std::string_view file) const {
    return !gathered && (files.empty() || (files.size() == 1 && files.front() == file));
}

DiscOwnFiles::DiscOwnFiles(std::string_view programFolder) : programFolder_(programFolder) {}

DiscOwnFiles::DiscOwnFiles(std::string_view programFolder, std::string catalogueText)
    : programFolder_(programFolder), catalogue_(std::move(catalogueText)) {}

// Builds the map if needed, then moves it out; this instance must not use its map afterwards.
StoreMap DiscOwnFiles::map() && {
    map();
    return std::move(*map_);
}

// Built on first use and reused. Without catalogue text of its own, StoreMap::read reads the
// catalogue file itself.
const StoreMap& DiscOwnFiles::map() & {
    if (!map_)
        map_.emplace(
            StoreMap::read(programFolder_, catalogue_ ? std::optional<std::string_view>(*catalogue_)
                                                      : std::nullopt));
    return *map_;
}

// Throws a save error naming the entry's actual spelling in the folder, so the user sees what
// stands in the way.
void DiscOwnFiles::refuseNotAFile(std::string_view fileName, StoreMap::Spelling spelling) {
    if (const std::optional<NotAFile> entry = map().notAFile(fileName, spelling))
        throw DiscFileError(indexFolderPath(programFolder_) + "\\" + entry->name,
                            DiscFileError::Step::Save,
                            platform::Error(platform::err::PathFileAccess, entry->what));
}

// The name the map gives the disc, else the name as passed; an ambiguous name simply falls back to
// the name passed.
std::string DiscOwnFiles::disc(std::string_view name) {
    const DiscLookup found = map().find(name);
    return found.disc ? found.disc->name() : std::string(name);
}

std::optional<std::string> DiscOwnFiles::name(std::string_view name, std::string_view extension) {
    // Called only for its check: it throws on a name unfit for a file in the folder, before any
    // lookup.
    discFileName(name, extension);  // 52 for a name that could reach outside "guangpan"
    const StoreDisc* disc = map().disc(name);
    if (!disc) return std::nullopt;
    return map().file(*disc, extension);
}

std::optional<std::string> DiscOwnFiles::path(std::string_view disc, std::string_view extension) {
    const std::optional<std::string> own = name(disc, extension);
    if (!own) return std::nullopt;
    return indexFolderPath(programFolder_) + "\\" + *own;
}

// The disc's own file when it has one. Otherwise the exact name it would have, after refusals:
// several alike index files, a non-file entry spelt alike, or an alike regular file. An alike
// regular file belongs to another disc or none, so it is reported as not found. The returned path
// may not exist.
std::string DiscOwnFiles::readPath(std::string_view name, std::string_view extension) {
    if (const std::optional<std::string> own = path(name, extension)) return *own;
    const StoreDisc* disc = map().disc(name);
    const std::string exact = discFileName(disc ? disc->name() : std::string(name), extension);
    // An entry spelt alike is another disc's, or none's: never read for this
    // one. Several index files spelt alike, none of them its own, leave it
    // unknown which one the user means: told as the disc list tells a name
    // several discs are spelt like.
    if (extension == IndexExtension &&
        std::ranges::count_if(map().discs(), [&](const StoreDisc& d) {
            return d.hasIndex() && speltAlike(d.index, exact);
        }) > 1)
        platform::raise(platform::err::PathFileAccess,
                        std::string(AmbiguousDiscText) + std::string(name),
                        platform::ErrorKind::AmbiguousName);
    // An entry there that is no regular file is told as what it is.
    if (const std::optional<NotAFile> entry = map().notAFile(exact, StoreMap::Spelling::Alike))
        throw DiscFileError(indexFolderPath(programFolder_) + "\\" + entry->name,
                            DiscFileError::Step::Read,
                            platform::Error(platform::err::PathFileAccess, entry->what));
    if (map().holdsAlike(exact)) platform::raise(platform::err::FileNotFound);
    return indexFolderPath(programFolder_) + "\\" + exact;
}

// The disc's own file or its exact name; an exact entry there that is no regular file is refused
// before any write.
std::string DiscOwnFiles::writePath(std::string_view name, std::string_view extension) {
    const StoreDisc* disc = map().disc(name);
    const std::string file =
        disc ? map().fileToWrite(*disc, extension) : discFileName(name, extension);
    refuseNotAFile(file);
    return indexFolderPath(programFolder_) + "\\" + file;
}

// Only an unstaged file of the given kind owned by a disc is named. It must be the owner's first
// own file of that kind; failing that, when the owner has none, an exact-name entry that is no
// regular file.
std::optional<std::string> DiscOwnFiles::discOf(std::string_view file, std::string_view extension) {
    const std::optional<std::string_view> stem = stemOfDiscFile(file);
    if (!stem || file.ends_with(StagedFileSuffix) ||
        !speltAlike(file.substr(stem->size()), extension))
        return std::nullopt;
    const StoreDisc* owner = map().ownerOf(file);
    if (!owner) return std::nullopt;
    // An entry spelt exactly like the disc's own file that is no file (its
    // index replaced by a folder) is still named as its, for the reading
    // to tell what it is; never one spelt otherwise.
    const std::optional<std::string> own = map().file(*owner, extension);
    if (own ? *own != file
            : !map().notAFile(file) || file != discFileName(owner->name(), extension))
        return std::nullopt;
    return owner->name();
}

bool DiscOwnFiles::noOtherOwner(std::string_view file,
                                std::initializer_list<std::string_view> names) {
    // A filed disc is known to a record by its line alone: a record of "abc"
    // never reaches the files of the disc filed as "ABC", whatever its index
    // file is called. A disc without a line (an index file the catalogue does
    // not file, as a deletion or a rename leaves the old one) by a name
    // spelt like it.
    if (!map().holds(file)) return true;
    const StoreDisc* owner = map().ownerOf(file);
    return !owner || std::ranges::any_of(names, [&](std::string_view name) {
        return owner->hasLine() ? owner->line == name : owner->speltLike(name);
    });
}

// For a disc in the map, every one of its files of the kind is read; otherwise the single path
// readPath gives. With Unreadable::Raise, any failure but a missing file throws. Otherwise an
// unreadable file reads as empty text.
DiscNotes readDiscNotes(DiscOwnFiles& own, std::string_view disc, const DiscFileKind& kind,
                        std::string_view spelling, Unreadable unreadable) {
    DiscNotes notes;
    const StoreDisc* stored = own.map().disc(disc);
    const std::string folder = indexFolderPath(own.programFolder()) + "\\";
    std::vector<std::string> paths;
    if (stored) {
        notes.files = own.map().files(*stored, kind.extension);
        for (const std::string& file : notes.files) paths.push_back(folder + file);
    } else {
        paths.push_back(own.readPath(disc, kind.extension));
    }
    std::vector<KeyedNoteText> texts;
    for (const std::string& path : paths) {
        std::string text;
        try {
            text = platform::files::WholeFileRead(path);
        } catch (const platform::Error& e) {
            if (unreadable == Unreadable::Raise && e.number() != platform::err::FileNotFound)
                throw DiscFileError(path, DiscFileError::Step::Read, e);
        }
        // notes.texts keeps the raw text of each path in the same order as notes.files, before
        // keys are rewritten.
        notes.texts.push_back(text);
        std::string keyed = stored ? own.map().keyedAs(*stored, text, kind.marker, spelling) : text;
        texts.push_back({std::move(text), std::move(keyed)});
    }
    // A disc in the map with no file of the kind returns empty notes, not gathered.
    if (texts.empty()) return notes;
    // One file with no key repeated keeps its keyed text. Several files, or one with a repeated
    // key, are merged by gatheredNotes and marked gathered, so oneFile no longer allows writing
    // back in place.
    if (texts.size() == 1 && !hasRepeatedKey(texts.front().keyed, kind.marker, spelling)) {
        notes.text = std::move(texts.front().keyed);
    } else {
        notes.text = gatheredNotes(texts, kind.marker, spelling);
        notes.gathered = true;
    }
    return notes;
}

DiscNotes notesForRename(DiscOwnFiles& own, std::string_view oldName, const DiscFileKind& kind,
                         std::string_view newName) {
    // Keys are first brought to the old name so renameNoteKeys finds every alike spelling, then
    // changed to the new name.
    DiscNotes notes = readDiscNotes(own, oldName, kind, oldName, Unreadable::Raise);
    notes.text = renameNoteKeys(notes.text, kind.marker, oldName, newName);
    return notes;
}

// Only a disc the map knows is checked. Each kind with a marker is read in full (or only the given
// kind), and the first DiscFileError is returned as its message; nothing found unreadable gives
// nothing.
std::optional<std::string> unreadableNotesRefusal(DiscOwnFiles& own, std::string_view disc,
                                                  const DiscFileKind* only) {
    try {
        if (!own.map().find(disc).disc) return std::nullopt;
        for (const DiscFileKind& kind : DiscFileKinds)
            if (!kind.marker.empty() && (!only || only == &kind))
                readDiscNotes(own, disc, kind, disc, Unreadable::Raise);
    } catch (const DiscFileError& e) {
        return e.message();
    }
    return std::nullopt;
}

// Each call builds a fresh DiscOwnFiles without catalogue text, so the catalogue and folder are
// read anew every time.
std::string ownDiscFilePath(std::string_view programFolder, std::string_view disc,
                            std::string_view extension) {
    return DiscOwnFiles(programFolder).readPath(disc, extension);
}

// When the look-up throws a DiscFileError, the path still matches if that error names it: the
// entry is the disc's index, though no regular file. Any other error means no match.
bool isOwnIndexPath(std::string_view programFolder, std::string_view disc, std::string_view path) {
    try {
        return ownDiscFilePath(programFolder, disc, IndexExtension) == path;
    } catch (const DiscFileError& e) {
        // The entry a reading of its index meets, no file now: the reading
        // tells what it is.
        return e.path() == path;
    } catch (const platform::Error&) {
        return false;
    }
}

// Only a path directly inside the index folder is considered; a deeper path or one outside gives
// nothing.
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

// path_ starts as the disc name and is replaced on each locate.
OwnIndex::OwnIndex(std::string_view programFolder, std::string_view disc)
    : programFolder_(programFolder), disc_(disc), path_(disc) {}

OwnIndex::OwnIndex(DiscOwnFiles& own, std::string_view disc)
    : own_(&own), programFolder_(own.programFolder()), disc_(disc), path_(disc) {}

// path_ is first set to the index path discIndexFilePath builds, so an error other than
// DiscFileError leaves that path for the caller to report. A DiscFileError sets it to the entry
// the error names before rethrowing.
const std::string& OwnIndex::locate() {
    path_ = discIndexFilePath(programFolder_, disc_);
    try {
        path_ = own_ ? own_->readPath(disc_, IndexExtension)
                     : ownDiscFilePath(programFolder_, disc_, IndexExtension);
    } catch (const DiscFileError& e) {
        path_ = e.path();  // the entry told, not the name looked up
        throw;
    }
    return path_;
}

// Each call locates again and hands the caller a new reader it owns.
std::unique_ptr<platform::files::RawLineReader> OwnIndex::openLines() {
    return std::make_unique<platform::files::RawLineReader>(locate());
}

std::string OwnIndex::text() { return platform::files::WholeFileRead(locate()); }

// The kept reader is dropped and reopened, so every call starts at the first line; a reference
// from an earlier call no longer refers to a live reader.
platform::files::RawLineReader& OwnIndex::lines() {
    lines_.reset();
    lines_.emplace(locate());
    return *lines_;
}

// Forward slashes count as separators. Any empty part (a doubled, leading or trailing separator),
// "." or ".." makes the path not plain, so it cannot step out of the folder it is joined to.
bool plainNames(std::string_view path) {
    for (const std::string& name :
         platform::text::split(platform::text::replace(path, "/", "\\"), "\\"))
        if (name.empty() || name == "." || name == "..") return false;
    return true;
}

// The base followed by folderPath up to its first backslash. When that is a bare drive such as
// "D:", a backslash is added so it names the drive's root rather than its current folder.
std::string scannedFolder(std::string_view base, std::string_view folderPath) {
    std::string folder(base);
    folder += folderPath.substr(0, folderPath.find('\\'));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

// The folder is filled only when the first line starts with the base HardDiscBase gives; otherwise
// it stays empty.
HardDiscFolder hardDiscFolder(std::string_view firstLine) {
    HardDiscFolder disc;
    disc.base = HardDiscBase(firstLine);
    if (platform::text::startsWith(firstLine, disc.base))
        disc.folder = scannedFolder(disc.base, firstLine.substr(disc.base.size()));
    return disc;
}

// The first line of the disc's index, converted from CP936; an empty index gives an empty
// HardDiscFolder.
HardDiscFolder readHardDiscFolder(DiscOwnFiles& own, std::string_view disc) {
    OwnIndex index(own, disc);
    std::string_view first;
    if (!index.lines().next(first)) return HardDiscFolder{};
    return hardDiscFolder(platform::text::fromCp936(first));
}

HardDiscFolder readHardDiscFolder(std::string_view programFolder, std::string_view disc) {
    DiscOwnFiles own(programFolder);
    return readHardDiscFolder(own, disc);
}

// Any platform error while locating or reading the index gives nothing instead of throwing.
std::optional<HardDiscFolder> hardDiscFolderOf(DiscOwnFiles& own, std::string_view disc) {
    try {
        return readHardDiscFolder(own, disc);
    } catch (const platform::Error&) {
        return std::nullopt;
    }
}

std::optional<HardDiscFolder> hardDiscFolderOf(std::string_view programFolder,
                                               std::string_view disc) {
    DiscOwnFiles own(programFolder);
    return hardDiscFolderOf(own, disc);
}

// Path is the drive followed by the part below; the folder is the drive itself, and the last field
// is plainNames of that part.
DiscFilePlace cdFilePlace(std::string_view cdDrive, std::string_view below) {
    return {std::string(cdDrive) + std::string(below), std::string(cdDrive), plainNames(below)};
}

// The last field holds only when the scanned folder is known and the part below is plain, so an
// unknown folder never counts as a checked place.
DiscFilePlace hardDiscFilePlace(const HardDiscFolder& disc, std::string_view below) {
    return {disc.base + std::string(below), disc.folder, !disc.folder.empty() && plainNames(below)};
}

DiscFilePlace cdScanPathPlace(std::string_view cdDrive, std::string_view scanPath) {
    // The characters of a scan drive's root ("E:\\") before a path on a CD.
    constexpr std::size_t ScanDriveLength = 3;
    // Drops the scan drive's root from the scan path, taking the rest with mid from position
    // ScanDriveLength + 1.
    return cdFilePlace(cdDrive, platform::text::mid(scanPath, ScanDriveLength + 1));
}

DiscFilePlace hardDiscScanPathPlace(const HardDiscFolder& disc, std::string_view scanPath) {
    // A scan path outside the base (ignoring letter case) keeps its path and is never marked
    // plain.
    if (!platform::text::startsWithIgnoringCase(scanPath, disc.base))
        return {std::string(scanPath), disc.folder, false};
    DiscFilePlace place = hardDiscFilePlace(disc, scanPath.substr(disc.base.size()));
    // The place keeps the scan path as written, with its own letter case, rather than base plus
    // the rest.
    place.path = std::string(scanPath);
    return place;
}

ResultPlaces::ResultPlaces(std::string_view programFolder, std::string_view cdDrive)
    : own_(programFolder), cdDrive_(cdDrive) {}

// Judged by the map's name for the disc when it finds one, so an alike spelling is treated like
// the disc.
bool ResultPlaces::hardDisc(std::string_view disc) {
    const StoreDisc* stored = own_.map().find(disc).disc;
    return isHardDisc(stored ? stored->name() : std::string(disc));
}

// Cached per exact disc name, including a failed read as nothing. The returned reference stays
// valid only until the next new name is added to folders_.
const std::optional<HardDiscFolder>& ResultPlaces::folderOf(std::string_view disc) {
    for (const auto& [name, folder] : folders_)
        if (name == disc) return folder;
    return folders_.emplace_back(std::string(disc), hardDiscFolderOf(own_, disc)).second;
}

std::optional<DiscFilePlace> ResultPlaces::scanned(std::string_view disc,
                                                   std::string_view scanPath) {
    if (!hardDisc(disc)) return cdScanPathPlace(cdDrive_, scanPath);
    const std::optional<HardDiscFolder>& folder = folderOf(disc);
    if (!folder) return std::nullopt;
    return hardDiscScanPathPlace(*folder, scanPath);
}

// Unlike scanned, a hard disc's note path is taken as relative below the base, with no check that
// it starts with it.
std::optional<DiscFilePlace> ResultPlaces::noted(std::string_view disc, std::string_view notePath) {
    if (!hardDisc(disc)) return cdScanPathPlace(cdDrive_, notePath);
    const std::optional<HardDiscFolder>& folder = folderOf(disc);
    if (!folder) return std::nullopt;
    return hardDiscFilePlace(*folder, notePath);
}

ListedFilePlaces::ListedFilePlaces(std::string_view programFolder, std::string_view disc,
                                   std::string_view scanDrive, std::string_view cdDrive)
    : own_(programFolder), disc_(disc), scanDrive_(scanDrive), cdDrive_(cdDrive) {}

// The tree path's first part must name the same disc as disc_; the rest lies below the disc node.
std::optional<ListedFilePlace> ListedFilePlaces::of(std::string_view treePath) {
    const std::size_t first = std::min(treePath.find('\\'), treePath.size());
    if (disc_.empty() || first == treePath.size() ||
        !own_.map().sameDisc(treePath.substr(0, first), disc_))
        return std::nullopt;
    const std::string_view belowDisc = treePath.substr(first + 1);
    const StoreDisc* disc = own_.map().find(disc_).disc;
    if (isHardDisc(disc ? disc->name() : disc_)) {
        // The hard disc's folder is read once per instance. A failed read becomes an empty folder,
        // so its places are never marked plain.
        if (!folder_) folder_.emplace(hardDiscFolderOf(own_, disc_));
        ListedFilePlace listed{
            hardDiscFilePlace(folder_->value_or(HardDiscFolder{}), belowDisc), true, {}};
        listed.indexPath = listed.place.path;
        return listed;
    }
    const std::size_t rootEnd = std::min(belowDisc.find('\\'), belowDisc.size());
    const std::string_view root = belowDisc.substr(0, rootEnd);
    // On a CD the second part must be the scan drive's root, e.g. "E:" for scanDrive_ "E",
    // compared ignoring letter case; anything else gives nothing.
    if (scanDrive_.empty() || !speltAlike(root, scanDrive_ + ":")) return std::nullopt;
    const std::string_view below =
        rootEnd < belowDisc.size() ? belowDisc.substr(rootEnd + 1) : std::string_view();
    return ListedFilePlace{cdFilePlace(cdDrive_, below), false, std::string(belowDisc)};
}

std::optional<ListedFilePlace> ListedFilePlaces::ofRow(const platform::Node& folder,
                                                       std::string_view rowName) {
    return of(listedTreePath(folder, rowName));
}

std::string listedTreePath(const platform::Node& folder, std::string_view rowName) {
    // The node texts from the disc's node down to the folder's.
    std::vector<const platform::Node*> chain;
    // Walks up to the first node with the disc image, or to the root when there is none. Example:
    // disc "D1" > "E:" > "dir" with row "f" gives "D1\E:\dir\f".
    for (const platform::Node* n = &folder; n; n = n->parent()) {
        chain.push_back(n);
        if (n->image() == images::Disc) break;
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '\\';
        path += (*it)->text();
    }
    if (!rowName.empty()) {
        path += '\\';
        path += rowName;
    }
    return path;
}

std::optional<ListedFilePlace> listedFilePlace(std::string_view programFolder,
                                               std::string_view disc, std::string_view scanDrive,
                                               std::string_view cdDrive,
                                               const platform::Node& folder,
                                               std::string_view rowName) {
    // Builds a fresh ListedFilePlaces for one row, so the store and the hard disc folder are read
    // again on each call.
    return ListedFilePlaces(programFolder, disc, scanDrive, cdDrive).ofRow(folder, rowName);
}

}  // namespace catalogue
