// The program folder of the tests that build a new disc's plan (a scan's, an
// import's) from values and run it without the window (support/plan_folder.h)
// with its catalogue and an index in "guangpan", the new discs a plan
// refuses, and a fault and a watch of the record while the plan runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/made_index.h"
#include "catalogue/scan_command.h"
#include "platform/error.h"
#include "platform/files/committed_write.h"
#include "recovery/pending_record.h"
#include "support/plan_folder.h"

namespace new_disc_plan_test {

inline constexpr std::string_view ProgramFolder = testsupport::PlanProgramFolder;
// Two categories and a disc "老歌" with its index file.
inline constexpr std::string_view StartCatalogue = "|音乐\r\n#老歌#1#旧&&2001-1-1#\r\n|软件\r\n";
inline constexpr std::string_view OldIndex = "E:\\old.txt[1]\r\n";
// An index of a new disc's name the user copies in while the command runs.
inline constexpr std::string_view UsersIndex = "E:\\|mine\r\nE:\\mine\\own.txt[7]\r\n";

// The answers of the scan dialog for a disc of that name under 音乐.
inline catalogue::NewDiscAnswers answersFor(std::string name) {
    return {std::move(name), "2", "游戏&&2024-5-6", "音乐"};
}

// The new discs a plan refuses, with the refusal (failed: how the command
// tells a failure): names a category, a filed disc or an index file in
// "guangpan" bears (the test writes UnfiledIndex first), and a category
// that is not in the catalogue.
struct RefusalCase {
    std::string name;
    std::string category;
    std::string refusal;

    // The dialog's answers for the case.
    catalogue::NewDiscAnswers answers() const {
        catalogue::NewDiscAnswers a = answersFor(name);
        a.categoryPath = category;
        return a;
    }
};
inline constexpr std::string_view UnfiledIndex = "无行";
inline std::vector<RefusalCase> refusalCases(catalogue::FailedText failed) {
    return {
        {"老歌", "音乐", std::string(catalogue::NameTakenMessage)},
        {"软件", "音乐", std::string(catalogue::NameTakenMessage)},
        {std::string(UnfiledIndex), "音乐", std::string(catalogue::IndexFileExistsMessage)},
        {"新", "音乐\\外国", failed(catalogue::missingCategoryText("音乐\\外国"))},
    };
}

// Fails the first write into "guangpan" after the record has been written
// (the command's own first write there) with the error.
inline platform::files::CommitHook failFirstWriteAfterRecord(int error) {
    return [error, recorded = false, failed = false](platform::files::CommitStep step,
                                                     const std::string& path) mutable {
        if (step == platform::files::CommitStep::Rename && path.ends_with("pending.ini"))
            recorded = true;
        if (recorded && !failed && step == platform::files::CommitStep::Write &&
            path.find("guangpan") != std::string::npos) {
            failed = true;
            throw platform::Error(error);
        }
    };
}

// Watches the record while a command runs: the identity ("own") it held
// last, before the record went.
class RecordWatch {
  public:
    RecordWatch()
        : hook_([this](platform::files::CommitStep, const std::string&) {
              if (const auto work = recovery::readPendingWork(ProgramFolder);
                  work && work->has(catalogue::MadeIndexKey))
                  own_ = work->field(catalogue::MadeIndexKey);
          }) {}
    const std::string& own() const { return own_; }

  private:
    std::string own_;
    platform::files::ScopedCommitHook hook_;
};

// C: holding the program folder, E: a CD drive and Z: the root of the file
// system; the catalogue with StartCatalogue and "老歌"'s index written.
struct ProgramFolderFixture : testsupport::PlanFolderTest {
    ProgramFolderFixture() : PlanFolderTest("CDROM", {testsupport::rootDrive()}) {}

    void SetUp() override {
        writeRaw(index("老歌"), OldIndex);
        catalogue::writeCatalogueText(catalogue::catalogueFilePath(ProgramFolder), StartCatalogue);
    }

    static std::string index(std::string_view disc) {
        return programFile("guangpan\\" + std::string(disc) + ".wcd");
    }
    // The catalogue as the program reads it.
    static std::string catalogueText() {
        return catalogue::readCatalogueText(catalogue::catalogueFilePath(ProgramFolder));
    }

    // Runs the plan with the hook in place; the catalogue writable again
    // afterwards (catalogueReadOnly).
    static testsupport::PlanRun runUnder(platform::files::CommitHook hook,
                                         recovery::PendingPlan plan) {
        const testsupport::PlanRun run =
            testsupport::runPlanWith(ProgramFolder, std::move(plan), std::move(hook));
        std::filesystem::permissions(native(catalogue::catalogueFilePath(ProgramFolder)),
                                     std::filesystem::perms::owner_all);
        return run;
    }
    // Makes the catalogue read-only (writing it fails with 75); no hook.
    static platform::files::CommitHook catalogueReadOnly() {
        std::filesystem::permissions(native(catalogue::catalogueFilePath(ProgramFolder)),
                                     std::filesystem::perms::owner_read);
        return {};
    }

    // A run that filed nothing, told once: the catalogue as it was, and
    // "guangpan" holding names (the disc's files and the user's, no record,
    // no staged file).
    static void expectNothingFiled(const testsupport::PlanRun& run, const std::string& told,
                                   const std::vector<std::string>& names) {
        EXPECT_EQ(run.result, recovery::RunResult::Failed);
        EXPECT_EQ(run.told, std::vector<std::string>{told});
        EXPECT_EQ(catalogueText(), StartCatalogue);
        EXPECT_EQ(guangpan(), names);
    }

    // A plan refused as the case says, with nothing written: the catalogue as
    // it was, and "guangpan" holding "老歌"'s index and UnfiledIndex's.
    template <class Plan>
    static void expectRefused(const recovery::Planned<Plan>& planned, const RefusalCase& c) {
        EXPECT_FALSE(planned.plan);
        EXPECT_EQ(planned.refusal, c.refusal);
        EXPECT_EQ(catalogueText(), StartCatalogue);
        EXPECT_EQ(guangpan(), (std::vector<std::string>{"无行.wcd", "老歌.wcd"}));
    }

    // A run that filed the disc, told nothing, with its index in "guangpan"
    // beside "老歌"'s, recorded as the command's own (by the identity it
    // stands under now) while it ran.
    static void expectFiled(const testsupport::PlanRun& run, const RecordWatch& record,
                            const std::string& disc) {
        EXPECT_EQ(run.result, recovery::RunResult::Done);
        EXPECT_TRUE(run.told.empty());
        EXPECT_EQ(record.own(), catalogue::indexFileIdentity(ProgramFolder, disc + ".wcd"));
        EXPECT_EQ(guangpan(), (std::vector<std::string>{disc + ".wcd", "老歌.wcd"}));
    }
};

}  // namespace new_disc_plan_test
