// The mirror copy of the file selected in the disc page's file list, as the
// commands that open and delete mirror copies look it up: the row's path
// built from the tree's names and the row's own name and size
// (discpage::rowFile), its own line in the open disc's index (the whole path,
// never a line that merely holds it; chosen as catalogue/name_lookup.h says),
// and the mirror path that line records, accepted only when a copy run could
// have written it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "catalogue/name_lookup.h"
#include "platform/controls/control.h"

class Form1;

namespace copies {

// The message for a recorded mirror path that no copy run writes (an imported
// or hand-edited index): nothing is opened or deleted.
std::string refusedMirrorPathMessage(std::string_view mirrorPath);

struct MirroredRow {
    std::string indexFile;  // the disc's index file
    std::string indexText;  // its text, read whole
    catalogue::ChosenFileLine found;
    std::string mirrorPath;  // the recorded copy
    std::string copyFolder;  // the folder its copy run wrote it into
};

// The selected row's file as the disc's index names it
// (catalogue::listedFilePlace: from the scan drive's node on), with its
// size; found once per command (the store map is made for it).
struct SelectedFile {
    catalogue::ListedFilePlace listed;
    std::string sizeText;

    // Whether its path breaks the path rules (a name "..", "." or empty on
    // its way: an index made elsewhere). Its copy is never opened or
    // deleted; a command that asks a question asks none for it.
    bool breaksPathRules() const { return !listed.place.plain; }
};
// Nothing without a selected row of an open CD disc (a hard-disk folder's
// lines hold no copies). Nothing either, told with the catalogue's
// AmbiguousDiscText and the name, when several discs now spell the opened
// disc's name alike and none exactly (an index copied in beside its own).
std::optional<SelectedFile> selectedFile(Form1& form);

// The file's mirror copy. Nothing when the tree path holds no scan drive
// (ASCII letter case ignored), the index holds no line of the file or the
// line no mirror suffix; nothing either when the index cannot be read,
// several lines spell the file alike but for letter case and none exactly,
// or the mirror path is refused (also every copy of a row whose path breaks
// the path rules), which are told.
std::optional<MirroredRow> mirroredRowOf(Form1& form, const SelectedFile& file);
// The same for the selected row (nothing without one, as selectedFile).
std::optional<MirroredRow> selectedMirroredRow(Form1& form);

// Gives the node of the disc the name means, in both trees, the colour (the
// mirror colour once a run records its copies, black once its marks are
// removed); the store as it is now. A store that cannot be read colours
// nothing.
void colourDisc(Form1& form, std::string_view disc, platform::Color colour);

}  // namespace copies
