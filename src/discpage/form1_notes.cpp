// Remarks and usage notes: the notes dialog edits the remark (备注) or the
// usage note (使用情况) of the file list's selected row, or the remark of the
// selected row of a search of remarks; the text is stored in the disc's note
// file under the row's note key and then shown in the row. Cancel and the
// dialog's close box store nothing; an empty text removes the record. A
// result row that names no file or folder edits nothing.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "catalogue/index_line.h"
#include "catalogue/note_file.h"
#include "catalogue/scan_command.h"
#include "discpage/disc_file_path.h"
#include "discpage/file_listing.h"
#include "discpage/form1_note_store.h"
#include "discpage/notes_dialog.h"
#include "mainwindow/form1.h"
#include "mainwindow/images.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "search/result_rows.h"

namespace {

// The heading of the result list's third column after a search of remarks.
constexpr std::string_view RemarkHeading = "备注";

// Puts the hand-off members back to rest however a command ends.
class NoteCommandEnd {
  public:
    explicit NoteCommandEnd(Form1& form) : form_(form) {}
    ~NoteCommandEnd() {
        form_.fileNotes.clear();
        form_.IsExample = false;
    }
    NoteCommandEnd(const NoteCommandEnd&) = delete;
    NoteCommandEnd& operator=(const NoteCommandEnd&) = delete;

  private:
    Form1& form_;
};

// Shows the notes dialog; the text it hands back, or nothing when cancelled.
std::optional<std::string> askNote(Form1& form) {
    form.fileNotes.clear();
    {
        notes dialog(form);
        dialog.showModal();
    }
    if (form.fileNotes == notes::Cancelled) return std::nullopt;
    return form.fileNotes;
}

}  // namespace

namespace {

// The disc's records of one kind stand in several files, or a row twice:
// they become one file spelt like the disc's name, holding every row once
// with text stored under key. The steps are ordered so that a stop between
// any two leaves what the readers show (the files read together, the one
// spelt like the disc's name first) as it was or as it is now: a cleared row
// first leaves the other files, the last ranked first; then the one file is
// written whole; then the others go, holding nothing it does not hold.
std::string storeGathered(const platform::files::ConfinedRoot& root, const catalogue::StoreMap& map,
                          const catalogue::StoreDisc& disc, const catalogue::DiscNotes& notes,
                          std::string_view marker, const std::string& target,
                          const std::string& key, const std::string& text) {
    namespace files = platform::files;
    const std::string name = disc.name();
    std::string after = catalogue::noteTextAfter(
        notes.text, catalogue::planStoreNote(notes.text, marker, name, key, text));
    if (after.empty()) after = "\r\n";
    if (text.empty())
        for (std::size_t i = notes.files.size(); i-- > 0;) {
            if (notes.files[i] == target) continue;
            const std::string keyed = map.keyedAs(disc, notes.texts[i], marker, name);
            std::string dropped = keyed;
            for (;;) {
                const catalogue::NoteChange change =
                    catalogue::planStoreNote(dropped, marker, name, key, "");
                if (change.kind == catalogue::NoteChange::Nothing) break;
                dropped = catalogue::noteTextAfter(dropped, change);
            }
            if (dropped != keyed) files::WholeFileRewrite(root, notes.files[i], dropped);
        }
    if (root.existsExactly(target))
        files::WholeFileRewrite(root, target, after);
    else
        root.write(target, platform::text::toCp936(after), files::OnExisting::Refuse);
    for (const std::string& file : notes.files)
        if (file != target) root.remove(file);
    return after;
}

}  // namespace

std::optional<std::string> storeDiscNote(Form1& form, std::string_view disc,
                                         std::string_view extension, std::string_view marker,
                                         const std::string& key, const std::string& text) {
    std::string path = form.app().ProgramFolder + "\\" + std::string(catalogue::IndexFolderName) +
                       "\\" + std::string(disc) + std::string(extension);
    try {
        // The disc's own file; where it has none, a new one named as the
        // disc's records are (a file spelt alike may be another disc's).
        catalogue::DiscOwnFiles own(form.app().ProgramFolder);
        path = own.writePath(disc, extension);
        const platform::files::ConfinedRoot root =
            discpage::discFilesRoot(form.app().ProgramFolder);
        const catalogue::StoreDisc* stored = own.map().disc(disc);
        if (!stored)
            return catalogue::StoreNote(root, root.relativeOf(path), marker, disc, key, text);
        // One spelling for the disc's records: the key, and the records an
        // earlier release keyed under another spelling of the disc, take its
        // name; the records of every file of the kind the disc owns are read
        // together.
        const std::string name = stored->name();
        const std::size_t cut = key.find('\\');
        const std::string ownKey = own.map().find(key.substr(0, cut)).disc == stored
                                       ? name + key.substr(std::min(cut, key.size()))
                                       : key;
        const catalogue::DiscFileKind& kind = extension == catalogue::UsageFileExtension
                                                  ? catalogue::UsageFileKind
                                                  : catalogue::NoteFileKind;
        const std::string target = catalogue::discFileName(name, extension);
        own.refuseNotAFile(target);
        const catalogue::DiscNotes notes =
            catalogue::readDiscNotes(own, name, kind, name, catalogue::Unreadable::Raise);
        path = catalogue::indexFolderPath(form.app().ProgramFolder) + "\\" + target;
        if (!notes.oneFile(target))
            return storeGathered(root, own.map(), *stored, notes, marker, target, ownKey, text);
        // The re-keying and the note's change are written together, in one
        // rewrite of the text read once.
        const catalogue::StoreMap& map = own.map();
        const std::function<std::string(std::string_view)> rekeyed =
            [&map, stored, marker, &name](std::string_view before) {
                return map.keyedAs(*stored, before, marker, name);
            };
        return catalogue::StoreNote(root, target, marker, name, ownKey, text, rekeyed);
    } catch (const catalogue::DiscFileError& e) {
        // A file of the set that cannot be read, an entry that is no file.
        form.ui().msgBox(e.message(), platform::MsgButtons::OK, catalogue::TipTitle);
        return std::nullopt;
    } catch (const platform::Error& e) {
        form.ui().msgBox(platform::cannotSave(path, e.description()), platform::MsgButtons::OK,
                         catalogue::TipTitle);
        return std::nullopt;
    }
}

