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
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "platform/files/confined.h"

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
