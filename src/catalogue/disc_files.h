// Which disc and which stored file a name means: the one place that decides
// it, the map of the store.
//
// A disc is a catalogue line paired with an index file in "guangpan". Exact
// spellings pair first ("abc" with "abc.wcd"); then a line and an index file
// left unpaired that are each other's only match ignoring letter case (the
// line "abc" with "ABC.wcd" of a program folder brought from Windows).
// Everything else stands alone: an index file with no line is a disc of its
// own (the disc list shows it; it has no category), a line with no index file
// a disc without one.
//
// A disc's other files (remarks ".note", usage notes ".exam", and the ".new"
// companions a rename writes) are those spelt exactly like its line or its
// index file; a file spelt exactly like no disc belongs to the only disc
// spelt like it ignoring case, else to none, and no command touches it. They
// are regular files only: a folder, a pipe, a link (wherever it leads) or any
// other entry spelt like one is no disc's file, is never read, written or
// removed for one, and a command that would write or move onto its name
// refuses before any change, naming it and saying what it is. Its lines in
// the mirror disc list are every line the map takes for it
// (mirrorListLines).
//
// A name (a node of either tree, the opened disc, the first name of a listed
// row's path, a record's disc, the disc of a remark key) means the disc whose
// line or index file spells it exactly; else the only disc spelt like it
// ignoring case; several are told as such and the command changes nothing.
// Both spellings of one disc so reach the same files, and a node of the disc
// list always opens the index file it names. Every command, both trees and
// every finisher ask the map; nothing else decides it.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/index_line.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"

namespace platform {
class Node;
}

namespace catalogue {

inline constexpr std::string_view NoteFileExtension = ".note";
inline constexpr std::string_view UsageFileExtension = ".exam";

// The kinds of a disc's own files, the index first: the extension and, for
// the files of keyed records, the records' marker. Delete, rename, export and
// the finishers walk this table, so a new kind of disc file is carried by
// all of them.
struct DiscFileKind {
    std::string_view extension;
    std::string_view marker;  // "" for the index
};
inline constexpr std::array<DiscFileKind, 3> DiscFileKinds = {
    {{IndexExtension, ""}, {NoteFileExtension, "@##note##@"}, {UsageFileExtension, "@##exam##@"}}};
inline constexpr const DiscFileKind& NoteFileKind = DiscFileKinds[1];
inline constexpr const DiscFileKind& UsageFileKind = DiscFileKinds[2];

// The suffix of a file written beside one of a disc's own files before the
// catalogue switches to it.
inline constexpr std::string_view StagedFileSuffix = ".new";

// Whether two names are spelt alike but for letter case (ASCII): the rule by
// which a name means a disc or a file spelt otherwise.
bool speltAlike(std::string_view a, std::string_view b);

// The kind of disc file a name in "guangpan" is, by its extension (letter
// case ignored; a ".new" companion is of the kind of the file it stands
// beside); nothing for no kind.
const DiscFileKind* discFileKindOf(std::string_view fileName);

// The refusal of a name that several discs spell alike but for letter case
// and none exactly (raised as 75 with this text and the name, of the kind
// platform::ErrorKind::AmbiguousName, as the files layer's refusal of a
// file name several files spell alike).
inline constexpr std::string_view AmbiguousDiscText =
    "有几张光盘的名字只是大小写不同，无法确定是哪一张：";

// What the disc page says of a disc without a catalogue line (an index file
// the catalogue does not file) where a filed disc shows its number, remark
// and purchase date.
inline constexpr std::string_view UnfiledDiscText = "这张光盘没有归入任何分类。";
// What a command that needs a filed disc says of a disc without a line, and
// how it is filed.
inline constexpr std::string_view UnfiledDiscRefusal =
    "这张光盘没有归入任何分类，请先用“文件”菜单的“导入光盘索引文件”把它归类。";

// An entry of "guangpan" that is no regular file: its name and what it is,
// in the files layer's words ("它不是普通文件，而是一个文件夹", "…而是一个链接").
struct NotAFile {
    std::string name;
    std::string what;
};

// A failure on one entry of "guangpan" (a file of a disc's set that cannot
// be read, an entry that is no regular file where a command would write,
// "guangpan" itself), with the entry's Windows path, so that what tells it
// names the entry. The description is the reason, as the error gave it.
class DiscFileError : public platform::Error {
  public:
    enum class Step { Read, Save };
    DiscFileError(std::string path, Step step, const platform::Error& reason);
    const std::string& path() const { return path_; }
    Step step() const { return step_; }
    // "不能读取文件: " or "不能保存文件: ", the path and the reason.
    std::string message() const;

