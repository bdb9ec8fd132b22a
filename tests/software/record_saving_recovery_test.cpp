// Saving a software record that is filed anew with a full disk or an I/O
// error at each of its changes: told once, the old bytes kept; a filing that
// is there already is not made twice (the kill sweeps are in the kill table,
// tests/kills).
#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "software/class_file.h"
#include "software/record_saving_steps.h"
#include "support/fail_points.h"

using namespace record_saving_test;

namespace {

TEST(RecordSavingRecovery, AFullDiskOrAnIoErrorAtEachChangeIsToldOnceAndKeepsTheOldBytes) {
    for (const Saving& s : savings()) {
        SCOPED_TRACE(s.what);
        testsupport::failAtEveryChange(
            16, [&](testsupport::Harness& h) { prepare(h, s); },
            [&](testsupport::Harness& h) { save(h, s); }, 1,
            [&](testsupport::Harness& h, const testsupport::FailedChange& failure) {
                if (failure.toldByCommand()) {
                    EXPECT_EQ(h.ui.messages().back(), "保存失败！");
                    EXPECT_EQ(h.read(ClassFile), Classes);
                    EXPECT_FALSE(isNewRecord(h, s));
                } else {
                    EXPECT_EQ(h.read(ClassFile), s.newClasses);
                    EXPECT_TRUE(isNewRecord(h, s));
                }
                // A new record's node stays only when the record is saved,
                // also when its record of the work could not be begun.
                if (s.oldRecord.empty()) {
                    EXPECT_EQ(h.form.TreeView3.find(software::nodeKey(s.name)) != nullptr,
                              isNewRecord(h, s));
                }
                expectOldOrNewAfterNextStart(h, s);
            });
    }
}

TEST(RecordSavingRecovery, AFilingThatIsThereAlreadyIsNotMadeTwice) {
    // A start that finds the record filed and the pending work left.
    testsupport::Harness h;
    h.write(ClassFile, lines({"==工具", "=网络", "{#$}A", "下载", "{#$}N", "==游戏"}));
    h.write(recordPath("A"), recordText("A", "工具\\网络"));
    h.write(recordPath("N"), recordText("N", "工具\\网络\\下载"));
    h.write("C:\\zelbrin\\guangpan\\pending.ini",
            "save software record\r\nname=N\r\ncategory=工具\\网络\\下载\r\nmoved=0\r\n");
    h.start();
    EXPECT_EQ(h.read(ClassFile), lines({"==工具", "=网络", "{#$}A", "下载", "{#$}N", "==游戏"}));
    EXPECT_FALSE(h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_TRUE(h.ui.messages().empty());
}

}  // namespace
