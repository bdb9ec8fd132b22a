// Remarks and names from the preview: the remark of the file list's selected
// file taken from the file itself (a page's title, a text's opening) or from
// the text selected in the preview browser, and a previewed file of a
// catalogued hard-disk folder renamed after the selected text.
//
// A remark taken from the file or its selection keeps no line break
// (note_file.h: withoutLineBreaks) and is stored as the notes commands store
// it (form1_note_store.h). A file takes its new name first, never replacing
// another file, under a record of pending work (file_rename_plan.h); only
// then is its own line of the index changed. When that fails, the record
// stays and the next event or start gives the line the new name: a rename
// that took effect is never taken back.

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
#include "mainwindow/form1.h"
#include "mainwindow/images.h"
#include "platform/error.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
#include "platform/system/clipboard.h"
#include "platform/text/document_text.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "preview/file_rename_plan.h"
#include "preview/preview_text.h"
#include "recovery/pending_runner.h"

namespace {

namespace text = platform::text;

constexpr std::string_view NoFileOrDisc = "文件不存在或没有光盘在光驱里!";
// The refusals of the remark from the selection.
constexpr std::string_view OpenPreviewFirst = "请先在光盘页打开预览窗口！";
constexpr std::string_view PreviewFromListFirst = "请先在文件列表中点击要预览的文件！";
constexpr std::string_view ChooseFile = "请选择要预览的文件！";
constexpr std::string_view OnlyPagesAndTexts = "预览网页和文本文件时才可以用上此功能！";
constexpr std::string_view SelectTextFirst = "请先在预览窗口中选中文字！";
// The refusals of the renaming.
constexpr std::string_view RenameNeedsPane =
    "请点击光盘标签，打开预览窗口，选中要作为文件名的文字。";
constexpr std::string_view OnlyHardDiscFiles = "只能修改硬盘文件名！请选择扫描硬盘得来得目录文件。";
constexpr std::string_view OnlyFromFileList = "必须是点击左边的文件列表预览的文件才可以改名！";
constexpr std::string_view NotAFolder = "请不要选择文件夹，只修改文件名！";
constexpr std::string_view RenameOnlyPagesAndTexts = "必须是预览网页和文本文件时才可以用上次功能！";

void tell(Form1& form, std::string_view message) {
    form.ui().msgBox(message, platform::MsgButtons::OK, catalogue::TipTitle);
}

bool previewPressed(const Form1& form) { return form.Toolbar1.button("preview").value() == 1; }

// The first bytes of a file (at most RemarkReadLimit) as text, read in the
// file's own character set (document_text.h); "" when it is missing or not a
// plain file.
std::string openingOfFile(const std::string& windowsPath) {
    try {
        return text::decodeDocument(platform::files::readRegularFile(
            platform::files::resolveExisting(windowsPath).native, preview::RemarkReadLimit));
    } catch (const platform::Error&) {
        return {};
    }
}

// Puts remark into the selected row's remark cell and the disc's note file.
void storeRemark(Form1& form, const std::string& key, const std::string& remark) {
    platform::ListItem* row = form.ListView1.selectedItem();
    const std::uint64_t serial = row ? row->serial() : 0;
    form.fileNotes = remark;
    const recovery::Ran ran =
        storeDiscNote(form, form.OpenedDisk, catalogue::NoteFileKind, key,
                      [remark](Form1&) { return std::optional<std::string>(remark); });
    form.fileNotes.clear();
    const catalogue::NoteStored* stored = storedNote(ran);
    if (!stored) return;
    if (platform::ListItem* shown = form.ListView1.findSerial(serial))
        shown->setSubItem(3, stored->text);
}

// The browser's selection, as the clipboard holds it after the browser's copy.
std::string copiedSelection(Form1& form) {
    form.app().clipboard.clear();
    form.WebBrowser1.execWB(platform::BrowserCopy, 0);
    return form.app().clipboard.text();
}

}  // namespace

