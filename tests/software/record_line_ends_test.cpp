// Record files whose lines end in CR LF, LF alone or CR alone (an editor of
// another system wrote them), with the name line first, in the middle or
// last: the form shows each field in its own box, 修改目录或软件名 keeps every
// line and its break and gives only the name line the new name, and a save
// writes all twelve lines ended by CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "software/crlf_text.h"
#include "software/record_file.h"
#include "support/harness.h"

namespace {

using testsupport::Harness;
using Strings = std::vector<std::string>;

constexpr const char* ClassFile = "C:\\zelbrin\\class.ini";

std::string recordPath(const std::string& name) {
    return "C:\\zelbrin\\software\\" + name + ".txt";
}

software::RecordValues valuesOf(const std::string& name) {
    return {name,  "1.4",         "免费软件",       "2M", "张三",    "a@b.c", "工具",
            "K-1", "http://x.cn", "http://x.cn/dl", "5",  "好用：快"};
}

// Where the name line stands among the twelve.
enum class NamePlace { First, Middle, Last, LastWithoutBreak };

// The record's twelve lines, each ended by lineBreak; the name line at its
// place, the others in the file's order.
std::string recordText(const std::string& name, std::string_view lineBreak, NamePlace place) {
    const software::RecordValues values = valuesOf(name);
    Strings lines;
    for (std::size_t i = 1; i < software::RecordFieldCount; ++i)
        lines.push_back(std::string(software::RecordKeys[i]) + "：" + values[i]);
    const std::string nameLine = "软件名称：" + name;
    switch (place) {
        case NamePlace::First:
            lines.insert(lines.begin(), nameLine);
            break;
        case NamePlace::Middle:
            lines.insert(lines.begin() + 5, nameLine);
            break;
        case NamePlace::Last:
        case NamePlace::LastWithoutBreak:
            lines.push_back(nameLine);
            break;
    }
    std::string text;
    for (const std::string& line : lines) text.append(line).append(lineBreak);
    if (place == NamePlace::LastWithoutBreak) text.resize(text.size() - lineBreak.size());
    return text;
}

Strings formOf(Form1& f) {
    const auto texts = f.softwareFormTexts();
    return {texts.begin(), texts.end()};
}

Strings valueStrings(const std::string& name) {
    const software::RecordValues values = valuesOf(name);
    return {values.begin(), values.end()};
}

TEST(RecordLineEnds, EveryFieldIsReadRenamedAndSavedWhateverTheLinesEndIn) {
    struct Break {
        const char* what;
        std::string_view text;
    };
    struct Place {
        const char* what;
        NamePlace place;
    };
    for (const Break& lineBreak : {Break{"CR LF", "\r\n"}, Break{"LF", "\n"}, Break{"CR", "\r"}}) {
        for (const Place& place :
             {Place{"first", NamePlace::First}, Place{"middle", NamePlace::Middle},
              Place{"last", NamePlace::Last},
              Place{"last, no break", NamePlace::LastWithoutBreak}}) {
            SCOPED_TRACE(std::string(lineBreak.what) + ", name line " + place.what);
            Harness h;
            h.write(ClassFile, software_test::crlf("==工具|{#$}OldTool|"));
            h.write(recordPath("OldTool"), recordText("OldTool", lineBreak.text, place.place));
            h.start();
            Form1& f = h.form;
            platform::TreeView& tree = f.TreeView3;
            f.TabStrip1.userSelect(3);
            f.softlist.userClick();  // the category view, where the pop-up menu is
            h.ui.clearLog();

            // Shown: each field in its own box.
            tree.userClickNode(tree.item("OldTool"));
            EXPECT_EQ(formOf(f), valueStrings("OldTool"));
            EXPECT_EQ(f.ExistSoftName, "OldTool");

            // 修改目录或软件名: every line and break kept, the name line renamed.
            h.ui.choosePopup("ChangeSoftName");
            tree.userMouseDown(platform::RightButton, 0, 100, 100);
            ASSERT_EQ(tree.editingNode(), &tree.item("OldTool"));
            tree.userEndLabelEdit("NewTool");
            EXPECT_FALSE(h.exists(recordPath("OldTool")));
            EXPECT_EQ(h.read(recordPath("NewTool")),
                      recordText("NewTool", lineBreak.text, place.place));
            EXPECT_EQ(h.read(ClassFile), software_test::crlf("==工具|{#$}NewTool|"));
            EXPECT_EQ(formOf(f), valueStrings("NewTool"));

            // Opened again under its new name, and saved: twelve lines, CR LF.
            tree.userClickNode(tree.item("NewTool"));
            EXPECT_EQ(formOf(f), valueStrings("NewTool"));
            f.SoftVersionT.userType("2.0");
            h.ui.answerMsgBox(platform::MsgYes, "你要保存软件NewTool的修改?");
            f.SaveSoft.userClick();
            software::RecordValues saved = valuesOf("NewTool");
            saved[software::VersionField] = "2.0";
            EXPECT_EQ(h.read(recordPath("NewTool")), software::formatRecordText(saved));
            EXPECT_EQ(h.read(ClassFile), software_test::crlf("==工具|{#$}NewTool|"));
            h.ui.verifyAllUsed();
            EXPECT_EQ(h.ui.messages().size(), 1u);  // the save's question alone
        }
    }
}

}  // namespace
