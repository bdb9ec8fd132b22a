// The mirror copies of a disc spelt several ways, and of a disc without a
// catalogue line: every line of red.ini that means the disc (by the store
// map) colours its node in both trees, a run adds its line only when none
// means the disc, removing every mark takes every such line away, and a disc
// that is an index file alone records its copies as a filed disc does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "copies/mirror_run.h"
#include "discpage/disc_page_steps.h"
#include "discpage/marks_removal_work.h"
#include "mirror_run_steps.h"
#include "mirror_steps.h"
#include "platform/controls/treeview.h"
#include "recovery/pending_work.h"
#include "support/committed_temp_files.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

using namespace mirror_run_test;

namespace {

// "abc" filed in 照片 with the index "ABC.wcd" (a program folder brought
// from Windows), "Other" filed with its own, and "loose.wcd" that the
// catalogue does not file.
constexpr const char* Guangpan = "C:\\zelbrin\\guangpan\\";
constexpr const char* AbcIndex = "C:\\zelbrin\\guangpan\\ABC.wcd";
constexpr const char* LooseIndex = "C:\\zelbrin\\guangpan\\loose.wcd";
constexpr std::string_view SpelledCatalogue =
    "|照片\r\n#abc#5#照片盘#\r\n|其他\r\n#Other#6#别的#\r\n";
constexpr const char* Ticked = "F:\\c.txt[5]($)";

void writeStore(testsupport::Harness& h, std::string_view redIni) {
    h.write(AbcIndex, lines({Ticked}));
    h.write(std::string(Guangpan) + "Other.wcd", lines({"F:\\o.txt[1]"}));
    h.write(LooseIndex, lines({Ticked}));
    h.write("C:\\zelbrin\\ini.ini", SpelledCatalogue);
    h.write(RedIni, redIni);
    h.write(SizeIni, " 1000\r\n");
    h.write("E:\\c.txt", "ccccc");
}

platform::Node& discListNode(Form1& f, std::string_view text) {
    return disc_page_test::node(f.TreeView1, text);
}
platform::Node& categoryNode(Form1& f, std::string_view path) {
    return disc_page_test::node(f.TreeView2, path);
}

// Whether the disc's node in each tree shows the mirror colour.
struct Coloured {
    bool discList = false;
    bool categories = false;
    bool operator==(const Coloured&) const = default;
};
Coloured colouredAbc(Form1& f) {
    return {discListNode(f, "ABC").foreColor() == f.CopyFileColor,
            categoryNode(f, "照片\\abc").foreColor() == f.CopyFileColor};
}
void PrintTo(const Coloured& c, std::ostream* os) {
    *os << "{discList " << c.discList << ", categories " << c.categories << "}";
}

// red.ini under any spelling that means the disc colours its node in both
// trees at the start and after each tree's 刷新; a line of no disc's, or of
// another disc, colours none of them.
TEST(MirrorListOfASpelledDisc, ColoursTheDiscsNodeInBothTreesWhateverTheSpelling) {
    struct Case {
        const char* list;
        bool coloured;
    };
    for (const Case& c : std::vector<Case>{{"ABC\r\n", true},
                                           {"abc\r\n", true},
                                           {"aBc\r\n", true},
                                           {"Other\r\nABC\r\n", true},
                                           {"Other\r\nabcd\r\n", false}}) {
        SCOPED_TRACE(c.list);
        testsupport::Harness h;
        writeStore(h, c.list);
        h.start();
        EXPECT_EQ(colouredAbc(h.form), (Coloured{c.coloured, c.coloured}));
        h.form.refresh1_Click();
        h.form.refresh2_Click();
        EXPECT_EQ(colouredAbc(h.form), (Coloured{c.coloured, c.coloured}));
        EXPECT_NE(discListNode(h.form, "loose").foreColor(), h.form.CopyFileColor);
    }
}

// A run on the disc adds no line when one means it already (an earlier
// release's "ABC"), adds "abc" when none does, and colours the disc's node
// in both trees at once.
TEST(MirrorListOfASpelledDisc, ARunAddsItsLineOnlyWhenNoneMeansTheDisc) {
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : std::vector<Case>{{"ABC\r\n", "ABC\r\n"},
                                           {"Other\r\nAbc\r\n", "Other\r\nAbc\r\n"},
                                           {"Other\r\n", "Other\r\nabc\r\n"},
                                           {"", "abc\r\n"}}) {
        SCOPED_TRACE(c.before);
        testsupport::Harness h;
        writeStore(h, c.before);
        h.start();
        openDiscIn(h, "ABC");
        answerRunIn(h, "abc", "C:\\mirror\\abc");
        h.form.copytag.userClick();
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.ui.messages().size(), 1u);  // the disc's name asked alone
        EXPECT_EQ(h.read(AbcIndex), lines({"F:\\c.txt[5]($){C:\\mirror\\abc\\c.txt}"}));
        EXPECT_EQ(h.read(RedIni), c.after);
        EXPECT_EQ(h.readBytes(SizeIni), " 1005\r\n");
        EXPECT_EQ(colouredAbc(h.form), (Coloured{true, true}));
    }
}

