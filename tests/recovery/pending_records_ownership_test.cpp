// A record names files to remove or replace only as the own files of the
// disc or software record it names, and of no other filed one: with the
// catalogue filing only "ABC", whose only index and remarks are spelt
// "abc.wcd" and "abc.note", and class.ini filing only "A", whose only record
// is "a.txt", a hand-made or damaged record that names those files is set
// aside untouched and told once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pending_records_steps.h"
#include "support/harness.h"

namespace {

using testsupport::Harness;

using namespace pending_records_test;

// Stored by native name below the harness's drive C:, each as written.
const StoredFiles Stored = {
    {"zelbrin/ini.ini", "|盘\r\n#ABC#1#r#\r\n#qqq#2#r#\r\n"},
    {"zelbrin/guangpan/abc.wcd", "E:\\a.txt[1]\r\n"},
    {"zelbrin/guangpan/abc.note", "@##note##@ABC\\E:\\a.txt==ABC's\r\n"},
    {"zelbrin/guangpan/qqq.wcd", "E:\\q.txt[2]\r\n"},
    {"zelbrin/class.ini", "==工具\r\n=网络\r\n{#$}A\r\n{#$}B\r\n"},
    {"zelbrin/software/a.txt", "A's record"},
    {"zelbrin/software/B.txt", "B's record"},
};

TEST(PendingRecordOwnership, ARecordNamingAnotherFiledOnesFilesIsSetAsideUntouched) {
    struct Case {
        const char* what;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"an import of abc taken back", "import\r\nname=abc\r\nmake=abc.wcd\r\n"},
        {"a rename qqq to abc taken back", "change disc\r\nold=qqq\r\nnew=abc\r\nmake=abc.wcd\r\n"},
        {"a deletion of abc", "delete disc\r\nname=abc\r\ndrop=abc.wcd\r\ndrop=abc.note\r\n"},
        {"a software record a deleted", "delete software record\r\nname=a\r\n"},
        {"a software record a renamed B", "rename software record\r\nold=a\r\nnew=B\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        expectStartSetsAsideUntouched(h, Stored, c.record);
        ASSERT_EQ(h.ui.messages().size(), 1u);
        EXPECT_EQ(h.ui.messages().front().rfind("无法识别上次没有做完的操作的记录：", 0), 0u)
            << h.ui.messages().front();
        // Told once: an event finds nothing left.
        h.ui.clearLog();
        h.form.TabStrip1.userSelect(2);
        EXPECT_TRUE(h.ui.messages().empty());
    }
}

}  // namespace
