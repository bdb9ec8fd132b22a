// The send-to commands of the file list's pop-up menu (send_to.h): the
// selected row, a file or a folder, is copied from where it lies now into a
// folder on the hard disk, and recorded nowhere. The item's path is built
// from the names of the disc tree: on a CD the names below the scan root
// node, on the disc in the CD drive; for a catalogued hard-disk folder the
// names below the disc node, under the folder's parent. Those names come from
// an index file, so a path holding a name "." or "..", or one that leads
// outside the CD drive or the catalogued folder, is refused as a failed copy.
// The item is read beneath the CD drive's root or the catalogued folder and
// written beneath the target (confined.h): an item or a name in a folder that
// leads out through a link is refused and named (the rest of a folder is
// copied). A name the target holds already, a folder sent into itself or
// below itself, and a row whose file several files spell alike but for
// letter case, are told as they are, never with the causes of the error box.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/disc_files.h"
#include "catalogue/scan_command.h"
#include "copies/mirror_files.h"
#include "copies/send_to.h"
#include "copies/sendto_dialog.h"
#include "discpage/disc_file_path.h"
#include "discpage/file_listing.h"
#include "mainwindow/form1.h"
#include "platform/controls/busy_pointer.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/drive_table.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace {

namespace files = platform::files;

// The three targets of the menu.
enum class Target { MyDocuments, DriveD, OwnFolder };

// Why the target folder cannot take a copy now; "" when it can. The
// documents folder is made when missing; D: must be a folder drive.
std::string targetRefusal(Target kind, const std::string& target) {
    if (kind == Target::DriveD && !copies::driveDIsFolderDrive(files::DriveTable::current()))
        return copies::unmappedDriveMessage(target);
    return copies::readySendTarget(target, kind == Target::MyDocuments);
}

// Copies the selected row's item into the target folder (ending in "\"). A
// target that cannot take it is told before anything is read; any failure
// of the copy shows the error box.
void sendSelectedRow(Form1& form, Target kind, const std::string& target) {
    const platform::Node* node = form.TreeView1.selectedItem();
    const platform::ListItem* row = form.ListView1.selectedItem();
    if (!node || !row || row->smallIcon() == images::SoftwareCategory) return;
    if (const std::string refused = targetRefusal(kind, target); !refused.empty()) {
        form.ui().msgBox(refused, platform::MsgButtons::OK, catalogue::TipTitle);
        return;
    }
    const bool folder = row->smallIcon() == images::Folder;
    // Where the item lies now; a place that breaks the path rules is not sent.
    std::optional<catalogue::DiscFilePlace> source;
    if (const std::optional<catalogue::ListedFilePlace> listed = catalogue::listedFilePlace(
            form.app().ProgramFolder, form.OpenedDisk, form.OpenedDiskLabel1, form.CdDrive, *node,
            discpage::rowFileName(row->text(), row->subItem(1), row->key(), folder));
        listed && listed->place.plain)
        source = listed->place;

    platform::SkipOnError onError;
    std::vector<std::string> refused;
    // What stands at the item's name in the target when the copy found it
    // taken: its path, and whether it is a folder.
    std::optional<std::pair<std::string, bool>> taken;
    platform::BusyPointer busy(form);
    const bool copied = source && onError.step([&] {
        // Read beneath the CD drive's root or the catalogued folder, written
        // beneath the target under the item's own name.
        const files::ConfinedRoot sourceRoot = files::ConfinedRoot::open(source->root);
        const std::string relative = sourceRoot.relativeOf(source->path);
        const std::size_t slash = relative.rfind('\\');
        const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
        if (name.empty()) platform::raise(platform::err::PathNotFound);
        const files::ConfinedRoot targetRoot =
            files::ConfinedRoot::open(copies::trimTargetFolder(target));
        try {
            if (folder)
                targetRoot.copyFolderInto(
                    name, sourceRoot, relative, files::OnExisting::Refuse,
                    [&](const std::string& path) {
                        refused.push_back(std::string(files::OutsideRefusalText) + path);
                    });
            else
                targetRoot.copyInto(name, sourceRoot, relative, files::OnExisting::Refuse);
        } catch (const platform::Error& e) {
            // The name taken: 58, or 70 for a file where a folder stands.
            if (e.number() == platform::err::FileExists ||
                e.number() == platform::err::PermissionDenied) {
                platform::SkipOnError look;
                look.step([&] {
                    if (const auto there = targetRoot.statusExactly(name, files::Follow::No))
                        taken.emplace(targetRoot.windowsOf(name), there->isFolder);
                });
            }
            throw;
        }
    });
    busy.end();
    // A path that leads out of its folder, or a name that several files
    // spell alike, is named as the files layer tells it; the rest of a
    // folder is copied without it.
    const platform::Error failure = onError.error();
    if (!copied && (files::isOutsideRefusal(failure) || files::isAmbiguousNameRefusal(failure)))
        refused.push_back(onError.description());
    if (!copied && files::isIntoItselfRefusal(failure)) {
        form.ui().msgBox(copies::intoItselfMessage(source->path, copies::trimTargetFolder(target)),
                         platform::MsgButtons::OK, copies::SendErrorTitle);
    } else if (!copied && refused.empty() && taken) {
        form.ui().msgBox(copies::alreadyThereMessage(taken->first, taken->second),
                         platform::MsgButtons::OK, copies::SendErrorTitle);
    } else if (!refused.empty()) {
        std::string message;
        for (const std::string& r : refused) message += (message.empty() ? "" : "\r\n") + r;
        form.ui().msgBox(message, platform::MsgButtons::OK, copies::SendErrorTitle);
    } else if (!copied)
        form.ui().msgBox(copies::sendErrorText(folder), platform::MsgButtons::OK,
                         copies::SendErrorTitle);
}

}  // namespace

void Form1::SendToMyDocument_Click() {
    sendSelectedRow(*this, Target::MyDocuments, std::string(copies::MyDocumentsTarget));
}

void Form1::SendToDpan_Click() {
    sendSelectedRow(*this, Target::DriveD, std::string(copies::DriveDTarget));
}

void Form1::SendToCustom_Click() {
    if (SendToCustom.caption() == copies::NoOwnFolder) {
        ui().msgBox(copies::DefineOwnFolderFirst, platform::MsgButtons::OK, catalogue::TipTitle);
        return;
    }
    sendSelectedRow(*this, Target::OwnFolder, copies::ownFolderTarget(SendToCustom.caption()));
}

void Form1::SendToDefine_Click() {
    // The chooser runs in send-to mode: fromMaker is false outside the scan
    // dialog's own use of it.
    sendto chooser(*this);
    chooser.showModal();
}
