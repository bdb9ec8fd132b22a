// Editing the software tree from its pop-up menu: a new category beside or
// below the selected one, a new name for the selected category or record
// (the label edited in place), and deleting a record or an empty category.
// Each command reads the category file, changes the tree node and writes the
// file back once; a record's file is renamed or deleted with it.
//
// A category's line is the one its node was made from (found by the node's
// full path); a record's lines are the whole lines "{#$}" + name. A new name
// is refused when a node of the tree bears it (letter case ignored), and a
// name that cannot be a category or record name is refused before anything
// changes.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/name_dialog.h"
#include "mainwindow/form1.h"
#include "mainwindow/images.h"
#include "platform/error.h"
#include "platform/files/confined.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"
#include "platform/ui/ui.h"
#include "recovery/pending_runner.h"
#include "software/class_file.h"
#include "software/class_file_edits.h"
#include "software/record_deleting_plan.h"
#include "software/record_file.h"
#include "software/record_renaming_plan.h"
#include "software/software_texts.h"

namespace {

namespace files = platform::files;

constexpr std::string_view Title = software::TipTitle;
constexpr std::string_view SelectCategoryMessage = "请选择目录节点!";
constexpr std::string_view CategoryExistsMessage = "你要新建的分类已经有了!";
constexpr std::string_view CategoryViewFirstMessage = "请先点击[软件按分类排列]菜单";
constexpr std::string_view FourthLevelMessage = "只能建立三级分类目录，不能建立第四级分类目录！";
constexpr std::string_view ErrorMessage = "有错误！";
constexpr std::string_view NameExistsMessage = software::NameExists;
constexpr std::string_view BadNameMessage = software::NameCharsRefusal;
constexpr std::string_view DeleteEmptyOnlyMessage =
    "只能删除空目录！如果确实想删除，请先删除子节点！";
// The caption of softlist while the alphabetical list is shown.
constexpr std::string_view AlphabeticalShown = "软件按分类排列";

bool isRecord(const platform::Node& node) { return node.image() == images::SoftwareRecord; }

// The level of a node: 1 top-level, 2 below a top-level node, else 3.
int levelOf(const platform::Node& node) {
    const platform::Node* parent = node.parent();
    if (!parent) return 1;
    return parent->parent() ? 3 : 2;
}

// True when a node of the tree bears the name, letter case ignored.
bool nameInTree(const platform::TreeView& tree, std::string_view name) {
    const std::string folded = software::foldRecordName(name);
    for (const auto& node : tree.nodes())
        if (software::foldRecordName(node->text()) == folded) return true;
    return false;
}

// A category name the file and the category paths can hold: not empty, no
// "\" (the path separator), no control character (a line break).
bool isUsableCategoryName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return platform::text::isValidUtf8(name);
}

// Empties the name dialog's hand-over when the command ends, however it ends.
struct SoftNameHandOff {
    Form1& form;
    ~SoftNameHandOff() {
        form.Txtcontent_Name.clear();
        form.OkName = false;
    }
};

// Asks the name dialog for a category's name in a mode, showing the selected
// node's name; the name typed when OK closed it.
std::optional<std::string> askCategoryName(Form1& form, std::string_view modeWord,
                                           const std::string& selected) {
    form.Txt1 = selected;
    form.Txtcontent_Name = std::string(modeWord);
    form.OkName = false;
    {
        Dialog1 dialog(form);
        dialog.showModal();
    }
    if (!form.OkName) return std::nullopt;
    return form.Txtcontent_Name;
}

// Refuses a new category name that is unusable or taken; true when it may
// be added. An empty name is dropped without a word.
bool newCategoryAccepted(Form1& form, const std::string& name) {
    if (name.empty()) return false;
    if (!isUsableCategoryName(name)) {
        form.ui().msgBox(BadNameMessage, platform::MsgButtons::OK, Title);
        return false;
    }
    if (nameInTree(form.TreeView3, name)) {
        form.ui().msgBox(CategoryExistsMessage, platform::MsgButtons::OK, Title);
        return false;
    }
    return true;
}

// Renames the category at path in class.ini's text (a category without a
// line in the file is renamed in the tree only): the message to tell when
// the file cannot be written.
std::optional<std::string> renameCategoryLine(const std::string& folder, const std::string& text,
                                              const std::string& path, const std::string& newName) {
    const std::optional<std::string> changed = software::withCategoryRenamed(text, path, newName);
    if (!changed || *changed == text) return std::nullopt;
    try {
        software::writeClassText(folder, *changed);
    } catch (const platform::Error& e) {
        return platform::cannotSave(software::classFilePath(folder), e.description());
    }
    return std::nullopt;
}

