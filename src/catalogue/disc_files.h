// Which stored file a disc's name means: the one place that decides it.
//
// A disc's identity is its catalogue line: the line of exactly the name a
// tree gives, else the only line spelt alike but for letter case (the disc
// list names a disc after its index file, which a program folder brought
// from Windows may spell otherwise: "ABC.wcd" of the line "abc"), else the
// name itself (a disc the catalogue does not file). Both trees so open the
// same disc and find the same files.
//
// A disc's own files in "guangpan": its index (".wcd"), its remarks
// (".note"), its usage notes (".exam"), and the ".new" companions a rename
// writes beside them. Each is the file of the disc's exact name; where there
// is none, the only file spelt alike but for letter case, but only while no
// other filed disc is spelt like this one (a disc is never its own twin).
// So the discs "abc" and "ABC" of a hand-edited catalogue never share a file
// and never take each other's. Its line in the mirror disc list follows the
// same rule (catalogue_file.h, renameMirrorListLines). Every command that
// reads, writes, renames or removes a disc's own file finds it here, and
// every record of work on them is checked here.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"

namespace catalogue {

inline constexpr std::string_view NoteFileExtension = ".note";
inline constexpr std::string_view UsageFileExtension = ".exam";
// The extensions of a disc's own files, the index first.
inline constexpr std::array<std::string_view, 3> DiscFileExtensions = {
    IndexExtension, NoteFileExtension, UsageFileExtension};
// The suffix of a file written beside one of a disc's own files before the
// catalogue switches to it.
inline constexpr std::string_view StagedFileSuffix = ".new";

// The disc a name means, as the catalogue spells it (see above).
std::string filedDiscName(std::string_view catalogueText, std::string_view name);

// Whether the catalogue's text files a disc other than discName (and other
// than sameDisc, the disc's other name across a rename) whose name is spelt
// like it but for (ASCII) letter case.
bool catalogueHasTwinOf(std::string_view catalogueText, std::string_view discName,
                        std::string_view sameDisc = {});

// The own files of the discs of one command, with "guangpan" opened and the
// catalogue read once, at the first look-up that needs them.
class DiscOwnFiles {
  public:
    explicit DiscOwnFiles(std::string_view programFolder);
    // With the catalogue's text read already.
    DiscOwnFiles(std::string_view programFolder, std::string catalogueText);

    const std::string& programFolder() const { return programFolder_; }

    // The name in "guangpan" of the file of that extension of the disc the
    // name means (disc()): the disc's exact name's when that file is there;
    // else the only file spelt alike but for letter case, when no other disc
    // in the catalogue (or an unreadable catalogue) is spelt like this one;
    // else nothing. Raises 52 for a name
    // that could reach outside "guangpan", and what a look-up raises (75
    // when several files are spelt alike and none exactly).
    std::optional<std::string> name(std::string_view disc, std::string_view extension);
    // The same as a Windows path.
    std::optional<std::string> path(std::string_view disc, std::string_view extension);
    // The path to read the disc's file at: its own file's; where it has
    // none, its exact name's when no file is spelt like it either (a read
    // finds the file missing, as ever); else raises 53: the file spelt alike
    // is another disc's.
    std::string readPath(std::string_view disc, std::string_view extension);
    // The filed disc whose own file of that extension is the file of that
    // name in "guangpan"; nothing when there is none (or the catalogue
    // cannot be read).
    std::optional<std::string> discOf(std::string_view file, std::string_view extension);
    // The filed disc whose own file (of any extension, or the ".new"
    // companion of its exact name) the file of that name in "guangpan" is;
    // nothing when there is none. Raises as the look-ups do, and 53 when
    // the catalogue cannot be read (every file may then be a filed disc's).
    std::optional<std::string> ownerOf(std::string_view file);
    // Whether file (a name in "guangpan" that a record of work on the disc
    // names to remove or replace) may be acted on for the disc known by
    // those names (a rename: its old and new name): no filed disc other than
    // them owns it. Files that cannot be looked at count as owned.
    bool noOtherOwner(std::string_view file, std::initializer_list<std::string_view> names);
    // The disc a name means (filedDiscName; the name itself while the
    // catalogue cannot be read).
    std::string disc(std::string_view name);

  private:
    const platform::files::ConfinedRoot* folder();
    const std::string* catalogueText();
    bool twinFiled(std::string_view disc);

    std::string programFolder_;
    std::optional<platform::files::ConfinedRoot> folder_;
    bool folderOpened_ = false;
    std::optional<std::string> catalogue_;
    bool catalogueRead_ = false;
};

// DiscOwnFiles(programFolder).readPath(disc, extension): for a command that
// reads one disc's file.
std::string ownDiscFilePath(std::string_view programFolder, std::string_view disc,
                            std::string_view extension);

// ---- how a record's index path is accepted: one rule per kind of record ----

// A record that names its disc and that disc's index (removing every mark,
// the mirror copy run): the path (a Windows path) is the path a read of the
// disc's index takes (ownDiscFilePath), never a twin disc's index.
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
// The same; nothing when the index cannot be read.
std::optional<HardDiscFolder> hardDiscFolderOf(std::string_view programFolder,
                                               std::string_view disc);

// A file of a CD from the names below its scan root ("docs\a.txt"): the CD
// drive's root followed by them.
DiscFilePlace cdFilePlace(std::string_view cdDrive, std::string_view below);

// A file of a hard-disk disc from the names below the disc's node: the
// scanned folder's own name and the names below it ("pop\live\a.mp3"), or
// the drive ("D:\sub\a.txt") when a whole drive was scanned; the folder's
// parent followed by them, inside the catalogued folder.
DiscFilePlace hardDiscFilePlace(const HardDiscFolder& disc, std::string_view below);

// Where a file or folder listed on a disc's page lies now, from its tree
// path: the node texts from the disc's node on, joined by "\" ("Tools\E:\docs"
// for a folder, then "\" and a row's file name). The one rule of the program:
// - the path begins with the disc's name and "\" (exact case), else it names
//   no place;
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
// The places of one disc's listing; a hard-disk disc's index is read once,
// at the first place that needs it.
class ListedFilePlaces {
  public:
    // scanDrive: the letter of the disc's scan (OpenedDiskLabel1 or 2);
    // cdDrive: the CD drive's root ("F:\").
    ListedFilePlaces(std::string_view programFolder, std::string_view disc,
                     std::string_view scanDrive, std::string_view cdDrive);
    std::optional<ListedFilePlace> of(std::string_view treePath);

  private:
    std::string programFolder_;
    std::string disc_;
    std::string scanDrive_;
    std::string cdDrive_;
    std::optional<std::optional<HardDiscFolder>> folder_;
};
// ListedFilePlaces(...).of(treePath), for one row.
std::optional<ListedFilePlace> listedFilePlace(std::string_view programFolder,
                                               std::string_view disc, std::string_view scanDrive,
                                               std::string_view cdDrive, std::string_view treePath);

}  // namespace catalogue
