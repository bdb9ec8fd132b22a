// A record of work left for the start whose finisher cannot read a stored
// file it judges the work by (an index, the catalogue, class.ini, a software
// record, red.ini, size.ini) waits to read it: the start says it could not
// read that file, never that it could not save it, and the record and every
// file stay as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "copies/mirror_folders.h"
#include "pending_records_steps.h"
#include "recovery/pending_work.h"
#include "software/software_steps.h"
#include "support/fail_points.h"
#include "support/harness.h"
#include "support/unreadable_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Harness;

using namespace pending_records_test;

const std::string Catalogue = "C:\\zelbrin\\ini.ini";
const std::string DocsIndex = "C:\\zelbrin\\guangpan\\docs_hard.wcd";
const std::string PhotosIndex = "C:\\zelbrin\\guangpan\\[005]Photos.wcd";
const std::string ClassFile = "C:\\zelbrin\\class.ini";
const std::string RecordFile = "C:\\zelbrin\\software\\A.txt";
const std::string RedIni = "C:\\zelbrin\\red.ini";
const std::string SizeIni = "C:\\zelbrin\\size.ini";
const std::string Target = "C:\\mirror\\[005]Photos";

// The hard-disk disc docs_hard, its a.txt renamed to b.txt; the disc old
// renamed to new (the catalogue files new, old's index is gone); the CD [005]Photos with a run's
// whole copy of its ticked c.txt in the mirror folder; the software record
// A filed under Tools\Net; the mirror disc list and the copied size.
void writeMachine(Harness& h) {
    h.write(Catalogue, "|docs\r\n#docs_hard#1#r#\r\n#new#2#r#\r\n#[005]Photos#3#r#\r\n");
    h.write(DocsIndex, "C:\\data\\docs\\|docs\r\nC:\\data\\docs\\a.txt[2]($)\r\n");
    h.write("C:\\data\\docs\\b.txt", "bb");
    h.write("C:\\zelbrin\\guangpan\\new.wcd", "E:\\\r\n");
    h.write(PhotosIndex, "F:\\|docs\r\nF:\\c.txt[5]($)\r\n");
    h.write(Target + "\\c.txt", "ccccc");
    copies::recordMirrorFolder(h.settings, copies::resolvedFolderOf(Target).value());
    h.write(ClassFile, "==Tools\r\n=Net\r\n{#$}A\r\n");
    h.write(RecordFile, software_test::recordText("A", "Tools\\Net"));
    h.write(RedIni, "old\r\n");
    h.write(SizeIni, " 1000\r\n");
}

const std::string MirrorRun = "mirror copy\r\ndisc=[005]Photos\r\nindex=" + PhotosIndex +
                              "\r\ntarget=" + Target + "\r\nstarted=0\r\nfolder=\r\n";
const std::string MirrorRunWithResults =
    MirrorRun + "total=1005\r\nfile=F:\\c.txt\r\nsize=5\r\n" + "copy=" + Target + "\\c.txt\r\n";

// The deletion of a copy (gone already) past its switch: the index no
// longer names it; its folder, the target as recorded, is put in per machine.
constexpr std::string_view FolderHere = "@folder@";
const std::string CopyDeletion =
    "delete copy\r\ndisc=[005]Photos\r\nindex=" + PhotosIndex + "\r\ncopy=" + Target +
    "\\gone.txt\r\nfolder=" + std::string(FolderHere) + "\r\nbefore=1000\r\nafter=995\r\n";

