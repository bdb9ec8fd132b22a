// The mirror disc list "red.ini" of the program folder: the discs that own
// mirror copies on the hard disk, one disc name a line, in the order the
// discs were added. The one module that knows its path, reads it, edits it
// and writes it; every command asks it.
//
// Reading: one splitter (platform::text::splitLines): a line ends at CR LF, a
// lone LF or a lone CR, the last one with or without a break; a final break
// starts no empty line, and an empty file holds no line. A line is kept as
// it is read, blanks and letter case included.
//
// Writing: only an edit that changes the lines writes, every line followed
// by CR LF, whole, through the committed-write path beneath the program
// folder (a failure leaves the old file whole). The lines it keeps keep
// their bytes; only their line ends become CR LF.
//
// Which lines mean a disc is the store map's rule (disc_files.h): each line
// StoreMap::find takes for the disc, so "ABC" and "abc" both mean the disc
// filed as "abc" with "ABC.wcd", and a twin disc's own spelling never does.
// The edits:
// - a mirror copy run adds the disc's line only when no line means it;
// - removing every mark takes every line that means it;
// - a rename, after its switch, makes every line that meant the disc one line
//   of the new name;
// - a delete, after its switch, takes every line that meant the disc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

class StoreMap;
struct StoreDisc;

// The file's name in the program folder.
inline constexpr std::string_view MirrorDiscListName = "red.ini";

// programFolder + "\red.ini".
std::string mirrorDiscListPath(std::string_view programFolder);

class MirrorDiscList {
  public:
    // The list a text holds (UTF-8, as read).
    explicit MirrorDiscList(std::string_view text = {});

    // The list of the program folder as it is now; nothing when it is
    // missing (no such file, or its folder missing). Raises any other
    // failure to read it (a folder at its name, an I/O error).
    static std::optional<MirrorDiscList> read(std::string_view programFolder);
    // Makes an empty list in the program folder; a file of that name is
    // never replaced (58). Raises a failed write.
    static void create(std::string_view programFolder);

    const std::vector<std::string>& lines() const { return lines_; }
    // The text written: every line followed by CR LF ("" for no line).
    std::string text() const;
    // Writes the list whole (see the top of this file). Raises the file
    // errors of text_file.h.
    void write(std::string_view programFolder) const;

    // The lines that mean the disc the name means (StoreMap::mirrorListLines),
    // and a line equal to the name; for a name that means no disc (or
    // several), a line equal to it alone. Each spelling once, in the list's
    // order.
    std::vector<std::string> linesOf(const StoreMap& map, std::string_view discName) const;

    // ---- the edits: each true when it changed the lines ----

    // A mirror copy run: the name appended as the last line, unless a line
    // means the disc already (linesOf).
    bool add(const StoreMap& map, std::string_view discName);
    // Removing every mark: every line that means the disc goes (linesOf).
    bool remove(const StoreMap& map, std::string_view discName);
    // A rename after its switch: every line that meant the disc `old` (its
    // line and index file as they were; StoreMap::renamedDiscLines, the map
    // as the store is now) and every line that now means the disc filed as
    // newName become one line newName, where the first of them stood.
    // Nothing changes when no line meant the disc.
    bool rename(const StoreMap& map, const StoreDisc& old, std::string_view newName);
    // A delete after its switch: every line that meant the disc `old` (its
    // name and index file as they were; StoreMap::deletedDiscLines) goes.
    bool removeDeleted(const StoreMap& map, const StoreDisc& old);

  private:
    // The lines with every one of discLines gone, the first of them replaced
    // by `keep` when it is given; true when that changed them.
    bool replace(const std::vector<std::string>& discLines, std::optional<std::string_view> keep);

    std::vector<std::string> lines_;
};

}  // namespace catalogue
