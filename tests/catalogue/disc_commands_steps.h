// The disc commands (changing, deleting, importing and scanning a disc) as
// the tests that cut them short or fail them drive them: the files a disc
// command may touch, the scenarios (prepared files, the gesture with its
// answers), the command run whole, and the next start that must leave the
// old or the new state whole.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_steps.h"
#include "catalogue/scan_dialog.h"
#include "platform/files/committed_write.h"
#include "platform/text/text.h"
#include "recovery/pending_work.h"
#include "support/committed_temp_files.h"
#include "support/harness.h"
#include "support/temp_folder.h"

namespace disc_commands_test {

namespace fs = std::filesystem;
using catalogue_test::Catalogue;
using catalogue_test::clickCategory;
using catalogue_test::discFile;
using catalogue_test::MirrorList;
using testsupport::Harness;

inline constexpr int DiscTab = 2;
inline constexpr std::string_view Pending = "pending.ini";

// The stored files a disc command may touch: the catalogue, the mirror disc
// list and everything in "guangpan" but the record, by name, with their bytes.
using Files = std::map<std::string, std::string>;

inline Files storedFiles(const Harness& h) {
    Files files;
    for (const std::string_view name : {Catalogue, MirrorList})
        if (h.exists(name)) files[std::string(name)] = h.readBytes(name);
    for (const auto& e : fs::directory_iterator(h.nativePath(catalogue_test::Guangpan))) {
        const std::string name = e.path().filename().string();
        if (name == Pending || name.rfind(platform::files::TempFilePrefix, 0) == 0) continue;
        // An entry that is no file by what it is (a link by the name it
        // leads to: harnesses differ in their folders).
        const fs::file_status entry = e.symlink_status();
        files[name] = fs::is_regular_file(entry) ? h.readBytes(discFile(name, ""))
                      : fs::is_symlink(entry)
                          ? "(link to " + fs::read_symlink(e.path()).filename().string() + ")"
                      : fs::is_directory(entry) ? "(folder)"
                                                : "(other)";
    }
    return files;
}

// Every disc of the catalogue has its index file and every index file its
// disc line, but for the discs that had none (unfiled).
inline void expectCatalogueAndIndexesAgree(const Harness& h,
                                           const std::vector<std::string>& unfiled = {}) {
    const std::string catalogue = h.read(Catalogue);
    std::vector<std::string> filed, indexed;
    std::size_t start = 0;
    while (start < catalogue.size()) {
        const std::size_t end = catalogue.find("\r\n", start);
        const std::string line = catalogue.substr(start, end - start);
        const catalogue::CatalogueEntry entry = catalogue::parseCatalogueLine(line);
        if (entry.kind == catalogue::CatalogueLineKind::DiscLine) filed.push_back(entry.name);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    for (const auto& e : fs::directory_iterator(h.nativePath(catalogue_test::Guangpan))) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wcd" &&
            std::find(unfiled.begin(), unfiled.end(), name.substr(0, name.size() - 4)) ==
                unfiled.end())
            indexed.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(filed.begin(), filed.end());
    std::sort(indexed.begin(), indexed.end());
    EXPECT_EQ(filed, indexed);
}

// A disc opens from the disc list without a message.
inline void expectDiscOpens(Harness& h, const std::string& disc) {
    h.form.TabStrip1.userSelect(DiscTab);
    platform::Node* node = h.form.TreeView1.find(disc + "*");
    ASSERT_NE(node, nullptr) << disc;
    const std::size_t shown = h.ui.log().size();
    h.form.TreeView1.userClickNode(*node);
    EXPECT_EQ(h.form.OpenedDisk, disc);
    EXPECT_EQ(h.ui.log().size(), shown);
    EXPECT_GT(h.form.TreeView1.nodes().size(), 1u);
}

// One command on prepared files.
struct Scenario {
    std::string caption;                    // its menu text, as the start-up names it
    std::function<void(Harness&)> prepare;  // files, start, window state
    // The gesture with its answers; with `told`, the command's own message
    // after them is answered too.
    std::function<void(Harness&, bool told)> command;
    std::string discBefore, discAfter;  // the disc that opens ("" none)
    // The discs without a catalogue line before the command (their index
    // files alone).
    std::vector<std::string> unfiledBefore = {};
};

// The stored files before and after the whole command, and the number of
// changes it makes.
struct Ends {
    Files before, after;
    int points = 0;
    // Each change made, as the hook is told of it.
    std::vector<std::pair<platform::files::CommitStep, std::string>> changes;
    std::vector<std::string> messages;  // the boxes of the whole command
};

inline Ends runWhole(const Scenario& s) {
    Ends ends;
    Harness h;
    s.prepare(h);
    h.ui.clearLog();
    ends.before = storedFiles(h);
    {
        const platform::files::ScopedCommitHook hook(
            [&](platform::files::CommitStep step, const std::string& path) {
                ends.changes.emplace_back(step, path);
            });
        s.command(h, false);
    }
    h.ui.verifyAllUsed();
    ends.messages = h.ui.messages();
    ends.after = storedFiles(h);
    EXPECT_FALSE(h.exists(discFile(Pending, "")));
    EXPECT_NE(ends.before, ends.after);
    ends.points = static_cast<int>(ends.changes.size());
    EXPECT_GT(ends.points, 0);
    return ends;
}

// Starts the program again on h's files (the temporary files of h's run
// aged as an ended run's are) and checks that it leaves the old or the new
// state whole, with every file: no temporary file, no record, the catalogue
// and the index files agreeing, the disc opening. The start tells the user
// once when it had something to do. True when the state is the new one.
inline bool expectNextStartSettles(const Harness& h, const Scenario& s, const Ends& ends,
                                   bool& told) {
    testsupport::ageAllTempFiles(h);
    // The catalogue switches: its bytes say which state the start must
    // complete.
    const bool switched = h.readBytes(Catalogue) == ends.after.at(std::string(Catalogue));
    const Files& expected = switched ? ends.after : ends.before;
    told = storedFiles(h) != expected;
    Harness next(h, Harness::NextStart);
    if (told)
        next.ui.answerMsgBox(platform::MsgOK, recovery::pendingWorkReport(s.caption, switched));
    next.start();
    next.ui.verifyAllUsed();
    EXPECT_EQ(storedFiles(next), expected);
    EXPECT_EQ(testsupport::tempFilesBelow(next, Harness::ProgramFolder),
              std::vector<std::string>{});
    EXPECT_FALSE(next.exists(discFile(Pending, "")));
    expectCatalogueAndIndexesAgree(next, switched ? std::vector<std::string>{} : s.unfiledBefore);
    const std::string& disc = switched ? s.discAfter : s.discBefore;
    if (!disc.empty()) expectDiscOpens(next, disc);
    return switched;
}

// ---- the scenarios ----

inline constexpr std::string_view Stored =
    "|音乐\r\n"
    "#other#1#r&&d#\r\n"
    "#abc#3#演唱会&&2004-1-2#\r\n"
    "|电影\r\n";
inline constexpr std::string_view Index = "E:\\|docs@\r\nE:\\docs\\a.txt[5]\r\n";
inline constexpr std::string_view Notes = "@##note##@abc\\E:\\docs\\a.txt.txt==about abc\r\n";
inline constexpr std::string_view Usage = "@##exam##@abc\\E:\\docs.文件夹==used\r\n";

inline void prepareDiscs(Harness& h) {
    h.write(Catalogue, Stored);
    h.write(discFile("other", ".wcd"), "E:\\\r\n");
    h.write(discFile("abc", ".wcd"), Index);
    h.write(discFile("abc", ".note"), Notes);
    h.write(discFile("abc", ".exam"), Usage);
    h.write(MirrorList, "other\r\nabc\r\n");
    h.start();
    h.ui.clearLog();
}

// The discs of prepareDiscs, but "abc" as a store from Windows holds it:
// two remark files and two usage files (rows keyed under other spellings)
// and red.ini lines under both spellings.
inline void prepareDiscSet(Harness& h) {
    h.write(Catalogue, Stored);
    h.write(discFile("other", ".wcd"), "E:\\\r\n");
    h.write(discFile("abc", ".wcd"), Index);
    h.write(discFile("abc", ".note"), Notes);
    h.write(discFile("abc", ".exam"), Usage);
    // By their own spellings: a Windows path would find "abc.note".
    const fs::path guangpan = h.nativePath(catalogue_test::Guangpan);
    testsupport::writeBytes(guangpan / "ABC.note",
                            platform::text::toCp936("@##note##@ABC\\E:\\docs\\b.txt==about b\r\n"));
    testsupport::writeBytes(
        guangpan / "Abc.exam",
        platform::text::toCp936(
            "@##exam##@Abc\\E:\\docs.文件夹==shadowed\r\n@##exam##@abc\\E:\\x==x\r\n"));
    h.write(MirrorList, "other\r\nABC\r\nabc\r\n");
    h.start();
    h.ui.clearLog();
}

// 修改光盘名字、序号、备注和分类 on the open disc "abc".
inline std::function<void(Harness&, bool)> changeDisc(std::string name, std::string remark) {
    return [name, remark](Harness& h, bool told) {
        h.form.TreeView1.setVisible(true);
        h.form.OpenedDisk = "abc";
        h.ui.onModal<Dialog>([name, remark, told, &h](Dialog& d) {
            if (!name.empty()) d.Text1.userType(name);
            if (!remark.empty()) d.Text3.userType(remark);
            h.ui.answerMsgBox(platform::MsgYes);  // the summary of the changes
            if (told) h.ui.answerMsgBox(platform::MsgOK);
            d.OKButton.userClick();
        });
        h.form.ChangeOrder.userClick();
    };
}

inline Scenario renameScenario(std::string name) {
    return {"修改光盘名字、序号、备注和分类", prepareDiscs, changeDisc(name, ""), "abc", name};
}

// The same on the disc of prepareDiscSet: the whole set carried.
inline Scenario renameSetScenario(std::string name) {
    return {"修改光盘名字、序号、备注和分类", prepareDiscSet, changeDisc(name, ""), "abc", name};
}

inline Scenario remarkScenario() {
    return {"修改光盘名字、序号、备注和分类", prepareDiscs, changeDisc("", "新的备注"), "abc",
            "abc"};
}

inline Scenario deleteScenario(std::function<void(Harness&)> prepare = prepareDiscs) {
    return {"删除这张光盘", std::move(prepare),
            [](Harness& h, bool told) {
                h.form.TreeView1.setSelectedItem(&h.form.TreeView1.item("abc*"));
                h.ui.choosePopup("DeleteThisCD");
                h.ui.answerMsgBox(platform::MsgOK, "你确实要删除 {abc} 光盘 ?");
                if (told) h.ui.answerMsgBox(platform::MsgOK);
                h.form.TreeView1.userMouseDown(platform::RightButton, 0, 100, 200);
            },
            "abc", ""};
}

inline constexpr std::string_view ImportSource = "C:\\in\\tools.wcd";

// 导入光盘索引文件 of the file at path, filed under 电影.
inline void importIndexAt(Harness& h, bool told, const std::string& path) {
    h.ui.answerOpen(path);
    if (told) h.ui.answerMsgBox(platform::MsgOK);
    h.ui.onModal<Dialog>([](Dialog& d) {
        clickCategory(d, "电影");
        d.Text3.userType("工具");
        d.OKButton.userClick();
    });
    h.form.import.userClick();
}

inline Scenario importScenario() {
    return {"导入光盘索引文件",
            [](Harness& h) {
                prepareDiscs(h);
                h.write(ImportSource, "E:\\|bin@\r\nE:\\bin\\x.exe[9]\r\n");
            },
            [](Harness& h, bool told) { importIndexAt(h, told, std::string(ImportSource)); }, "",
            "tools"};
}

// 导入光盘索引文件 choosing the own index of "loose", a disc without a
// catalogue line, under its own name: the disc is filed as it stands.
inline Scenario fileOwnIndexScenario() {
    return {"导入光盘索引文件",
            [](Harness& h) {
                h.write(discFile("loose", ".wcd"), "E:\\|bin@\r\nE:\\bin\\x.exe[9]\r\n");
                prepareDiscs(h);
            },
            [](Harness& h, bool told) { importIndexAt(h, told, discFile("loose", ".wcd")); },
            "",
            "",
            {"loose"}};
}

// 扫描光盘生成索引文件 of the disc "DATA" in the drive, the third disc.
inline constexpr std::string_view ScannedDisc = "[003]DATA";
inline constexpr std::string_view ScannedIndex =
    "E:\\|docs\r\nE:\\b.bin[3]\r\nE:\\docs\\a.txt[5]\r\n";

inline void scanDisc(Harness& h, bool told) {
    if (told) h.ui.answerMsgBox(platform::MsgOK);
    h.ui.onModal<Dialog>([](Dialog& d) {
        clickCategory(d, "电影");
        d.Text3.userType("工具");
        d.OKButton.userClick();
    });
    h.form.maker.userClick();
}

inline Scenario scanScenario() {
    return {"扫描光盘生成索引文件",
            [](Harness& h) {
                h.setCdLabel("DATA");
                h.writeBytes("E:\\b.bin", "abc");
                h.writeBytes("E:\\docs\\a.txt", "12345");
                prepareDiscs(h);
            },
            scanDisc, "", std::string(ScannedDisc)};
}

}  // namespace disc_commands_test