// 去掉所有标记 takes every line that means the disc out of red.ini (and its
// finisher after a cut the same), leaves another disc's line, and the
// disc's node loses the mirror colour in both trees.
TEST(MirrorListOfASpelledDisc, RemovingTheMarksTakesEveryLineThatMeansTheDisc) {
    testsupport::Harness h;
    writeStore(h, "ABC\r\nOther\r\nabc\r\n");
    h.write(AbcIndex, lines({"F:\\c.txt[5]($){C:\\mirror\\abc\\c.txt}"}));
    h.start();
    ASSERT_EQ(colouredAbc(h.form), (Coloured{true, true}));
    openDiscIn(h, "ABC");
    h.ui.answerMsgBox(
        platform::MsgOK,
        "如果在硬盘上的映象文件不需要，请在资源管理器里删除！否则将不能再次建立映象文件。");
    h.form.deleteAllred_Click();
    h.ui.verifyAllUsed();
    EXPECT_EQ(h.read(AbcIndex), lines({"F:\\c.txt[5]"}));
    EXPECT_EQ(h.read(RedIni), "Other\r\n");
    EXPECT_EQ(colouredAbc(h.form), (Coloured{false, false}));
    EXPECT_EQ(discListNode(h.form, "Other").foreColor(), h.form.CopyFileColor);
    EXPECT_EQ(categoryNode(h.form, "其他\\Other").foreColor(), h.form.CopyFileColor);

    // The finisher of a removal cut short after the index: the same lines go.
    h.write(RedIni, "aBC\r\nOther\r\nABC\r\nabc\r\n");
    const recovery::FinishOutcome outcome = discpage::finishMarksRemoval(
        testsupport::Harness::ProgramFolder, discpage::marksRemovalWork("abc", AbcIndex));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(h.read(RedIni), "Other\r\n");
}

// A disc that is an index file alone ("loose.wcd" without a line, or a
// hand-copied "ABC.wcd" beside a filed "abc" with "abc.wcd") is a disc for
// the run: its copies are recorded in its own index, size.ini and red.ini,
// with no box, and its node takes the mirror colour; the filed disc's files
// stay as they were.
TEST(MirrorRunOfADiscWithoutALine, RecordsItsCopiesAsAFiledDiscDoes) {
    struct Case {
        const char* what;
        const char* disc;
        const char* index;
    };
    for (const Case& c :
         std::vector<Case>{{"loose", "loose", LooseIndex}, {"ABC beside abc", "ABC", AbcIndex}}) {
        SCOPED_TRACE(c.what);
        testsupport::Harness h;
        writeStore(h, "Other\r\n");
        const std::string filedIndex = std::string(Guangpan) + "abc.wcd";
        // Beside "ABC.wcd", spelt exactly so.
        if (std::string_view(c.disc) == "ABC")
            testsupport::writeBytes(
                std::filesystem::path(h.nativePath("C:\\zelbrin\\guangpan")) / "abc.wcd",
                lines({"F:\\f.txt[2]($)"}));
        h.start();
        openDiscIn(h, c.disc);
        const std::string target = "C:\\mirror\\" + std::string(c.disc);
        answerRunIn(h, c.disc, target);
        h.form.copytag.userClick();
        h.ui.verifyAllUsed();
        EXPECT_EQ(h.ui.messages().size(), 1u);  // the disc's name asked alone
        EXPECT_EQ(h.read(target + "\\c.txt"), "ccccc");
        EXPECT_EQ(h.read(c.index), lines({"F:\\c.txt[5]($){" + target + "\\c.txt}"}));
        EXPECT_EQ(h.readBytes(SizeIni), " 1005\r\n");
        EXPECT_EQ(h.read(RedIni), "Other\r\n" + std::string(c.disc) + "\r\n");
        EXPECT_EQ(h.form.StatusBar1.panel(2).text(), "1个文件已经拷贝到硬盘！");
        EXPECT_EQ(discListNode(h.form, c.disc).foreColor(), h.form.CopyFileColor);
        EXPECT_FALSE(h.exists(Pending));
        if (std::string_view(c.disc) == "ABC") {
            EXPECT_EQ(h.read(filedIndex), lines({"F:\\f.txt[2]($)"}));
            EXPECT_NE(discListNode(h.form, "abc").foreColor(), h.form.CopyFileColor);
        }
    }
}

