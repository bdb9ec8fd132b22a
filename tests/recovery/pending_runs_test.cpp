// The one runner of the multi-file commands: its order (the entry check, the
// questions, the record, the changes, the end, the message) and what each
// end does with the record.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/made_index.h"
#include "catalogue/pending_discs.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "recovery/pending_runner.h"
#include "recovery/pending_work.h"
#include "support/commit_hooks.h"
#include "support/harness.h"

namespace {

using recovery::PendingPlan;
using recovery::RunEnd;
using recovery::RunResult;
using testsupport::Harness;

const std::string& Pending = testsupport::PendingRecord;
const std::string Index = "C:\\zelbrin\\guangpan\\x.wcd";
const std::string Filed = "|音乐\r\n#x#1#r#\r\n";
const std::string NotFiled = "|音乐\r\n";

// An import of the disc x: its record, and, while it changes, whether the
// record was there.
struct Import {
    bool recorded = false;
    std::vector<std::string> steps;

    PendingPlan plan(std::function<RunEnd()> end) {
        PendingPlan plan;
        plan.work = catalogue::discImport("x", "x.wcd");
        plan.failed = [](std::string_view reason) { return "失败：" + std::string(reason); };
        plan.change = [this, end](recovery::PendingRun& run) {
            steps.push_back("change");
            recorded = static_cast<bool>(run) && run.work().command == "import";
            // The index there is the import's own: its record says so.
            recovery::PendingWork work = run.work();
            work.add(std::string(catalogue::MadeIndexKey),
                     catalogue::indexFileIdentity("C:\\zelbrin", "x.wcd"));
            run.update(std::move(work));
            return end();
        };
        return plan;
    }
};

// Each end of a command's changes: how the run ends, the record left, the
// message told, the value handed back. The import's finisher judges by the catalogue: filing x
// finishes it, else its index is taken away.
TEST(PendingRunner, EachEndDoesWhatItSaysWithTheRecord) {
    const platform::Error full(platform::err::DiskFull);
    struct Case {
        const char* what;
        std::string catalogue;
        std::function<RunEnd()> end;
        RunResult result;
        bool recordLeft;
        bool indexLeft;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"done",
         Filed,
         [] { return RunEnd::done("好了"); },
         RunResult::Done,
         false,
         true,
         {"好了"}},
        {"done, nothing to tell",
         Filed,
         [] { return RunEnd::done(); },
         RunResult::Done,
         false,
         true,
         {}},
        {"stopped",
         NotFiled,
         [] { return RunEnd::stopped("没有做"); },
         RunResult::Failed,
         false,
         true,
         {"没有做"}},
        {"kept after the switch",
         Filed,
         [] { return RunEnd::kept("还要做"); },
         RunResult::Waiting,
         true,
         true,
         {"还要做"}},
        {"settled, switched",
         Filed,
         [] { return RunEnd::settle(); },
         RunResult::Done,
         false,
         true,
         {}},
        {"settled after a failure, switched after all",
         Filed,
         [&] { return RunEnd::settle(full); },
         RunResult::Done,
         false,
         true,
         {}},
        {"settled after a failure, taken back",
         NotFiled,
         [&] { return RunEnd::settle(full); },
         RunResult::Failed,
         false,
         false,
         {"失败：" + full.description()}},
        {"settled without a failure, not filed",
         NotFiled,
         [] { return RunEnd::settle(); },
         RunResult::Failed,
         false,
         false,
         {"失败：" + platform::Error(platform::err::Unspecified).description()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write("C:\\zelbrin\\ini.ini", c.catalogue);
        h.write(Index, "E:\\\r\n");
        h.start();
        for (const std::string& told : c.told) h.ui.answerMsgBox(platform::MsgOK, told);
        Import import;
        // Whatever the end, the value the change hands back with it comes
        // back with the run.
        const std::string value = c.what;
        const recovery::Ran ran = h.form.runMultiFileCommand(
            [&] { return import.plan([&] { return c.end().with(value); }); });
        h.ui.verifyAllUsed();
        EXPECT_EQ(ran.result, c.result);
        ASSERT_TRUE(ran.valueAs<std::string>());
        EXPECT_EQ(*ran.valueAs<std::string>(), value);
        EXPECT_FALSE(ran.valueAs<int>());
        EXPECT_TRUE(import.recorded);
        EXPECT_EQ(h.ui.messages(), c.told);
        EXPECT_EQ(h.exists(Pending), c.recordLeft);
        EXPECT_EQ(h.exists(Index), c.indexLeft);
    }
}

// A command whose switch failed and whose new file cannot be taken away yet
// did not take effect: it says why, and what still waits.
TEST(PendingRunner, AFailedSwitchWhoseUndoingWaitsFailsAndSaysWhatWaits) {
    const platform::Error full(platform::err::DiskFull);
    Harness h;
    h.write("C:\\zelbrin\\ini.ini", NotFiled);
    h.write(Index, "E:\\\r\n");
    h.start();
    h.ui.answerMsgBox(platform::MsgOK);
    Import import;
    // The index file cannot be removed.
    const platform::files::ScopedCommitHook hook(
        testsupport::failAt(platform::files::CommitStep::Remove, "x.wcd", platform::err::DeviceIO));
    const RunResult result = h.form.runMultiFileCommand(
        [&] { return import.plan([&] { return RunEnd::settle(full); }); });
    h.ui.verifyAllUsed();
    EXPECT_EQ(result, RunResult::Failed);
    ASSERT_EQ(h.ui.messages().size(), 1u);
    EXPECT_TRUE(h.ui.messages()[0].starts_with("失败：" + full.description() +
                                               "\r\n不能删除文件: " + Index))
        << h.ui.messages()[0];
    EXPECT_TRUE(h.exists(Pending));
    EXPECT_EQ(h.read("C:\\zelbrin\\ini.ini"), NotFiled);
}

// A record still there refuses the command before its questions; a record
// that appears while it asks refuses it before its changes; a command that
// stops at its questions writes nothing.
TEST(PendingRunner, NothingChangesBeforeTheRecordIsBegun) {
    const std::string left = "delete software record\r\nname=N\r\n";
    const std::string refusal = "上次没有做完的“删除目录或软件”还没有完成";
    struct Case {
        const char* what;
        bool leftBefore;  // a record there before the command
        bool appearsWhileAsking;
        bool stops;  // ask gives no plan
        std::vector<std::string> steps;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"a record left", true, false, false, {}, {refusal}},
        {"a record appears meanwhile", false, true, false, {"ask"}, {refusal}},
        {"stopped at the question", false, false, true, {"ask"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write("C:\\zelbrin\\ini.ini", Filed);
        h.start();
        if (c.leftBefore) h.write(Pending, left);
        for (const std::string& told : c.told) h.ui.answerMsgBox(platform::MsgOK, told);
        Import import;
        const RunResult result = h.form.runMultiFileCommand([&]() -> std::optional<PendingPlan> {
            import.steps.push_back("ask");
            if (c.appearsWhileAsking) h.write(Pending, left);
            if (c.stops) return std::nullopt;
            return import.plan([] { return RunEnd::done(); });
        });
        EXPECT_EQ(result, RunResult::NotRun);
        EXPECT_EQ(import.steps, c.steps);
        EXPECT_EQ(h.ui.messages(), c.told);
        if (c.leftBefore || c.appearsWhileAsking) {
            EXPECT_EQ(h.read(Pending), left);
        } else {
            EXPECT_FALSE(h.exists(Pending));
        }
    }
}

// A plan without a record changes one file: no record is written; run as
// a one-file command it has no entry check, and a plan with a record there
// is a programming error.
TEST(PendingRunner, APlanWithoutARecordRunsItsChangeAlone) {
    Harness h;
    h.write("C:\\zelbrin\\ini.ini", Filed);
    h.start();
    std::vector<bool> runs;  // whether each change ran with a record
    PendingPlan plain;
    plain.change = [&](recovery::PendingRun& run) {
        runs.push_back(static_cast<bool>(run));
        return RunEnd::done();
    };
    EXPECT_EQ(h.form.runMultiFileCommand([&] { return plain; }), RunResult::Done);
    EXPECT_FALSE(h.exists(Pending));
    // A record left refuses a multi-file command, not a one-file one.
    const std::string left = "delete software record\r\nname=N\r\n";
    h.write(Pending, left);
    EXPECT_EQ(h.form.runOneFileCommand([&] { return plain; }), RunResult::Done);
    EXPECT_EQ(runs, (std::vector<bool>{false, false}));
    EXPECT_EQ(h.read(Pending), left);
    Import import;
    EXPECT_THROW(
        h.form.runOneFileCommand([&] { return import.plan([] { return RunEnd::done(); }); }),
        std::logic_error);
    EXPECT_TRUE(import.steps.empty());
    EXPECT_EQ(h.read(Pending), left);
}

}  // namespace
