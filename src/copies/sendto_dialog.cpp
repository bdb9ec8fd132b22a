/*
 * Lays out the folder chooser, starts both lists on Form1::ChosenFolder or HomeFolder, and wires
 * the handlers. OK writes the chosen folder back into Form1: into SearchPath, or into the
 * SendToCustom caption and the settings store, depending on fromMaker at the moment of the click.
 * Both buttons then unload the form.
 */
#include "copies/sendto_dialog.h"

#include "mainwindow/form1.h"
#include "platform/controls/design_table.h"
#include "platform/error.h"
#include "platform/system/settings_store.h"
#include "platform/ui/ui.h"

sendto::sendto(Form1& main) : Form(main.services(), "sendto"), main_(main) {
    setCaption("选择文件夹");
    // Wide and high enough for a folder list whose names can be read.
    setInnerSize(5400, 6375);
    setFixedBorder(true);

    platform::applyDesign({
        {Drive1, "", 120, 120, 5160, 300},
        {Dir1, "", 120, 480, 5160, 5280},
        {OKButton, "确定", 2880, 5880, 1200, 375},
        {CancelButton, "取消", 4200, 5880, 1080, 375},
    });
    OKButton.setDefault(true);
    CancelButton.setCancel(true);
    startAt(main_.ChosenFolder.empty() ? std::string(HomeFolder) : main_.ChosenFolder);

    // The handlers are attached after startAt has set both lists, so its setDrive runs no
    // Drive1_Change.
    Drive1.Change = [this] { Drive1_Change(); };
    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
}

void sendto::Drive1_Change() {
    platform::SkipOnError onError;
    // When the step raises, step gives false: the folder list stays where it was and a message
    // tells that the drive holds no disc.
    if (!onError.step([this] { Dir1.setPath(Drive1.drive()); }))
        ui().msgBox("你选择的光驱或软驱里没有盘", platform::MsgButtons::OK, "提示");
}

void sendto::startAt(const std::string& folder) {
    // A folder gone meanwhile, or on a drive without its disc: the home folder.
    platform::SkipOnError onError;
    // The given folder is tried first, then HomeFolder; the first that opens returns, and if both
    // fail the lists stay as they were.
    for (const std::string& place : {folder, std::string(HomeFolder)}) {
        if (onError.step([&] {
                Dir1.setPath(place);
                // The drive is taken from where the folder list actually landed, not from the
                // requested path.
                Drive1.setDrive(Dir1.path().substr(0, 2));
            }))
            return;
    }
}

void sendto::OKButton_Click() {
    const std::string folder = Dir1.path();
    // Written for both callers, so the next showing starts on this folder.
    main_.ChosenFolder = folder;
    if (main_.fromMaker) {
        main_.SearchPath = folder;
    } else {
        main_.SendToCustom.setCaption(folder);
        main_.app().settings.save(copies::SendToSettingApp, copies::SendToSettingSection,
                                  copies::SendToSettingKey, folder);
    }
    unload();
}

void sendto::CancelButton_Click() { unload(); }