// The deletion's question and its plan; nothing, after telling a refusal,
// to stop.
std::optional<recovery::PendingPlan> askRecordDeletion(Form1& form, const std::string& name) {
    if (form.ui().msgBox("确实要删除软件[" + name + "]吗?", platform::MsgButtons::YesNo,
                         software::QuestionTitle) != platform::MsgYes)
        return std::nullopt;
    const auto text = form.softwareClassText();
    if (!text) return std::nullopt;
    recovery::Planned<software::RecordDeletingPlan> planned =
        software::RecordDeletingPlan::make(form.app().ProgramFolder, *text, name);
    if (!planned.plan) {
        form.ui().msgBox(planned.refusal, platform::MsgButtons::OK, Title);
        return std::nullopt;
    }
    return std::move(*planned.plan).runnable();
}

// Adds the node, writes the text, and takes the node away again when the
// write fails.
void addWithText(Form1& form, platform::Node& node, const std::string& text) {
    try {
        software::writeClassText(form.app().ProgramFolder, text);
    } catch (...) {
        if (!node.removed()) form.TreeView3.remove(node);
        throw;
    }
}

}  // namespace

void Form1::insertSoftBrother_Click() {
    platform::Node* selected = TreeView3.selectedItem();
    if (!selected) return;
    if (isRecord(*selected)) {
        ui().msgBox(SelectCategoryMessage, platform::MsgButtons::OK, Title);
        return;
    }
    SoftNameHandOff handOff{*this};
    const std::string selectedName = selected->text();
    const std::string selectedPath = selected->fullPath();
    const bool topLevel = levelOf(*selected) == 1;
    platform::Node* parent = selected->parent();
    const std::uint64_t parentSerial = parent ? parent->serial() : 0;
    const auto name = askCategoryName(*this, "insertsoftbrother", selectedName);
    if (!name || !newCategoryAccepted(*this, *name)) return;
    // The tree may have changed while the dialog was open.
    if (parentSerial && !TreeView3.findSerial(parentSerial)) return;

    const auto text = softwareClassText();
    if (!text) return;
    if (topLevel) {
        platform::Node& node =
            TreeView3.add(software::nodeKey(*name), *name, images::SoftwareCategory);
        addWithText(*this, node, software::withTopCategoryAppended(*text, *name));
        return;
    }
    platform::Node& node =
        TreeView3.addChild(*TreeView3.findSerial(parentSerial), software::nodeKey(*name), *name,
                           images::SoftwareCategory);
    const auto changed = software::withCategoryAbove(*text, selectedPath, *name);
    // The sibling's line is not in the file: the node stays in the tree
    // until the next reload, and the user is told.
    if (!changed) {
        ui().msgBox(ErrorMessage, platform::MsgButtons::OK, Title);
        return;
    }
    addWithText(*this, node, *changed);
}

void Form1::insertSoftChild_Click() {
    if (softlist.caption() == AlphabeticalShown) {
        ui().msgBox(CategoryViewFirstMessage, platform::MsgButtons::OK, Title);
        return;
    }
    platform::Node* selected = TreeView3.selectedItem();
    if (!selected) return;
    if (isRecord(*selected)) {
        ui().msgBox(SelectCategoryMessage, platform::MsgButtons::OK, Title);
        return;
    }
    if (levelOf(*selected) == 3) {
        ui().msgBox(FourthLevelMessage, platform::MsgButtons::OK, Title);
        return;
    }
    SoftNameHandOff handOff{*this};
    const std::uint64_t parentSerial = selected->serial();
    const std::string parentPath = selected->fullPath();
    const auto name = askCategoryName(*this, "insertsoftchild", selected->text());
    if (!name || !newCategoryAccepted(*this, *name)) return;
    platform::Node* parent = TreeView3.findSerial(parentSerial);
    if (!parent) return;

    const auto text = softwareClassText();
    if (!text) return;
    platform::Node& node =
        TreeView3.addChild(*parent, software::nodeKey(*name), *name, images::SoftwareCategory);
    const auto changed = software::withSubCategory(*text, parentPath, *name);
    if (!changed) {
        ui().msgBox(ErrorMessage, platform::MsgButtons::OK, Title);
        return;
    }
    addWithText(*this, node, *changed);
}

// ---- the rename in place ----

void Form1::ChangeSoftName_Click() {
    if (TreeView3.selectedItem()) TreeView3.startLabelEdit();
}