  private:
    std::string path_;
    Step step_;
};

// One disc of the store.
struct StoreDisc {
    std::string line;   // its catalogue line's name, "" when it has none
    std::string index;  // its index file's name in "guangpan" ("ABC.wcd"), "" when none

    bool hasLine() const { return !line.empty(); }
    bool hasIndex() const { return !index.empty(); }
    // The index file's name without its extension (the disc list's node).
    std::string_view indexName() const;
    // The name the program writes for it (record keys, records of work):
    // its line's, else its index file's.
    std::string name() const { return hasLine() ? line : std::string(indexName()); }
    // Whether its line or its index file spells the name exactly.
    bool spells(std::string_view name) const;
    // Whether its line or its index file is spelt like the name ignoring case.
    bool speltLike(std::string_view name) const;
};

// What a name means.
struct DiscLookup {
    const StoreDisc* disc = nullptr;  // nothing: no disc, or several
    bool ambiguous = false;           // several discs spelt alike, none exactly
};

class StoreMap {
  public:
    // From the catalogue's text, the names of the entries in "guangpan" and
    // its index files (the disc list's files; by default the entries whose
    // names end in ".wcd"), and which of the entries are no regular files.
    // Without the catalogue's text (it cannot be read), every index file is
    // a disc of its own and only exact spellings count.
    StoreMap(std::optional<std::string_view> catalogueText,
             const std::vector<std::string>& folderNames,
             std::optional<std::vector<std::string>> indexFiles = std::nullopt,
             std::vector<NotAFile> notFiles = {});
    // The store of the program folder as it is now: "guangpan" listed once
    // (a missing one is empty; one there that cannot be listed, or something
    // else in its place, raises DiscFileError naming "guangpan") and the
    // catalogue's text as given, else read (an unreadable one as above).
    static StoreMap read(std::string_view programFolder,
                         std::optional<std::string_view> catalogueText = std::nullopt);

    const std::vector<StoreDisc>& discs() const { return discs_; }
    bool catalogueRead() const { return catalogueRead_; }

    DiscLookup find(std::string_view name) const;
    // The disc the name means; raises 75 (AmbiguousDiscText + the name) when
    // several discs are spelt like it and none exactly; nothing for no disc.
    const StoreDisc* disc(std::string_view name) const;
    // Whether two names mean the same disc.
    bool sameDisc(std::string_view a, std::string_view b) const;

    // The disc whose own file the entry of that name in "guangpan" is (an
    // index file is its disc's; another file by its spelling, see above; a
    // ".new" companion as the file it stands beside); nothing for none.
    const StoreDisc* ownerOf(std::string_view fileName) const;
    // Every file of that extension (letter case ignored) the disc owns in
    // "guangpan" (a store brought from Windows may hold "abc.note" and
    // "ABC.note" of one disc), regular files only, in the order their
    // records rank: the file spelt like its line, then the one spelt like
    // its index file, then the others spelt alike, by name (bytes). The
    // index is one file at most: its index file (the disc list's file, which
    // may be a link to one), else one spelt alike that the map gives it.
    std::vector<std::string> files(const StoreDisc& disc, std::string_view extension) const;
    // The disc's own file of that extension: the first of files(). Nothing
    // when there is none.
    std::optional<std::string> file(const StoreDisc& disc, std::string_view extension) const;
    // The name a write of the disc's file of that extension takes: its own
    // file's, else a new file spelt like name().
    std::string fileToWrite(const StoreDisc& disc, std::string_view extension) const;
    // Whether an entry of exactly that name is in "guangpan".
    bool holds(std::string_view fileName) const;
    // Whether an entry spelt alike but for letter case is in "guangpan".
    bool holdsAlike(std::string_view fileName) const;
    // The entry of exactly that name (Alike: else the first spelt like it)
    // when it is no regular file: what a write of that name, or a move onto
    // it, would meet.
    enum class Spelling { Exactly, Alike };
    std::optional<NotAFile> notAFile(std::string_view fileName,
                                     Spelling spelling = Spelling::Exactly) const;

