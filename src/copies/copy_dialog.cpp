/*
 * Dialog for choosing the folder that receives mirror copies. The constructor lays out the four
 * controls and wires the buttons. Form_Load, in copytag mode only, fills the field from the kept
 * base and Form1::OpenedDisk. OKButton_Click turns the typed text into Windows form, keeps a
 * changed parent as the new base and hands the folder back in Form1::MyValue. basePath_ carries
 * the base from load to OK.
 */
#include "copies/copy_dialog.h"

#include "catalogue/scan_command.h"
#include "copies/copy_failures.h"
#include "copies/send_to.h"
#include "mainwindow/form1.h"
#include "mainwindow/module1.h"
#include "platform/controls/design_table.h"
#include "platform/error.h"
#include "platform/files/drive_table.h"
#include "platform/files/paths.h"
#include "platform/system/ini_file.h"
#include "platform/ui/ui.h"

namespace {

constexpr std::string_view CopyMode = "copytag";

// A folder typed as a native path ("/home/me/copies") in its Windows form
// when a drive holds it; any other text as typed.
std::string windowsFormOf(const std::string& typed) {
    // Only text beginning with '/' is taken as a native path; when no drive holds it, the
    // conversion raises and the text stays as typed.
    if (typed.empty() || typed.front() != '/') return typed;
    try {
        return platform::files::toWindows(typed);
    } catch (const platform::Error&) {
        return typed;
    }
}

}  // namespace

copy::copy(Form1& main) : Form(main.services(), "copy"), main_(main) {
    setCaption("copy");
    setInnerSize(6015, 1215);
    setFixedBorder(true);

    platform::applyDesign({
        {Label1, "", 120, 120, 4455, 255},
        {Text1, "", 120, 480, 4455, 315},
        {OKButton, "确定", 4680, 120, 1215, 375},
        {CancelButton, "取消", 4680, 600, 1215, 375},
    });
    OKButton.setDefault(true);
    CancelButton.setCancel(true);

    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
}

void copy::Form_Load() {
    // In any other mode basePath_ stays empty and the field unfilled.
    if (main_.DialogFromWhere != CopyMode) return;
    setCaption("把打勾的文件拷贝到硬盘里！");
    Label1.setCaption("请输入要建立的文件夹的名字：");
    basePath_ = main_.module1().GetRegValue(SettingsKey, copies::MirrorBaseValue);
    // The values "error" and "Error" count as no kept base, the same as an empty value.
    if (basePath_ == "error" || basePath_ == "Error" || basePath_.empty() ||
        !copies::driveMapped(basePath_)) {
        basePath_ = std::string(copies::driveDIsFolderDrive(platform::files::DriveTable::current())
                                    ? copies::DefaultMirrorBaseD
                                    : copies::DefaultMirrorBaseC);
    }
    Text1.setText(basePath_ + main_.OpenedDisk);
}

void copy::OKButton_Click() {
    if (main_.DialogFromWhere == CopyMode) {
        const std::string target = windowsFormOf(Text1.text());
        const std::size_t slash = target.rfind('\\');
        // The parent keeps its trailing backslash to match the base's form. Example:
        // "d:\copies\disc1" gives "d:\copies\". Text without a backslash gives an empty parent.
        const std::string parent =
            slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        // A plain text comparison, so a change of letter case alone counts as a new base.
        if (parent != basePath_) {
            // The key and the value in one write of the store; a failure is
            // told, the old base stays and the folder is handed back.
            try {
                main_.module1().saveRegValue(SettingsKey, copies::MirrorBaseValue, parent);
            } catch (const platform::system::StoreWriteError& e) {
                ui().msgBox(platform::cannotSave(windowsFormOf(e.file()), e.reason()),
                            platform::MsgButtons::OK, catalogue::TipTitle);
            }
        }
        // Handed back even when saving the base failed.
        main_.MyValue = target;
    }
    unload();
}

void copy::CancelButton_Click() { unload(); }
