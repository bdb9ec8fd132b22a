// The rows of the mirror copy run (mirror_run_steps.h): a run onto the
// Photos disc's own folder, one into the user's own folder that holds files
// the run replaces, and a hard-disk folder's run. After the next start
// exactly the whole copies the run made are recorded (each with its mirror
// path, counted in size.ini, the disc in red.ini) and told, or a run that
// copied nothing is taken back; never a copy left unrecorded or a recorded
// one missing, no temporary file anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "copies/mirror_run.h"
#include "copies/mirror_run_steps.h"
#include "kills/kill_table.h"
#include "recovery/pending_record.h"
#include "recovery/pending_work.h"

namespace kills {

namespace {

using namespace mirror_test;
using namespace mirror_run_test;
using platform::files::CommitStep;

void preparePhotos(Harness& h) {
    writeDiscs(h);
    recordTargetIn(h, Target);
    h.start();
    openDiscIn(h, Photos);
}

void runPhotos(Harness& h) {
    answerRunIn(h, Photos, Target);
    h.form.copytag.userClick();
}

// A run killed before one of its changes (the record, the target's
// folders, each copy, the record's results, the index, size.ini, red.ini):
// the next start records exactly the whole copies the run made and tells
// how many, or takes back a run that copied nothing; a second run then
// counts every file once.
void expectPhotosRecordedAfterNextStart(Harness& h, const testsupport::FailedFinishing&,
                                        Tally& tally) {
    testsupport::ageAllTempFiles(h);

    // The copies the killed run left: each one whole.
    std::vector<bool> made;
    std::size_t madeCount = 0;
    for (const TickedFile& file : photosTicked()) {
        made.push_back(h.exists(file.copy));
        if (made.back()) {
            ++madeCount;
            EXPECT_EQ(h.readBytes(file.copy), file.bytes) << file.copy;
        }
    }

    Harness next(h, Harness::NextStart);
    const auto record = recovery::readPendingWork(std::string(Harness::ProgramFolder));
    if (record) {
        // The finisher's own account, as the start tells it.
        EXPECT_TRUE(
            copies::mirrorRunRecordUnderstood(next.settings, Harness::ProgramFolder, *record));
        const bool withResults = !record->field("total").empty();
        const recovery::FinishOutcome finish =
            copies::completeMirrorRun(Harness::ProgramFolder, *record);
        EXPECT_EQ(finish.finished, madeCount > 0);
        // The count of the copies is the report's.
        EXPECT_EQ(finish.told, madeCount > 0 ? finishedReport(madeCount)
                                             : recovery::pendingWorkReport(RunCaption, false));
        ++tally.more[madeCount == 0 ? "taken back"
                     : withResults  ? "finished with results"
                                    : "finished forward"];
        next.ui.answerMsgBox(platform::MsgOK);
    }
    next.start();
    if (madeCount > 0) expectNotTakenBack(next);
    EXPECT_FALSE(next.exists(Pending));
    EXPECT_EQ(testsupport::tempFilesBelow(next, "C:\\"), std::vector<std::string>{});
    // Made and recorded are the same copies.
    EXPECT_EQ(next.read(PhotosIndex), photosWith(made));
    EXPECT_EQ(next.readBytes(SizeIni), sizeWith(made));
    EXPECT_EQ(next.read(RedIni), madeCount > 0 ? "Other\r\n[005]Photos\r\n" : "Other\r\n");

    // A second run copies what is not recorded, and counts it once.
    openDiscIn(next, Photos);
    answerRunIn(next, Photos, Target);
    if (next.exists(Target)) next.ui.answerMsgBox(platform::MsgNo, "已经有此文件夹！需要另选吗?");
    next.form.copytag.userClick();
    EXPECT_EQ(next.read(PhotosIndex), photosCopied());
    EXPECT_EQ(next.readBytes(SizeIni), SizeAfter);
    EXPECT_EQ(next.read(RedIni), "Other\r\n[005]Photos\r\n");
    EXPECT_EQ(next.read("C:\\mirror\\[005]Photos\\docs\\img\\a.jpg"), std::string(800, 'j'));
}

// What a start with room finds after a run killed before one of its changes
// and a start whose finishing failed at one of its changes: the record
// stays while the work waits, and in the end exactly the whole copies the
// run made are recorded and counted, and no temporary file is left.
void expectFinishedWithRoom(Harness& h, const testsupport::FailedFinishing& failing) {
    // A stored file that could not be written is named in the box.
    for (const char* file : {"size.ini", "red.ini", "[005]Photos.wcd"}) {
        if (failing.path.ends_with(std::string("/") + file) && !failing.told.empty()) {
            EXPECT_NE(failing.told.front().find(file), std::string::npos) << failing.told.front();
        }
    }
    const std::vector<bool> made = copiesIn(h);
    const bool left = h.exists(Pending);
    // A record whose work was settled and told, but which could not be
    // removed, goes at the next start without a word.
    const bool settled = failing.kind == CommitStep::Remove &&
                         failing.path.ends_with("/pending.ini") && !failing.told.empty();
    Harness next(h, Harness::NextStart);
    if (left && !settled) next.ui.answerMsgBox(platform::MsgOK);
    next.start();
    next.ui.verifyAllUsed();
    EXPECT_EQ(boxesOf(next).size(), left && !settled ? 1u : 0u);
    for (const std::string& box : boxesOf(next))
        EXPECT_EQ(box.find("运行时错误"), std::string::npos) << box;
    EXPECT_FALSE(next.exists(Pending));
    EXPECT_EQ(next.read(PhotosIndex), photosWith(made));
    EXPECT_EQ(next.readBytes(SizeIni), sizeWith(made));
    EXPECT_EQ(testsupport::tempFilesBelow(next, Target), std::vector<std::string>{});
}

// Into the user's own folder, where a run cut short while it replaced a
// file leaves a temporary file beside it: a finishing that cannot remove it
// keeps the record waiting for it, named with the removal's verb, and
// writes nothing; the start with room removes it and finishes the run. The
// user's files the run did not replace stay. Every kill that left a
// temporary file there meets a finishing that cannot remove it (counted by
// kill point: see the row's figures).
void expectUsersFolderSweptWithRoom(Harness& h, const testsupport::FailedFinishing& failing,
                                    Tally& tally) {
    const std::string sweeps = "sweeps failed after kill " + std::to_string(failing.kill);
    // The finishing's first change failed: the files are as the kill left
    // them.
    if (failing.failing == 1 && !testsupport::tempFilesBelow(h, Target).empty())
        tally.more.try_emplace(sweeps, 0);
    if (failing.kind == CommitStep::Remove && failing.path.find("/.zeltmp-") != std::string::npos) {
        ++tally.more[sweeps];
        ASSERT_EQ(failing.told.size(), 1u);
        EXPECT_TRUE(failing.told.front().starts_with("不能删除文件: " +
                                                     windowsPathInTarget(h, failing.path)))
            << failing.told.front();
        EXPECT_TRUE(h.exists(Pending));
        EXPECT_EQ(h.read(PhotosIndex), lines(PhotosLines));
    }
    const bool replaced = copiesIn(h)[1];
    expectFinishedWithRoom(h, failing);
    if (!replaced) {
        EXPECT_EQ(h.readBytes(std::string(Target) + "\\docs\\a.txt"), "old!");
    }
}

// A run into the user's own folder killed before one of its changes: the
// next start with room sweeps the temporary file a cut replacement left
// there and finishes the run as after a failing start; the user's files the
// run did not replace stay. Counts the kills that left a temporary file in
// the target: each of them meets a finishing that cannot remove it in the
// kill-then-fail walk (see the row's figures).
void expectUsersFolderAfterKill(Harness& h, const testsupport::FailedFinishing& none,
                                Tally& tally) {
    if (!testsupport::tempFilesBelow(h, Target).empty()) ++tally.more["left a temporary file"];
    testsupport::ageAllTempFiles(h);
    const bool replaced = copiesIn(h)[1];
    expectFinishedWithRoom(h, none);
    if (!replaced) {
        EXPECT_EQ(h.readBytes(std::string(Target) + "\\docs\\a.txt"), "old!");
    }
}

// A hard-disk folder's run killed before one of its changes: the next start
// sweeps the target of the cut copies' temporary files, tells how many
// whole copies the run made (each of its file's size now) or takes back a
// run that made none, and ends the record; the index and size.ini are never
// touched.
void expectHardDiskRunCounted(Harness& h, const testsupport::FailedFinishing&, Tally& tally) {
    testsupport::ageAllTempFiles(h);
    std::size_t made = 0;
    for (const auto& [name, bytes] : {std::pair{"top.mp3", "top"}, std::pair{"a.mp3", "live-a"}}) {
        if (!h.exists(std::string("C:\\out\\") + name)) continue;
        ++made;
        EXPECT_EQ(h.readBytes(std::string("C:\\out\\") + name), bytes);
    }
    Harness next(h, Harness::NextStart);
    const auto record = recovery::readPendingWork(std::string(Harness::ProgramFolder));
    if (record) {
        EXPECT_TRUE(
            copies::mirrorRunRecordUnderstood(next.settings, Harness::ProgramFolder, *record));
        const recovery::FinishOutcome finish =
            copies::completeMirrorRun(Harness::ProgramFolder, *record);
        EXPECT_EQ(finish.told,
                  made > 0 ? finishedReport(made) : recovery::pendingWorkReport(RunCaption, false));
        ++tally.more[made > 0 ? "finished" : "taken back"];
        next.ui.answerMsgBox(platform::MsgOK);
    }
    next.start();
    if (made > 0) expectNotTakenBack(next);
    EXPECT_FALSE(next.exists(Pending));
    EXPECT_EQ(testsupport::tempFilesBelow(next, "C:\\"), std::vector<std::string>{});
    EXPECT_EQ(next.read(MusicIndex), lines(MusicLines));
    EXPECT_EQ(next.readBytes(SizeIni), SizeBefore);
}

}  // namespace

std::vector<Row> mirrorRunRows() {
    const Check finishedWithRoom = [](Harness& h, const testsupport::FailedFinishing& run, Tally&) {
        expectFinishedWithRoom(h, run);
    };
    return {
        {
            .name = "mirrorRun",
            .command = "mirror copy",
            .prepare = preparePhotos,
            .run = runPhotos,
            .afterKill = always(expectPhotosRecordedAfterNextStart),
            // Some cuts left part of the copies, some all of them with the
            // results recorded, some none.
            .killFigures =
                [](const Tally& t) {
                    EXPECT_GT(t.points, 20);
                    EXPECT_GT(t.counted("finished forward"), 2);
                    EXPECT_GT(t.counted("finished with results"), 0);
                    EXPECT_GT(t.counted("taken back"), 0);
                },
            .afterFailingStart = always(finishedWithRoom),
            .shares = 6,
        },
        {
            .name = "mirrorRunIntoUsersFolder",
            .command = "mirror copy",
            .prepare = prepareOwnTarget,
            .run = runIntoOwnTarget,
            .afterKill = always(expectUsersFolderAfterKill),
            // Some kills leave a temporary file in the user's folder, and
            // so some finishings fail at its removal (over the whole walk,
            // whatever its shares).
            .killFigures = [](const Tally& t) { EXPECT_GT(t.counted("left a temporary file"), 0); },
            .afterFailingStart = always(expectUsersFolderSweptWithRoom),
            .failingFigures =
                [](const Tally& t) {
                    for (const auto& [kill, failed] : t.more) EXPECT_GT(failed, 0) << kill;
                },
            .shares = 6,
        },
        {
            .name = "mirrorRunHardDisk",
            .command = "mirror copy",
            .prepare =
                [](Harness& h) {
                    writeDiscs(h);
                    recordTargetIn(h, "C:\\out");
                    h.start();
                    openDiscIn(h, Music);
                },
            .run =
                [](Harness& h) {
                    answerRunIn(h, Music, "C:\\out");
                    h.ui.answerMsgBox(platform::MsgYes,
                                      "可能文件位置已经发生变动！C:\\music\\pop\\live\\gone."
                                      "mp3没发现！是否继续？");
                    h.form.copytag.userClick();
                },
            .afterKill = always(expectHardDiskRunCounted),
            .killFigures =
                [](const Tally& t) {
                    EXPECT_GT(t.counted("finished"), 0);
                    EXPECT_GT(t.counted("taken back"), 0);
                },
        },
    };
}

}  // namespace kills