    // Whether a new disc, or a disc renamed (sameDisc: the disc renamed),
    // may take the name: no other disc's line or index file, and no other
    // file of a disc's kind in "guangpan", is spelt like it ignoring case.
    // The program never makes twins itself. IndexFiles: only the index files
    // count (the scan dialog's early check, before a long walk; the command
    // then checks the whole store).
    enum class NameCheck { IndexFiles, Store };
    bool nameFree(std::string_view name, const StoreDisc* sameDisc = nullptr,
                  NameCheck check = NameCheck::Store) const;

    // Every line of the mirror disc list (its lines given) that means the
    // disc: each line the map takes for it (find), in the list's order.
    std::vector<std::string> mirrorListLines(const StoreDisc& disc,
                                             const std::vector<std::string>& lines) const;
    // Every line of the mirror disc list (its lines given) that meant the
    // disc `old` (its line and index file as they were) once the store holds
    // it renamed as newName: each line old spells exactly, and each spelt
    // like it that the map now takes for no disc, for the disc filed as
    // newName or for a disc whose index file is old's (not removed yet);
    // never one several discs are spelt like, nor another disc's.
    std::vector<std::string> renamedDiscLines(const StoreDisc& old, std::string_view newName,
                                              const std::vector<std::string>& lines) const;
    // The same for the disc `old` deleted (its line gone from the catalogue,
    // its files perhaps not yet): each line old spells exactly, and each
    // spelt like it that the map now takes for no disc or for a disc whose
    // index file is old's; never one several discs are spelt like, nor
    // another disc's.
    std::vector<std::string> deletedDiscLines(const StoreDisc& old,
                                              const std::vector<std::string>& lines) const {
        return renamedDiscLines(old, {}, lines);
    }

    // The text of a remark or usage file (marker: its kind's) with every
    // record keyed under a name that means the disc (its line's, its index
    // file's, another spelling the map takes for it) keyed under spelling,
    // so that a listing, a search or a store finds them under one name.
    std::string keyedAs(const StoreDisc& disc, std::string_view text, std::string_view marker,
                        std::string_view spelling) const;

  private:
    std::vector<StoreDisc> discs_;
    std::vector<std::string> names_;  // the entries of "guangpan"
    std::vector<NotAFile> notFiles_;  // those that are no regular files
    bool catalogueRead_ = true;
};

// The refusal of a name for a new disc, or for the disc renamed (renaming),
// by the catalogue's text (the renamed disc's own line taken out) and the
// store: "这个名字已经存在！" (NameTakenMessage) when a category or disc line
// bears it, "光盘名已经存在！请另起一个名字！" (IndexFileExistsMessage) when the
// store does not leave it free (StoreMap::nameFree); nothing when it is free.
std::optional<std::string_view> newDiscNameRefusal(std::string_view catalogueText,
                                                   const StoreMap& map, std::string_view name,
                                                   const StoreDisc* renaming = nullptr);

// The own files of the discs of one command: the store map made at the first
// look-up that needs it (the catalogue read and "guangpan" listed once).
class DiscOwnFiles {
  public:
    explicit DiscOwnFiles(std::string_view programFolder);
    // With the catalogue's text read already.
    DiscOwnFiles(std::string_view programFolder, std::string catalogueText);

    const std::string& programFolder() const { return programFolder_; }
    const StoreMap& map() &;
    // A temporary's map is handed over whole (a reference would dangle).
    StoreMap map() &&;