TEST(PendingRecordReads, AFileAFinisherCannotReadIsToldAsARead) {
    struct Case {
        const char* what;
        std::string record;
        std::string unreadable;  // the file the finisher waits to read
    };
    const std::vector<Case> cases = {
        {"a line drop, the index",
         "drop file line\r\nindex=" + DocsIndex +
             "\r\npath=C:\\data\\docs\\a.txt\r\nsize=2\r\nfile=C:\\data\\docs\\a.txt\r\n",
         DocsIndex},
        {"a line drop, the catalogue",
         "drop file line\r\nindex=" + DocsIndex +
             "\r\npath=C:\\data\\docs\\a.txt\r\nsize=2\r\nfile=C:\\data\\docs\\a.txt\r\n",
         Catalogue},
        {"a file rename, the index",
         "rename file\r\nindex=" + DocsIndex +
             "\r\nold=C:\\data\\docs\\a.txt\r\nnew=C:\\data\\docs\\b.txt\r\n",
         DocsIndex},
        {"a removal of every mark, the index",
         "remove marks\r\ndisc=docs_hard\r\nindex=" + DocsIndex + "\r\n", DocsIndex},
        {"a software record saved, its file",
         "save software record\r\nname=A\r\ncategory=Tools\\Net\r\nmoved=0\r\n", RecordFile},
        {"a software record saved, class.ini",
         "save software record\r\nname=A\r\ncategory=Tools\\Net\r\nmoved=0\r\n", ClassFile},
        {"a software record renamed, class.ini", "rename software record\r\nold=A\r\nnew=B\r\n",
         ClassFile},
        {"a software record deleted, class.ini", "delete software record\r\nname=B\r\n", ClassFile},
        {"a disc renamed, the catalogue",
         "change disc\r\nold=old\r\nnew=new\r\nmake=new.wcd\r\ndrop=old.wcd\r\n", Catalogue},
        {"a disc renamed, the mirror disc list",
         "change disc\r\nold=old\r\nnew=new\r\nmake=new.wcd\r\ndrop=old.wcd\r\n", RedIni},
        {"a mirror run, the index", MirrorRun, PhotosIndex},
        {"a mirror run, size.ini", MirrorRun, SizeIni},
        {"a mirror run with its results, the index", MirrorRunWithResults, PhotosIndex},
        {"a mirror run with its results, the catalogue", MirrorRunWithResults, Catalogue},
        {"a copy deletion, the index", CopyDeletion, PhotosIndex},
        {"a copy deletion, size.ini", CopyDeletion, SizeIni},
    };
    for (const Case& c : cases) {
        const std::string command = c.record.substr(0, c.record.find("\r\n"));
        const recovery::PendingCommand* entry = recovery::findPendingCommand(command);
        ASSERT_NE(entry, nullptr) << command;
        const std::string caption(entry->caption);
        for (const testsupport::Unreadable kind : testsupport::unreadableKinds()) {
            SCOPED_TRACE(std::string(c.what) + ", " + testsupport::kindName(kind));
            Harness h;
            writeMachine(h);
            std::string record = c.record;
            if (const std::size_t at = record.find(FolderHere); at != std::string::npos)
                record.replace(at, FolderHere.size(), copies::resolvedFolderOf(Target).value());
            h.writeBytes(Pending, record);
            fs::remove(h.nativePath(c.unreadable));
            const testsupport::UnreadableFile bad(h.nativePath(c.unreadable), kind);
            const testsupport::OutsideSnapshot before = testsupport::machineFiles(h);
            const std::vector<std::string> told = testsupport::finishingAtStart(h);
            // A link in guangpan spelt like a disc's index, no file of the
            // disc's, is told as a link where the finisher looks the index
            // up by the store map (a record naming an index alone); one that
            // reads the index its record names reads what the link leads to.
            const bool indexLink = kind == testsupport::Unreadable::DeviceLink &&
                                   c.unreadable == DocsIndex &&
                                   (command == "drop file line" || command == "rename file");
            const std::string reason = indexLink ? "它不是普通文件，而是一个链接" : bad.reason();
            EXPECT_EQ(told, std::vector<std::string>{"不能读取文件: " + c.unreadable + reason +
                                                     "\r\n“" + caption +
                                                     "”还没有做完，程序将在下次启动时读取这个文件，"
                                                     "再接着做“" +
                                                     caption + "”。"});
            EXPECT_EQ(testsupport::machineFiles(h), before);
            EXPECT_TRUE(bad.unchanged());
        }
    }
}

}  // namespace
