// Copying the ticked files of the opened disc to a folder on the hard disk
// (把打标记的文件拷贝到硬盘形成映象文件): the procedure asks for the disc and
// the target, reads the index and shows the run; the run itself is the plan
// of copies/mirror_run_plan.h.
//
// The user confirms the disc's name and types the target in the copy dialog;
// a target the plan refuses, an index that cannot be read, a CD drive
// without a disc or a target that cannot be made is told before anything
// changes, and a target that exists is asked about. While the run goes the
// window shows the hourglass, the number of files copied in its caption and
// the boxes of the run; at its end the status text, the copied size and,
// once the index records the disc's copies, the mirror colour of its node in
// both trees (found by the store map).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/disc_files.h"
#include "catalogue/disc_trees.h"
#include "catalogue/scan_command.h"
#include "copies/copy_dialog.h"
#include "copies/form1_mirror_row.h"
#include "copies/mirror_files.h"
#include "copies/mirror_run_plan.h"
#include "mainwindow/form1.h"
#include "platform/error.h"
#include "platform/system/settings_store.h"
#include "platform/ui/ui.h"

namespace {

using catalogue::TipTitle;

constexpr std::string_view InfoTitle = "信息";
constexpr std::string_view ChooseDisc = "请点击光盘标签选择你要拷贝的光盘！";
constexpr std::string_view FolderExists = "已经有此文件夹！需要另选吗?";

// The window's side of a run.
class WindowView : public copies::MirrorRunView {
  public:
    explicit WindowView(Form1& form) : form_(form) {}

    void busy(bool on) override {
        form_.setMousePointer(on ? platform::PointerHourglass : platform::PointerDefault);
    }
    void tell(const std::string& message) override {
        form_.ui().msgBox(message, platform::MsgButtons::OK, TipTitle);
    }
    bool goOn(const std::string& question) override {
        return form_.ui().msgBox(question, platform::MsgButtons::YesNo, TipTitle) !=
               platform::MsgNo;
    }
    void counted(int count) override { form_.setCaption(std::to_string(count)); }
    void copiedSize(double total, const std::string& caption) override {
        form_.AllSize = total;
        form_.CopyAllSize.setCaption(caption);
    }
    void discMirrored(const std::string& disc) override {
        copies::colourDisc(form_, disc, form_.CopyFileColor);
    }
    void ended(const std::string& status) override {
        form_.setCaption("Zelbrin");
        form_.StatusBar1.panel(2).setText(status);
    }

  private:
    Form1& form_;
};

void tell(Form1& form, const std::string& message) {
    form.ui().msgBox(message, platform::MsgButtons::OK, TipTitle);
}

// The target the user types in the copy dialog; "" when cancelled.
std::string typedTarget(Form1& form) {
    form.MyValue.clear();
    form.DialogFromWhere = "copytag";
    {
        copy dialog(form);
        dialog.showModal();
    }
    form.DialogFromWhere.clear();
    return form.MyValue;
}

// The questions, the dialog and the checks of a run: its plan, or nothing
// when the command stops (told, or the user said so).
std::optional<recovery::PendingPlan> askCopyRun(Form1& form) {
    const std::string disc = form.OpenedDisk;
    if (form.ui().msgBox("要拷贝的光盘名是" + disc + "！是否正确？", platform::MsgButtons::YesNo,
                         InfoTitle) != platform::MsgYes)
        return std::nullopt;
    const std::string typed = typedTarget(form);
    if (typed.empty()) return std::nullopt;
    copies::MirrorRunChoice choice{disc,         {},          {}, copies::trimTargetFolder(typed),
                                   form.CdDrive, form.AllSize};
    if (const std::optional<std::string> refusal =
            copies::MirrorRunPlan::targetRefusal(choice.target)) {
        tell(form, *refusal);
        return std::nullopt;
    }
    // The index, before any folder is made: one that cannot be read stops
    // the command with nothing written.
    catalogue::OwnIndex index(form.app().ProgramFolder, disc);
    try {
        choice.indexText = index.text();
    } catch (const platform::Error& e) {
        tell(form, copies::unreadableIndexMessage(index.path(), e));
        return std::nullopt;
    }
    choice.indexPath = index.path();
    recovery::Planned<copies::MirrorRunPlan> planned =
        copies::MirrorRunPlan::make(form.app().ProgramFolder, std::move(choice),
                                    form.app().settings, std::make_shared<WindowView>(form));
    if (!planned.plan) {
        tell(form, planned.refusal);
        return std::nullopt;
    }
    if (planned.plan->targetExists() &&
        form.ui().msgBox(FolderExists, platform::MsgButtons::YesNo, InfoTitle) == platform::MsgYes)
        return std::nullopt;
    return std::move(*planned.plan).runnable();
}

}  // namespace

void Form1::copytag_Click() {
    if (OpenedDisk.empty()) {
        ui().msgBox(ChooseDisc, platform::MsgButtons::OK, InfoTitle);
        return;
    }
    runMultiFileCommand([this] { return askCopyRun(*this); });
}