    // The name in "guangpan" of the file of that extension of the disc the
    // name means: StoreMap::file. Nothing when the disc has none or the name
    // means no disc. Raises 52 for a name that could reach outside
    // "guangpan", 75 for a name several discs are spelt like.
    std::optional<std::string> name(std::string_view disc, std::string_view extension);
    // The same as a Windows path.
    std::optional<std::string> path(std::string_view disc, std::string_view extension);
    // The path to read the disc's file at: its own file's; where it has
    // none, the exact name's when no entry is spelt like it either (a read
    // finds the file missing, as ever); an entry of that name, else spelt
    // like it, that is no regular file raises DiscFileError naming it (75,
    // what it is); else raises 53: the entry spelt alike is another disc's
    // or none's; for the index, several index files spelt alike and none its
    // own raise 75 (AmbiguousDiscText + the name).
    std::string readPath(std::string_view disc, std::string_view extension);
    // The path a write of the disc's file takes (StoreMap::fileToWrite); for
    // a name of no disc, its exact name's. Raises DiscFileError
    // (refuseNotAFile) when an entry of that name is no regular file.
    std::string writePath(std::string_view disc, std::string_view extension);
    // The disc whose own file of that extension the entry of that name in
    // "guangpan" is (its name()), or whose own file's exact name an entry
    // that is no file bears (a reading tells what it is); nothing when there
    // is none.
    std::optional<std::string> discOf(std::string_view file, std::string_view extension);
    // Whether file (a name in "guangpan" that a record of work on the disc
    // names to remove or replace) may be acted on for the disc known by
    // those names (a rename: its old and new name): it belongs to no disc, to
    // a filed disc whose line is one of the names, or to a disc without a
    // line spelt like one of them. A file that is not there is no one's: a
    // step on it changes nothing.
    bool noOtherOwner(std::string_view file, std::initializer_list<std::string_view> names);
    // The name the program writes for the disc a name means (StoreDisc::name);
    // the name itself for no disc or several.
    std::string disc(std::string_view name);
    // Raises DiscFileError (Save: the entry's path, 75 and what it is) when
    // the entry a change of that name in "guangpan" meets (Spelling as
    // StoreMap::notAFile) is no regular file: the check a command makes
    // before it writes a disc's file or moves one onto that name.
    void refuseNotAFile(std::string_view fileName,
                        StoreMap::Spelling spelling = StoreMap::Spelling::Exactly);

  private:
    std::string programFolder_;
    std::optional<std::string> catalogue_;
    std::optional<StoreMap> map_;
};

// Every record of a disc's files of one kind, read together: the files the
// map gives it (StoreMap::files), their texts as read ("" for a file that
// cannot be read), and one text of all their records keyed under spelling,
// each row once with every different text of its records joined
// (gatheredNotes: the file spelt like the line first, then a key spelt like
// the disc's name).
struct DiscNotes {
    std::vector<std::string> files;  // names in "guangpan", in rank order
    std::vector<std::string> texts;  // their texts as read
    std::string text;                // every record, each row once (texts joined)
    bool gathered = false;           // text made from several files, or a key repeated
    // Whether the disc's records stand in one file spelt file, each row once
    // under exactly the name the text is keyed by: a store changes it in
    // place.
    bool oneFile(std::string_view file) const;
};
// The disc's files of the kind read together (missing or unreadable ones as
// empty when unreadable is Skip; Raise raises the first failure but a
// missing file's, as DiscFileError naming the file). A name that means no
// disc reads the file at readPath.
enum class Unreadable { Skip, Raise };
DiscNotes readDiscNotes(DiscOwnFiles& own, std::string_view disc, const DiscFileKind& kind,
                        std::string_view spelling, Unreadable unreadable = Unreadable::Skip);

// Every record of the disc oldName means in its files of the kind, read
// together (readDiscNotes, keyed under oldName: the file spelt like its line
// first, then the key spelt like its name) and keyed under newName: the text
// a rename writes for the whole set, and by which its take-back knows its own
// file. Raises what a read of a file there raises (DiscFileError).
DiscNotes notesForRename(DiscOwnFiles& own, std::string_view oldName, const DiscFileKind& kind,
                         std::string_view newName);

// The refusal of a command that will rewrite the disc's remark and usage
// files (only: those of that kind), said before it asks anything:
// "不能读取文件: " + path + reason for the first file of the disc's sets of
// those kinds that cannot be read; nothing when every one can (or the name
// means no disc).
std::optional<std::string> unreadableNotesRefusal(DiscOwnFiles& own, std::string_view disc,
                                                  const DiscFileKind* only = nullptr);

// DiscOwnFiles(programFolder).readPath(disc, extension): for a command that
// reads one disc's file.
std::string ownDiscFilePath(std::string_view programFolder, std::string_view disc,
                            std::string_view extension);

// ---- how a record's index path is accepted: one rule per kind of record ----

// A record that names its disc and that disc's index (removing every mark,
// the mirror copy run): the path (a Windows path) is the path a read of the
// disc's index takes (ownDiscFilePath), or the entry that is no file that
// read meets there; never a twin disc's index.
bool isOwnIndexPath(std::string_view programFolder, std::string_view disc, std::string_view path);
// A record that names an index alone (dropping a file's line, renaming a
// file after the selected text, both hard-disk commands): the filed disc
// whose own index the path is (a path in "guangpan" whose name is that
// disc's own index); nothing for any other path. Raises what reading the
// catalogue raises.
std::optional<std::string> discOfIndexPath(std::string_view programFolder, std::string_view path);

}  // namespace catalogue

