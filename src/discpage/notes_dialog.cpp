/*
 * A dialog for editing a remark or usage note of the row selected in the main window; it hands the
 * result back through main_.fileNotes. Form_Load picks the source: ListView1 when IsExample is set
 * or Is_addnotes111 is not, otherwise ListView2, whose column 1 holds a path and column 2 the
 * text. OK refuses any text that contains the note or usage marker, and otherwise stores the text
 * with CRLF line ends. Cancel stores Cancelled instead, and both buttons unload the form. The
 * label behaves like a link that is underlined on hover.
 */
#include "discpage/notes_dialog.h"

#include "catalogue/note_file.h"
#include "catalogue/scan_command.h"
#include "discpage/file_listing.h"
#include "mainwindow/form1.h"
#include "platform/controls/design_table.h"
#include "platform/controls/listview.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"

namespace {

constexpr std::string_view RemarkCaption = "添加备注";
constexpr std::string_view UsageCaption = "添加使用情况";

// A file-list row's name as the label shows it: a file with an extension
// as its index line spells it ("README.TXT", where the type column reads
// "txt"); otherwise the text, "." and the type column ("README.No扩展名").
std::string fileListName(const platform::ListItem& row) {
    // Column 1 of a file-list row is its type column.
    const std::string& type = row.subItem(1);
    // Folder and no-extension rows have no extension to restore, so the type itself is glued on
    // after a dot.
    if (type == discpage::FolderType || type == discpage::NoExtensionType)
        return row.text() + "." + type;
    // Any other row goes through rowFile with the row key, to get the name as its index line
    // spells it.
    return discpage::rowFile(row.text(), type, row.key()).name;
}

}  // namespace

notes::notes(Form1& main) : Form(main.services(), "notes"), main_(main) {
    setCaption(std::string(RemarkCaption));
    setInnerSize(6240, 3120);
    setFixedBorder(true);
    // Manual start: the window opens at the left and top set below, not centred.
    setStartPosition(platform::StartPosition::Manual);
    setLeft(2760);
    setTop(3750);

    // Text1 fills the top of the form, with the label and the three buttons in a row beneath it.
    platform::applyDesign({
        {Text1, "", 0, 0, 6255, 2535},
        {Label1, "", 240, 2760, 2895, 375},
        {OKButton, "确定", 3360, 2640, 855, 375},
        {CancelButton, "取消", 4320, 2640, 855, 375},
        {Command1, "删除", 5280, 2640, 855, 375},
    });
    // Enter starts a new line (no default button); Esc is 取消.
    CancelButton.setCancel(true);
    Text1.setMultiLine(true);
    Label1.setAutoSize(true);
    Label1.setForeColor(LinkColor);

    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Label1.Click = [this] { Label1_Click(); };
    Label1.MouseMove = [this](int, int, double, double) { Label1_MouseMove(); };
}

void notes::Form_Load() {
    std::string name;
    std::string text;
    // This is the same test Label1_Click uses, so the link is live only for ListView1 rows.
    if (main_.IsExample || !main_.Is_addnotes111) {
        setCaption(std::string(main_.IsExample ? UsageCaption : RemarkCaption));
        if (const platform::ListItem* row = main_.ListView1.selectedItem()) {
            name = fileListName(*row);
            // Column 4 holds the usage text and column 3 the remark.
            text = row->subItem(main_.IsExample ? 4 : 3);
        }
    } else {
        setCaption(std::string(RemarkCaption));
        if (const platform::ListItem* row = main_.ListView2.selectedItem()) {
            const std::string& path = row->subItem(1);
            // Only the last part of the path is shown: "D:\docs\a.txt" gives "a.txt", and a path
            // with no backslash is kept whole.
            const std::size_t last = path.rfind('\\');
            name = last == std::string::npos ? path : path.substr(last + 1);
            text = row->subItem(2);
        }
    }
    // With no selected row, the label and the text are both left empty.
    Label1.setCaption(std::move(name));
    Text1.setText(std::move(text));
    Label1.setForeColor(LinkColor);
    Label1.setFontUnderline(false);
}

// Each resize puts the focus back in the text box.
void notes::Form_Resize() { Text1.setFocus(); }

void notes::Label1_MouseMove() {
    Label1.setForeColor(HoverColor);
    Label1.setFontUnderline(true);
}

// The canvas reports only moves over its free area, so leaving the label for the form clears the
// hover look.
void notes::Form_MouseMove(int, int, double, double) {
    Label1.setForeColor(LinkColor);
    Label1.setFontUnderline(false);
}

void notes::Label1_Click() {
    if (main_.IsExample || !main_.Is_addnotes111) main_.OpenOpticDisk_Click();
}

// Clears the box only; OK is still needed to store the empty text.
void notes::Command1_Click() { Text1.setText(""); }

void notes::OKButton_Click() {
    const std::string& text = Text1.text();
    // Text with a marker is refused and the form stays open for editing.
    if (text.find(catalogue::NoteMarker) != std::string::npos ||
        text.find(catalogue::UsageMarker) != std::string::npos) {
        ui().msgBox(MarkerRefused, platform::MsgButtons::OK, catalogue::TipTitle);
        return;
    }
    main_.fileNotes = platform::text::withCrLf(text);
    unload();
}

void notes::CancelButton_Click() {
    // The Cancelled value lets the caller tell a cancel from an empty note stored by OK.
    main_.fileNotes = std::string(Cancelled);
    unload();
}