void Form1::TreeView3_BeforeLabelEdit(int& Cancel) {
    // Every node may be renamed; the edit remembers its node. A record's
    // rename changes several files: not begun while another running program
    // holds the record of pending work.
    const platform::Node* selected = TreeView3.selectedItem();
    if (selected && isRecord(*selected) && pendingWorkRefuses()) {
        Cancel = 1;
        SoftLabelEditNode = 0;
        return;
    }
    SoftLabelEditNode = selected ? selected->serial() : 0;
}

void Form1::TreeView3_AfterLabelEdit(int& Cancel, const std::string& NewString) {
    platform::Node* node = TreeView3.findSerial(SoftLabelEditNode);
    SoftLabelEditNode = 0;
    // An empty name (an edit given up) is dropped without a word.
    if (!node || NewString.empty()) {
        Cancel = 1;
        return;
    }
    const bool record = isRecord(*node);
    if (nameInTree(TreeView3, NewString)) {
        ui().msgBox(NameExistsMessage, platform::MsgButtons::OK, Title);
        Cancel = 1;
        return;
    }
    if (record ? !software::isPlainRecordName(NewString) : !isUsableCategoryName(NewString)) {
        ui().msgBox(BadNameMessage, platform::MsgButtons::OK, Title);
        Cancel = 1;
        return;
    }
    const std::string& folder = app().ProgramFolder;
    const std::string oldName = node->text();
    const auto read = softwareClassText();
    if (!read) {
        Cancel = 1;
        return;
    }
    // The key first: a key the tree refuses stops the rename before any file
    // changes; it is put back when a later step fails.
    const std::string oldKey = node->key();
    node->setKey(software::nodeKey(NewString));
    if (!record) {
        if (const std::optional<std::string> failed =
                renameCategoryLine(folder, *read, node->fullPath(), NewString)) {
            node->setKey(oldKey);
            Cancel = 1;
            ui().msgBox(*failed, platform::MsgButtons::OK, Title);
        }
        return;
    }
    // A record: its file, class.ini and its old name under pending work
    // (record_renaming_plan.h).
    const recovery::RunResult renamed = runMultiFileCommand(
        [plan = software::RecordRenamingPlan::make(folder, *read, oldName, NewString)] {
            return std::optional(software::RecordRenamingPlan(plan).runnable());
        });
    if (!recovery::tookEffect(renamed)) {
        node->setKey(oldKey);
        Cancel = 1;
        return;
    }
    // The record shown is saved into its file under the new name, and shows
    // it.
    if (ExistSoftFile == oldName) {
        ExistSoftFile = NewString;
        std::array<std::string, 12> texts = softwareFormTexts();
        if (texts[software::NameField] == oldName) {
            texts[software::NameField] = NewString;
            setSoftwareFormTexts(texts);
        }
        if (ExistSoftName == oldName) ExistSoftName = NewString;
    }
}

// ---- deleting ----

void Form1::deleteSoftN_Click() {
    platform::Node* selected = TreeView3.selectedItem();
    if (!selected) return;
    const std::string name = selected->text();
    const std::uint64_t serial = selected->serial();
    const std::string& folder = app().ProgramFolder;
    if (isRecord(*selected)) {
        // class.ini first (the switch), then the file (only a plain name is
        // a file of the software folder), under pending work: a start after
        // a cut removes the file of a record class.ini no longer files
        // (record_deleting_plan.h). Another name changes class.ini alone,
        // and no waiting work refuses it.
        const auto ask = [this, name] { return askRecordDeletion(*this, name); };
        const recovery::RunResult deleted =
            software::isPlainRecordName(name) ? runMultiFileCommand(ask) : runOneFileCommand(ask);
        if (deleted == recovery::RunResult::NotRun || deleted == recovery::RunResult::Failed)
            return;
        {
            platform::SkipOnError onError;
            onError.step([this, serial] {
                if (platform::Node* node = TreeView3.findSerial(serial)) TreeView3.remove(*node);
            });
        }
        // The form is emptied whatever record it showed.
        SoftName.clear();
        ExistSoftName.clear();
        ExistSoftFile.clear();
        setSoftwareFormTexts({});
        return;
    }
    if (ui().msgBox("确实要删除目录[" + name + "]吗?", platform::MsgButtons::YesNo,
                    software::QuestionTitle) != platform::MsgYes)
        return;
    platform::Node* node = TreeView3.findSerial(serial);
    if (!node) return;
    if (node->children() > 0) {
        ui().msgBox(DeleteEmptyOnlyMessage, platform::MsgButtons::OK, Title);
        return;
    }
    const auto text = softwareClassText();
    if (!text) return;
    // A category without a line in the file leaves the file as it is.
    if (const auto changed = software::withoutCategoryLine(*text, node->fullPath()))
        software::writeClassText(folder, *changed);
    TreeView3.remove(*node);
}