// ---- A disc's own index read, and where a listed file lies ----

namespace catalogue {

// One read of a disc's own index, at the path ownDiscFilePath gives. Every
// command that reads the index reads it here. path() names the file a
// failure concerns, for the message that tells it: the disc's name while the
// name is not checked, the exact index path while the own file is looked up,
// then the file read.
class OwnIndex {
  public:
    OwnIndex(std::string_view programFolder, std::string_view disc);
    // With the look-ups of a command that reads the indexes of many discs
    // (one catalogue read for them all); own must outlive this.
    OwnIndex(DiscOwnFiles& own, std::string_view disc);

    const std::string& path() const { return path_; }
    // The whole file (WholeFileRead). Raises what the look-up or the read
    // raises.
    std::string text();
    // The file opened to be read line by line; raises as text().
    platform::files::RawLineReader& lines();
    // The same, handed over to the caller.
    std::unique_ptr<platform::files::RawLineReader> openLines();

  private:
    const std::string& locate();

    DiscOwnFiles* own_ = nullptr;
    std::string programFolder_;
    std::string disc_;
    std::string path_;
    std::optional<platform::files::RawLineReader> lines_;
};

// A file's place: its Windows path, the folder it must lie inside (the CD
// drive's root, or the catalogued folder), and whether the path was built by
// the rules (plain names only, below the folder's parent). A place that
// breaks them keeps its path to be told, and never exists.
//
// The paths are built from index text or from names of the trees, which an
// index made elsewhere may fill with anything: every name below the drive or
// the catalogued folder must be plain (not empty, "." or ".."), and the path
// must lie inside that drive, respectively that folder, once links are
// followed (discpage/disc_file_path.h tests that).
struct DiscFilePlace {
    std::string path;
    std::string root;
    bool plain = true;
};

// True when every name of a path is a plain name: not empty, not "." and not
// "..". Names are separated by "\" and by "/", which the drive table reads
// as "\" too.
bool plainNames(std::string_view path);

// The catalogued folder of a hard-disk disc: base (HardDiscBase of its index)
// and the first name of a folder path below the disc node; a drive letter and
// ":" alone stand for the drive's root ("C:\music\" and "pop\live" give
// "C:\music\pop", "" and "D:" give "D:\").
std::string scannedFolder(std::string_view base, std::string_view folderPath);

// A catalogued hard-disk folder, from the first line of its index file.
struct HardDiscFolder {
    std::string base;    // its parent, HardDiscBase of the line ("" for a whole drive)
    std::string folder;  // the folder itself ("C:\music\pop", "D:\" for a whole drive)
};
HardDiscFolder hardDiscFolder(std::string_view firstLine);
// The same from the disc's own index (its first line is the only one read;
// an empty index holds no folder). Raises what the look-up or the read
// raises (OwnIndex).
HardDiscFolder readHardDiscFolder(std::string_view programFolder, std::string_view disc);
HardDiscFolder readHardDiscFolder(DiscOwnFiles& own, std::string_view disc);
// The same; nothing when the index cannot be read.
std::optional<HardDiscFolder> hardDiscFolderOf(std::string_view programFolder,
                                               std::string_view disc);
std::optional<HardDiscFolder> hardDiscFolderOf(DiscOwnFiles& own, std::string_view disc);

// A file of a CD from the names below its scan root ("docs\a.txt"): the CD
// drive's root followed by them.
DiscFilePlace cdFilePlace(std::string_view cdDrive, std::string_view below);

// A file of a hard-disk disc from the names below the disc's node: the
// scanned folder's own name and the names below it ("pop\live\a.mp3"), or
// the drive ("D:\sub\a.txt") when a whole drive was scanned; the folder's
// parent followed by them, inside the catalogued folder.
DiscFilePlace hardDiscFilePlace(const HardDiscFolder& disc, std::string_view below);

// A file of a CD from its path as scanned ("E:\docs\a.txt"): the CD drive's
// root followed by the path without its first three characters (the scan
// drive, whatever its letter).
DiscFilePlace cdScanPathPlace(std::string_view cdDrive, std::string_view scanPath);

// A file of a hard-disk disc from its path as scanned: the path itself, which
// must begin with the folder's parent (ASCII letter case ignored) and name a
// file inside the catalogued folder.
DiscFilePlace hardDiscScanPathPlace(const HardDiscFolder& disc, std::string_view scanPath);

// Where the file of a search's result row lies now, for one command: the
// row's disc (a name the store map resolves) and the path its index line
// names (a file hit) or its note key names below the disc (a note hit). A
// hard-disk disc's catalogued folder is read once per disc. Nothing for a
// hard-disk disc whose index cannot be read.
class ResultPlaces {
  public:
    ResultPlaces(std::string_view programFolder, std::string_view cdDrive);
    bool hardDisc(std::string_view disc);
    std::optional<DiscFilePlace> scanned(std::string_view disc, std::string_view scanPath);
    std::optional<DiscFilePlace> noted(std::string_view disc, std::string_view notePath);

