// Saving a software record that is filed anew (a new record; an edited one
// moved to another category) as the tests that cut it short or fail it
// drive it, and the next start that must leave the record's file and
// class.ini both old or both new, filed once, no temporary or pending file,
// a filing it completed told once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recovery/pending_work.h"
#include "software/software_steps.h"
#include "support/fail_points.h"
#include "support/harness.h"

namespace record_saving_test {

using namespace software_test;

inline const std::string Classes = lines({"==工具", "=网络", "{#$}A", "下载", "==游戏"});
inline const std::string Told = recovery::pendingWorkReport("保存软件说明", true);

struct Saving {
    const char* what;
    std::string question;
    std::string name;
    std::function<void(testsupport::Harness&)> fill;  // the form, before the save
    std::string oldRecord;                            // "" for none
    std::string newClasses;
    std::string newCategory;
};

inline void click(testsupport::Harness& h, const std::string& key) {
    h.form.TreeView3.userClickNode(h.form.TreeView3.item(key));
}

inline std::vector<Saving> savings() {
    return {
        {"new", "你要保存新建软件N?", "N",
         [](testsupport::Harness& h) {
             h.ui.onModal<Dialog1>([](Dialog1& d) {
                 d.Text1.userType("N");
                 d.OKButton.userClick();
             });
             h.form.NewSoft.userClick();
             click(h, "下载");
         },
         "", lines({"==工具", "=网络", "{#$}A", "下载", "{#$}N", "==游戏"}), "工具\\网络\\下载"},
        {"moved", "你要保存软件A的修改?", "A",
         [](testsupport::Harness& h) {
             click(h, "A");
             click(h, "游戏");
         },
         recordText("A", "工具\\网络"), lines({"==工具", "=网络", "下载", "==游戏", "{#$}A"}),
         "游戏"},
    };
}

inline void prepare(testsupport::Harness& h, const Saving& s) {
    h.write(ClassFile, Classes);
    h.write(recordPath("A"), recordText("A", "工具\\网络"));
    h.start();
    h.form.TabStrip1.userSelect(SoftwareTab);
    h.form.softlist.userClick();
    s.fill(h);
}

// The save, confirmed.
inline void save(testsupport::Harness& h, const Saving& s) {
    h.ui.answerMsgBox(platform::MsgYes, s.question);
    h.form.SaveSoft.userClick();
}

inline bool isNewRecord(const testsupport::Harness& h, const Saving& s) {
    return h.exists(recordPath(s.name)) &&
           h.read(recordPath(s.name)).find("软件分类：" + s.newCategory + "\r\n") !=
               std::string::npos;
}

// The record saved anew but not yet filed in class.ini (killed between
// the two).
inline bool unfiled(const testsupport::Harness& h, const Saving& s) {
    return isNewRecord(h, s) && h.read(ClassFile) == Classes;
}

inline void expectOldOrNewAfterNextStart(testsupport::Harness& h, const Saving& s) {
    const bool notFiled = unfiled(h, s);
    testsupport::ageTempFiles(h, "C:\\zelbrin\\guangpan");
    testsupport::ageTempFiles(h, "C:\\zelbrin\\software");
    testsupport::Harness next(h, testsupport::Harness::NextStart);
    if (notFiled) next.ui.answerMsgBox(platform::MsgOK, Told);
    next.start();
    next.ui.verifyAllUsed();
    if (isNewRecord(next, s)) {
        EXPECT_EQ(next.read(ClassFile), s.newClasses);
    } else {
        EXPECT_EQ(next.read(ClassFile), Classes);
        if (s.oldRecord.empty())
            EXPECT_FALSE(next.exists(recordPath(s.name)));
        else
            EXPECT_EQ(next.read(recordPath(s.name)), s.oldRecord);
    }
    EXPECT_FALSE(next.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\guangpan"));
    EXPECT_FALSE(testsupport::holdsTempFile(next, "C:\\zelbrin\\software"));
}

}  // namespace record_saving_test