namespace {

// Whether the store can go on: every file of the disc's set of the kind it
// rewrites can be read, and the file it writes (spelt like the disc's name)
// is no folder, link or pipe. Else that is told before the dialog asks
// anything; what the store meets itself it tells as ever.
bool notesReadable(Form1& form, std::string_view disc, std::string_view extension) {
    catalogue::DiscOwnFiles own(form.app().ProgramFolder);
    std::optional<std::string> refused = catalogue::unreadableNotesRefusal(
        own, disc,
        extension == catalogue::UsageFileExtension ? &catalogue::UsageFileKind
                                                   : &catalogue::NoteFileKind);
    if (!refused) {
        try {
            const catalogue::StoreDisc* stored = own.map().find(disc).disc;
            own.refuseNotAFile(
                catalogue::discFileName(stored ? stored->name() : std::string(disc), extension));
        } catch (const catalogue::DiscFileError& e) {
            refused = e.message();
        } catch (const platform::Error&) {
        }
    }
    if (refused) form.ui().msgBox(*refused, platform::MsgButtons::OK, catalogue::TipTitle);
    return !refused;
}

// The remark (usage false) or usage note of the file list's selected row.
void editFileListNote(Form1& form, bool usage) {
    NoteCommandEnd end(form);
    const platform::ListItem* row = form.ListView1.selectedItem();
    const platform::Node* folder = form.TreeView1.selectedItem();
    if (!row || !folder || row->smallIcon() == images::SoftwareCategory) return;
    const std::uint64_t serial = row->serial();
    const std::string key = catalogue::noteKey(
        discpage::noteKeyFolder(form.OpenedDisk, folder->fullPath()), row->text(), row->subItem(1));

    if (!notesReadable(form, form.OpenedDisk,
                       usage ? catalogue::UsageFileExtension : catalogue::NoteFileExtension))
        return;
    form.IsExample = usage;
    form.Is_addnotes111 = false;
    const std::optional<std::string> text = askNote(form);
    if (!text) return;

    const std::string disc = form.OpenedDisk;
    if (!storeDiscNote(form, disc,
                       usage ? catalogue::UsageFileExtension : catalogue::NoteFileExtension,
                       usage ? catalogue::UsageMarker : catalogue::NoteMarker, key, *text))
        return;
    if (platform::ListItem* shown = form.ListView1.findSerial(serial))
        shown->setSubItem(usage ? 4 : 3, *text);
}

}  // namespace

void Form1::addnotes_Click() { editFileListNote(*this, false); }

void Form1::addexample_Click() { editFileListNote(*this, true); }

void Form1::addnotes111_Click() {
    NoteCommandEnd end(*this);
    const platform::ListItem* row = ListView2.selectedItem();
    if (!row) return;
    // Only a row of a search of remarks: a usage-note row, a file row or a
    // disc-remark row is not edited here.
    if (search::resultLayout(ListView2) != search::ResultLayout::Note ||
        ListView2.columnCount() < 3 || ListView2.column(3).text() != RemarkHeading)
        return;
    // The note key the row was listed with, a name's own "($)" kept; a row
    // without one (a line the tick-all commands listed under these headers)
    // names no file or folder and has no record to edit.
    const std::string path = search::resultRowKey(search::ResultLayout::Note, *row);
    if (path.empty()) return;
    const std::uint64_t serial = row->serial();
    const std::string disc = row->text();
    const std::string key = disc + "\\" + path;

    if (!notesReadable(*this, disc, catalogue::NoteFileExtension)) return;
    IsExample = false;
    Is_addnotes111 = true;
    const std::optional<std::string> text = askNote(*this);
    if (!text) return;

    const std::optional<std::string> after =
        storeDiscNote(*this, disc, catalogue::NoteFileExtension, catalogue::NoteMarker, key, *text);
    if (!after) return;
    // The only record removed: no note file is left for the disc.
    if (text->empty() && *after == "\r\n") {
        platform::SkipOnError skip;
        skip.step([&] {
            const std::optional<std::string> own = catalogue::DiscOwnFiles(app().ProgramFolder)
                                                       .path(disc, catalogue::NoteFileExtension);
            if (!own) return;
            const platform::files::ConfinedRoot root = discpage::discFilesRoot(app().ProgramFolder);
            root.remove(root.relativeOf(*own));
        });
    }
    if (platform::ListItem* shown = ListView2.findSerial(serial)) shown->setSubItem(2, *text);
}