  private:
    const std::optional<HardDiscFolder>& folderOf(std::string_view disc);

    DiscOwnFiles own_;
    std::string cdDrive_;
    std::vector<std::pair<std::string, std::optional<HardDiscFolder>>> folders_;
};

// Where a file or folder listed on a disc's page lies now, from its tree
// path: the node texts from the disc's node on, joined by "\" ("Tools\E:\docs"
// for a folder, then "\" and a row's file name). The one rule of the program:
// - the path's first name means the opened disc (the store map: the disc
//   list names it after its index file, the category tree after its line;
//   "ABC\E:\docs" is a row of the opened disc "abc" filed with "ABC.wcd"),
//   else it names no place;
// - a hard-disk disc (isHardDisc: the name ends in "_hard", exact case): the
//   names after it, under the catalogued folder's parent from the index's
//   first line ("pop_hard\pop\live\a.mp3" → "C:\music\pop\live\a.mp3";
//   a whole drive, "d_hard\D:\sub\a.txt" → "D:\sub\a.txt"); an index that
//   cannot be read gives a place that is not plain;
// - any other disc (a CD): the next node is the scan root, the scan drive's
//   letter and ":" (letter case ignored, as the index's lines may spell the
//   drive either way), else it names no place; the names after it, on the
//   CD drive ("Tools\E:\docs\a.txt" → "F:\docs\a.txt").
// The scan root node itself names the drive's root, or the catalogued
// folder, by a place that is not plain (no names below it).
struct ListedFilePlace {
    DiscFilePlace place;
    bool hardDisc = false;
    // The path as the disc's index names the file: a CD's from the scan root
    // node on ("E:\docs\a.txt"), a hard-disk disc's the place's path.
    std::string indexPath;
};
// The places of one disc's listing; the store map is made once, and a
// hard-disk folder's index read once, at the first place that needs them.
class ListedFilePlaces {
  public:
    // disc: the opened disc's name; scanDrive: the letter of the disc's scan
    // (OpenedDiskLabel1 or 2); cdDrive: the CD drive's root ("F:\").
    ListedFilePlaces(std::string_view programFolder, std::string_view disc,
                     std::string_view scanDrive, std::string_view cdDrive);
    std::optional<ListedFilePlace> of(std::string_view treePath);
    // A row of the file list: the folder node it is listed under (of either
    // tree) and the row's file name ("" for the folder itself).
    std::optional<ListedFilePlace> ofRow(const platform::Node& folder, std::string_view rowName);

  private:
    DiscOwnFiles own_;
    std::string disc_;
    std::string scanDrive_;
    std::string cdDrive_;
    std::optional<std::optional<HardDiscFolder>> folder_;
};
// The tree path of a row: the node texts from the disc's node (the nearest
// disc node above, the categories above it left out) down to the folder
// node, then "\" and the row's name (none when it is "").
std::string listedTreePath(const platform::Node& folder, std::string_view rowName);
// ListedFilePlaces(...).ofRow(folder, rowName), for one row.
std::optional<ListedFilePlace> listedFilePlace(std::string_view programFolder,
                                               std::string_view disc, std::string_view scanDrive,
                                               std::string_view cdDrive,
                                               const platform::Node& folder,
                                               std::string_view rowName);

}  // namespace catalogue