void Form1::addnotesauto_Click() {
    const platform::ListItem* row = ListView1.selectedItem();
    const platform::Node* folder = TreeView1.selectedItem();
    if (!row || !folder || row->smallIcon() == images::Folder ||
        row->smallIcon() == images::SoftwareCategory)
        return;
    const preview::RemarkSource source = preview::remarkSourceOf(row->subItem(1));
    if (source == preview::RemarkSource::None) return;
    const std::string key = catalogue::noteKey(
        discpage::noteKeyFolder(OpenedDisk, folder->fullPath()), row->text(), row->subItem(1));
    std::string content;
    const std::optional<catalogue::ListedFilePlace> listed = catalogue::listedFilePlace(
        app().ProgramFolder, OpenedDisk, OpenedDiskLabel1, CdDrive, *folder,
        discpage::rowFileName(row->text(), row->subItem(1), row->key(), false));
    if (listed && discpage::existsInside(listed->place))
        content = openingOfFile(listed->place.path);

    std::string remark;
    if (source == preview::RemarkSource::Title) {
        if (content.empty()) {
            tell(*this, NoFileOrDisc);
            return;
        }
        // A title written over several lines is stored on one.
        remark = catalogue::withoutLineBreaks(preview::pageTitle(content));
    } else {
        const std::optional<std::string> opening = preview::textOpening(content);
        if (!opening) {
            tell(*this, NoFileOrDisc);
            return;
        }
        remark = *opening;
    }
    // No title, an empty one or a text of spaces: the remark stays as it was.
    if (remark.empty()) return;
    storeRemark(*this, key, remark);
}

void Form1::addselecttoremark_Click() {
    if (!TreeView1.visible() || !previewPressed(*this)) {
        tell(*this, OpenPreviewFirst);
        return;
    }
    if (ListView2.visible() && ListView1.count() == 0) {
        tell(*this, PreviewFromListFirst);
        return;
    }
    const platform::ListItem* row = ListView1.selectedItem();
    const platform::Node* folder = TreeView1.selectedItem();
    if (!row || !folder || folder->image() == images::Disc ||
        row->smallIcon() == images::SoftwareCategory) {
        tell(*this, ChooseFile);
        return;
    }
    if (!WebBrowser1.visible()) {
        tell(*this, OnlyPagesAndTexts);
        return;
    }
    const std::string key = catalogue::noteKey(
        discpage::noteKeyFolder(OpenedDisk, folder->fullPath()), row->text(), row->subItem(1));
    const std::string remark = preview::remarkOfSelection(copiedSelection(*this));
    if (remark.empty()) {
        tell(*this, SelectTextFirst);
        return;
    }
    storeRemark(*this, key, remark);
}

void Form1::AlterFilename_Click() {
    if (!TreeView1.visible() || !previewPressed(*this)) {
        tell(*this, RenameNeedsPane);
        return;
    }
    if (!catalogue::isHardDisc(OpenedDisk)) {
        tell(*this, OnlyHardDiscFiles);
        return;
    }
    if (ListView2.visible() && ListView1.count() == 0) {
        tell(*this, OnlyFromFileList);
        return;
    }
    const platform::ListItem* row = ListView1.selectedItem();
    const platform::Node* folder = TreeView1.selectedItem();
    if (!row || !folder) {
        tell(*this, ChooseFile);
        return;
    }
    if (row->smallIcon() == images::Folder) {
        tell(*this, NotAFolder);
        return;
    }
    if (folder->image() == images::Disc) {
        tell(*this, ChooseFile);
        return;
    }
    if (!WebBrowser1.visible()) {
        tell(*this, RenameOnlyPagesAndTexts);
        return;
    }
    // The file shown; its new name comes from the selection, copied once
    // the command may go on.
    const std::string oldPath = WebBrowser1.locationPath();
    const auto ask = [this, oldPath]() -> std::optional<recovery::PendingPlan> {
        const std::string selection = copiedSelection(*this);
        catalogue::OwnIndex index(app().ProgramFolder, OpenedDisk);
        std::optional<std::string> indexText;
        try {
            indexText = index.text();
        } catch (const platform::Error&) {
        }
        recovery::Planned<preview::FileRenamePlan> planned = preview::FileRenamePlan::make(
            app().ProgramFolder, index.path(), indexText, oldPath, selection);
        if (!planned.plan) {
            tell(*this, planned.refusal);
            return std::nullopt;
        }
        return std::move(*planned.plan).runnable();
    };
    const recovery::Ran ran = runMultiFileCommand(ask);
    const std::string* newName = ran.valueAs<std::string>();
    if (ran != recovery::RunResult::Done || !newName) return;
    // The row of the renamed file (normally the selected one), by the file's
    // own name as the row's key spells it.
    const std::string oldName(oldPath.substr(oldPath.find_last_of('\\') + 1));
    for (const auto& item : ListView1.items()) {
        if (item->smallIcon() == images::Folder) continue;
        if (discpage::rowFile(item->text(), item->subItem(1), item->key()).name == oldName) {
            item->setText(*newName);
            break;
        }
    }
}

void Form1::wirePreviewTextEvents() {
    addnotesauto.Click = [this] { addnotesauto_Click(); };
    addselecttoremark.Click = [this] { addselecttoremark_Click(); };
    AlterFilename.Click = [this] { AlterFilename_Click(); };
    StatusBar1.DblClick = [this] { AlterFilename_Click(); };
}
