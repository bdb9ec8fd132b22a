// Saving the software record form: a new record is written to its file and
// filed in class.ini and the tree; an edited record is written to the file it
// was read from and moved when its category was changed.
//
// The procedure asks and checks, chooses the record's file and where its
// node goes, and builds the plan (record_saving_plan.h) that writes the
// record's file and, when it files the record, class.ini. A new record's
// node is added before the files change, and taken away again when the
// save does not go through; a failure keeps the form and its state. The
// tree's part of the save is the procedure's own: its questions choose it,
// and it is carried out once the run has ended, however it ended (also when
// the record of the filing could not be begun and the change never ran).
#include <optional>
#include <string>
#include <utility>

#include "mainwindow/form1.h"
#include "mainwindow/images.h"
#include "platform/error.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"
#include "software/class_file.h"
#include "software/record_file.h"
#include "software/record_saving_plan.h"
#include "software/software_texts.h"

namespace {

using platform::MsgButtons;
using software::TipTitle;

// The tree's part of a save that files the record, chosen with its questions
// and carried out once its run has ended: the record node's name and key,
// the category view's node it goes under, whether the save added it (taken
// away again when the save does not go through) and whether it moves there
// when the save goes through.
struct SavedNode {
    std::string name;
    std::string key;
    std::string parentKey;
    bool categoryView = false;
    bool added = false;
    bool moves = false;
};

// Shows a check's message; false, so that the save stops.
bool refused(Form1& form, std::string_view message) {
    form.ui().msgBox(message, MsgButtons::OK, TipTitle);
    return false;
}

// 2. The question and the checks of the form: true when the save goes on.
bool saveConfirmed(Form1& form, bool edited) {
    const std::string question = !edited ? "你要保存新建软件" + form.SoftName + "?"
                                 : form.SoftName.empty()
                                     ? "你要保存软件" + form.ExistSoftName + "的修改?"
                                     : "你要保存软件" + form.ExistSoftName + "?";
    if (form.ui().msgBox(question, MsgButtons::YesNo, software::QuestionTitle) != platform::MsgYes)
        return false;
    if (form.SoftNameT.text().empty()) return refused(form, "软件名文本框不能为空！");
    const std::string& category = form.SoftCategoryT.text();
    if (category.empty() || category == software::CategoryHint)
        return refused(
            form, "必须要选择软件所属的分类！请点击[软件管理/软件按分类排列]菜单，然后选择分类");
    if (!software::isPlainRecordName(edited ? form.ExistSoftName : form.SoftName))
        return refused(form, software::NameCharsRefusal);
    return true;
}

// The name of the file the record goes to; nothing when the user keeps
// another record's file. An edited record goes back into the file it was
// read from. Its name line may name another record's file (a record renamed
// in the tree, then a new record of the old name): that file is replaced
// only when the user says so.
std::optional<std::string> savedFileName(Form1& form, bool edited) {
    if (!edited) return form.SoftName;
    const std::string& named = form.ExistSoftName;
    std::string name = form.ExistSoftFile;
    if (name.empty() || !software::isPlainRecordName(name)) name = named;
    if (software::foldRecordName(name) == software::foldRecordName(named) ||
        software::probeRecordFile(form.app().ProgramFolder, named) != 0)
        return name;
    if (form.ui().msgBox("已经有一个名为“" + named + "”的软件说明，要替换它吗？", MsgButtons::YesNo,
                         software::QuestionTitle) != platform::MsgYes)
        return std::nullopt;
    return named;
}

// Adds the record's node where the save puts it; false when the tree has not
// taken it.
bool addSavedNode(Form1& form, const SavedNode& node) {
    if (form.TreeView3.find(node.key)) return false;
    platform::SkipOnError onError;
    return onError.step([&form, &node] {
        if (!node.categoryView)
            form.TreeView3.add(node.key, node.name, images::SoftwareRecord);
        else
            form.TreeView3.addChild(node.parentKey, node.key, node.name, images::SoftwareRecord);
    });
}

// The plan of a record filed in class.ini (a refusal told; a node the save
// added stays until the view is reloaded); node: the tree's part of the save,
// kept for the end of the run.
std::optional<recovery::PendingPlan> filingPlan(Form1& form, software::SavedRecord record,
                                                bool moved, const SavedNode& node,
                                                SavedNode& kept) {
    const std::optional<std::string> text = form.softwareClassText();
    if (!text) return std::nullopt;
    recovery::Planned<software::RecordSavingPlan> planned = software::RecordSavingPlan::filed(
        form.app().ProgramFolder, *text, std::move(record), moved);
    if (!planned.plan) {
        form.ui().msgBox(planned.refusal, MsgButtons::OK, TipTitle);
        return std::nullopt;
    }
    kept = node;
    return std::move(*planned.plan).runnable();
}

// The save's questions and checks, and its plan; kept: the tree's part of a
// save that files the record.
std::optional<recovery::PendingPlan> askSaving(Form1& form, bool edited, SavedNode& kept) {
    if (!saveConfirmed(form, edited)) return std::nullopt;
    const std::optional<std::string> name = savedFileName(form, edited);
    if (!name) return std::nullopt;
    const std::string& folder = form.app().ProgramFolder;
    software::SavedRecord record{*name, {}};
    record.values = form.softwareFormTexts();
    // The tree shows the category view: a filed node goes under the selected
    // node (normally the category clicked to fill the category field).
    SavedNode node;
    node.name = *name;
    node.key = software::nodeKey(*name);
    node.categoryView = form.softlist.caption() != "软件按分类排列";
    if (const platform::Node* selected = form.TreeView3.selectedItem())
        node.parentKey = selected->key();
    if (!edited) {
        // 3. A new record whose file is not there yet is filed: its node,
        // then its file, then its line below its category in class.ini.
        // 6. A file of the name that appeared meanwhile is written over.
        if (software::probeRecordFile(folder, *name) != platform::err::FileNotFound)
            return software::RecordSavingPlan::inPlace(folder, std::move(record)).runnable();
        node.added = addSavedNode(form, node);
        return filingPlan(form, std::move(record), false, node, kept);
    }
    // 5. An edited record in its own category: its file alone.
    if (form.PreSoftCategoryT == record.values[software::CategoryField])
        return software::RecordSavingPlan::inPlace(folder, std::move(record)).runnable();
    // An edited record moved to another category: its file and its line. The
    // node moves in the category view only, and only under another selected
    // node.
    node.moves = node.categoryView && !node.parentKey.empty() && node.parentKey != node.key;
    return filingPlan(form, std::move(record), true, node, kept);
}

}  // namespace

void Form1::SaveSoft_Click() {
    // An edited record is saved under its own name only, also while a new
    // name is pending.
    const bool edited = !ExistSoftName.empty();

    // 1. Confirmation by the form's state.
    if (!edited && SoftName.empty()) {
        ui().msgBox("没有软件名,请点击[软件管理/新建软件说明]菜单,先填写软件名字!", MsgButtons::OK,
                    TipTitle);
        return;
    }
    // A save in place leaves the node as it is.
    SavedNode node;
    const recovery::RunResult saved =
        runMultiFileCommand([this, edited, &node] { return askSaving(*this, edited, node); });
    // Not saved (also when the record's file could not be put back: its
    // filing waits for the next event or start): the form stays, and the
    // node the save added goes.
    if (saved != recovery::RunResult::Done) {
        if (node.added && TreeView3.find(node.key)) TreeView3.remove(node.key);
        return;
    }
    if (node.moves) {
        if (TreeView3.find(node.key)) TreeView3.remove(node.key);
        addSavedNode(*this, node);
    }

    // 7. The form is empty again.
    SoftName.clear();
    ExistSoftName.clear();
    ExistSoftFile.clear();
    setSoftwareFormTexts({});
}
