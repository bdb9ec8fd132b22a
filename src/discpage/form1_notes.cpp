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
#include "catalogue/note_store_plan.h"
#include "catalogue/scan_command.h"
#include "discpage/disc_file_path.h"
#include "discpage/file_listing.h"
#include "discpage/form1_note_store.h"
#include "discpage/notes_dialog.h"
#include "mainwindow/form1.h"
#include "mainwindow/images.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"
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

// Whether the store can go on: every file of the disc's set of the kind it
// rewrites can be read, and the file it writes (spelt like the disc's name)
// is no folder, link or pipe. Else that is told before the dialog asks
// anything; what the store meets itself it tells as ever.
bool notesReadable(Form1& form, std::string_view disc, const catalogue::DiscFileKind& kind) {
    catalogue::DiscOwnFiles own(form.app().ProgramFolder);
    std::optional<std::string> refused = catalogue::unreadableNotesRefusal(own, disc, &kind);
    if (!refused) {
        try {
            const catalogue::StoreDisc* stored = own.map().find(disc).disc;
            own.refuseNotAFile(catalogue::discFileName(stored ? stored->name() : std::string(disc),
                                                       kind.extension));
        } catch (const catalogue::DiscFileError& e) {
            refused = e.message();
        } catch (const platform::Error&) {
        }
    }
    if (refused) form.ui().msgBox(*refused, platform::MsgButtons::OK, catalogue::TipTitle);
    return !refused;
}

}  // namespace

recovery::Ran storeDiscNote(Form1& form, std::string disc, const catalogue::DiscFileKind& kind,
                            std::string key,
                            std::function<std::optional<std::string>(Form1&)> typed) {
    return form.runMultiFileCommand(
        [&form, disc = std::move(disc), kind = &kind, key = std::move(key),
         typed = std::move(typed)]() -> std::optional<recovery::PendingPlan> {
            if (!notesReadable(form, disc, *kind)) return std::nullopt;
            std::optional<std::string> text = typed(form);
            if (!text) return std::nullopt;
            recovery::Planned<catalogue::NoteStorePlan> planned = catalogue::NoteStorePlan::make(
                form.app().ProgramFolder, disc, *kind, key, std::move(*text));
            if (!planned.plan) {
                form.ui().msgBox(planned.refusal, platform::MsgButtons::OK, catalogue::TipTitle);
                return std::nullopt;
            }
            return std::move(*planned.plan).runnable();
        });
}

const catalogue::NoteStored* storedNote(const recovery::Ran& ran) {
    return recovery::tookEffect(ran.result) ? ran.valueAs<catalogue::NoteStored>() : nullptr;
}

namespace {

// The remark (usage false) or usage note of the file list's selected row.
void editFileListNote(Form1& form, bool usage) {
    NoteCommandEnd end(form);
    const platform::ListItem* row = form.ListView1.selectedItem();
    const platform::Node* folder = form.TreeView1.selectedItem();
    if (!row || !folder || row->smallIcon() == images::SoftwareCategory) return;
    const std::uint64_t serial = row->serial();
    const std::string key = catalogue::noteKey(
        discpage::noteKeyFolder(form.OpenedDisk, folder->fullPath()), row->text(), row->subItem(1));

    // The dialog opens only once no record of unfinished work waits.
    const recovery::Ran ran = storeDiscNote(
        form, form.OpenedDisk, usage ? catalogue::UsageFileKind : catalogue::NoteFileKind, key,
        [usage](Form1& f) {
            f.IsExample = usage;
            f.Is_addnotes111 = false;
            return askNote(f);
        });
    const catalogue::NoteStored* stored = storedNote(ran);
    if (!stored) return;
    if (platform::ListItem* shown = form.ListView1.findSerial(serial))
        shown->setSubItem(usage ? 4 : 3, stored->text);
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

    const recovery::Ran ran =
        storeDiscNote(*this, disc, catalogue::NoteFileKind, key, [](Form1& f) {
            f.IsExample = false;
            f.Is_addnotes111 = true;
            return askNote(f);
        });
    const catalogue::NoteStored* stored = storedNote(ran);
    if (!stored) return;
    // The only record removed, and every step of the store done: no note
    // file is left for the disc.
    if (stored->text.empty() && stored->after == "\r\n" &&
        ran.result == recovery::RunResult::Done) {
        platform::SkipOnError skip;
        skip.step([&] {
            const std::optional<std::string> own = catalogue::DiscOwnFiles(app().ProgramFolder)
                                                       .path(disc, catalogue::NoteFileExtension);
            if (!own) return;
            const platform::files::ConfinedRoot root = discpage::discFilesRoot(app().ProgramFolder);
            root.remove(root.relativeOf(*own));
        });
    }
    if (platform::ListItem* shown = ListView2.findSerial(serial))
        shown->setSubItem(2, stored->text);
}
