// A disc's own files in "guangpan": its index (".wcd"), its remarks
// (".note"), its usage notes (".exam"), and the ".new" companions a rename
// writes beside them. Each is named by the disc's exact name. A program
// folder brought from Windows may spell a file otherwise ("ABC.note" of the
// disc "abc"): the one file spelt alike but for letter case is taken then,
// but only while no other disc in the catalogue is spelt like this one. So
// the discs "abc" and "ABC" of a hand-edited catalogue never share a file and
// never take each other's: each has the files of its exact name, and none
// other. Every command that reads, writes, renames or removes a disc's own
// file finds it here, and every record of work on them is checked here.
#pragma once

#include <array>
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

// Whether the catalogue's text files a disc other than discName whose name
// is spelt like it but for (ASCII) letter case.
bool catalogueHasTwinOf(std::string_view catalogueText, std::string_view discName);

// The disc the catalogue files under exactly the name that makes file one of
// its own files (the name and one of the extensions, or that and ".new");
// nothing when it files none.
std::optional<std::string> ownerOfDiscFile(std::string_view catalogueText, std::string_view file);

// Whether file, named in a record of work on the disc's files, can be the
// disc's own file of that extension (".new" companions need their exact
// name): its exact name, or a name spelt alike but for letter case that is no
// other filed disc's own file.
bool canBeOwnFile(std::string_view catalogueText, std::string_view disc, std::string_view extension,
                  std::string_view file);

// The own files of the discs of one command, with "guangpan" opened and the
// catalogue read once, at the first look-up that needs them.
class DiscOwnFiles {
  public:
    explicit DiscOwnFiles(std::string_view programFolder);
    // With the catalogue's text read already.
    DiscOwnFiles(std::string_view programFolder, std::string catalogueText);

    // The name in "guangpan" of the disc's file of that extension: its exact
    // name when that file is there; else the only file spelt alike but for
    // letter case, when no other disc in the catalogue (or an unreadable
    // catalogue) is spelt like this one; else nothing. Raises 52 for a name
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
// Whether path (a Windows path, as a record names it) is the path a read of
// the disc's index takes (ownDiscFilePath): never a twin disc's index.
bool isOwnIndexPath(std::string_view programFolder, std::string_view disc, std::string_view path);

}  // namespace catalogue