// The same run cut short before each of its changes: the next start
// records exactly the copy it made in the disc's index, size.ini and
// red.ini and says so, or takes back a run that copied nothing; never
// "finished" with nothing recorded.
TEST(MirrorRunOfADiscWithoutALine, CutShortItIsRecordedAtTheNextStart) {
    const std::string target = "C:\\mirror\\loose";
    int finished = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before change " + std::to_string(step));
        testsupport::Harness h;
        writeStore(h, "Other\r\n");
        recordTargetIn(h, target);
        h.start();
        openDiscIn(h, "loose");
        if (!testsupport::runKilledBefore(step, [&] {
                answerRunIn(h, "loose", target);
                h.form.copytag.userClick();
            }))
            break;
        testsupport::ageAllTempFiles(h);
        const bool pending = h.exists(Pending);
        const bool copied = h.exists(target + "\\c.txt");
        testsupport::Harness next(h, testsupport::Harness::NextStart);
        if (pending)
            next.ui.answerMsgBox(
                platform::MsgOK,
                copied ? finishedReport(1) : recovery::pendingWorkReport(RunCaption, false));
        next.start();
        next.ui.verifyAllUsed();
        EXPECT_FALSE(next.exists(Pending));
        if (copied) {
            ++finished;
            EXPECT_EQ(next.read(LooseIndex), lines({"F:\\c.txt[5]($){" + target + "\\c.txt}"}));
            EXPECT_EQ(next.readBytes(SizeIni), " 1005\r\n");
            EXPECT_EQ(next.read(RedIni), "Other\r\nloose\r\n");
        } else {
            EXPECT_EQ(next.read(LooseIndex), lines({Ticked}));
            EXPECT_EQ(next.readBytes(SizeIni), " 1000\r\n");
            EXPECT_EQ(next.read(RedIni), "Other\r\n");
        }
    }
    EXPECT_GT(finished, 0);
}

// A run's record as the previous release wrote it, which does not say
// whether the disc has a catalogue line, left by a run cut short once it
// had copied c.txt (with its results written into the record, or before):
// the next start judges the disc by the store map, the disc whose own index
// the record names, and records the copy there as a filed disc's, saying
// so. With that index gone meanwhile the copy is recorded nowhere, and the
// start says so instead of "finished".
TEST(MirrorRunOfADiscWithoutALine, ARecordOfThePreviousReleaseIsJudgedByTheStoreMap) {
    struct Case {
        const char* what;
        const char* disc;
        const char* index;
        bool results;
        bool gone;  // the index removed before the start
    };
    for (const Case& c : std::vector<Case>{
             {"loose", "loose", LooseIndex, false, false},
             {"loose, with results", "loose", LooseIndex, true, false},
             {"ABC beside abc", "ABC", AbcIndex, false, false},
             {"ABC beside abc, with results", "ABC", AbcIndex, true, false},
             {"filed abc with ABC.wcd", "abc", AbcIndex, false, false},
             {"loose gone, with results", "loose", LooseIndex, true, true},
         }) {
        SCOPED_TRACE(c.what);
        testsupport::Harness h;
        writeStore(h, "Other\r\n");
        const bool beside = std::string_view(c.disc) == "ABC";
        if (beside)
            testsupport::writeBytes(
                std::filesystem::path(h.nativePath("C:\\zelbrin\\guangpan")) / "abc.wcd",
                lines({"F:\\f.txt[2]($)"}));
        const std::string target = "C:\\mirror\\" + std::string(c.disc);
        recordTargetIn(h, target);
        const std::int64_t started = copies::mirrorRunStartTime();
        h.write(target + "\\c.txt", "ccccc");
        std::string record = "mirror copy\r\ndisc=" + std::string(c.disc) + "\r\nindex=" + c.index +
                             "\r\ntarget=" + target + "\r\nstarted=" + std::to_string(started) +
                             "\r\nfolder=\r\n";
        if (c.results)
            record += "total=1005\r\nfile=F:\\c.txt\r\nsize=5\r\ncopy=" + target + "\\c.txt\r\n";
        h.write(Pending, record);
        if (c.gone) std::filesystem::remove(h.nativePath(c.index));
        h.ui.answerMsgBox(platform::MsgOK,
                          c.gone
                              ? "上次没有做完的“" + std::string(RunCaption) + "”没有做完：光盘“" +
                                    c.disc + "”在拷贝期间已被改名或删除，拷贝的文件没有记入索引。"
                              : finishedReport(1));
        h.start();
        h.ui.verifyAllUsed();
        EXPECT_FALSE(h.exists(Pending));
        EXPECT_EQ(h.read(target + "\\c.txt"), "ccccc");
        if (c.gone) {
            EXPECT_EQ(h.readBytes(SizeIni), " 1000\r\n");
            EXPECT_EQ(h.read(RedIni), "Other\r\n");
            continue;
        }
        EXPECT_EQ(h.read(c.index), lines({"F:\\c.txt[5]($){" + target + "\\c.txt}"}));
        EXPECT_EQ(h.readBytes(SizeIni), " 1005\r\n");
        // Its line in red.ini: the name the record gives, unless a line
        // means the disc already.
        EXPECT_EQ(h.read(RedIni), "Other\r\n" + std::string(c.disc) + "\r\n");
        if (beside) {
            EXPECT_EQ(h.read(std::string(Guangpan) + "abc.wcd"), lines({"F:\\f.txt[2]($)"}));
        }
    }
}

}  // namespace
