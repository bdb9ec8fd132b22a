// What the user sees at a start that finds a record of unfinished work: a
// mirror copy run cut short is finished forward with the copies it made, and
// a record the program cannot understand is set aside under a new name; each
// is told in one box before the main window, which then works as usual. The
// boxes are kept as screenshots among the test artifacts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <filesystem>

#include "copies/mirror_folders.h"
#include "copies/mirror_run.h"
#include "copies/mirror_steps.h"
#include "discpage/disc_page_steps.h"
#include "discpage/line_drop_work.h"
#include "gui_fixture.h"
#include "recovery/pending_work.h"

using guitest::GuiMachine;

namespace {

std::string artifact(const char* name) { return guitest::artifactFolder() + "/" + name; }

TEST(UnfinishedWorkOnTheDesktop, ARecordNotUnderstoodIsSetAsideAndToldInOneBox) {
    GuiMachine m;
    const std::string& pending = testsupport::PendingRecord;
    m.h.write("C:\\zelbrin\\ini.ini", "|音乐\r\n#a#1#r#\r\n");
    m.h.write("C:\\zelbrin\\guangpan\\a.wcd", "E:\\\r\nE:\\x.txt[1]\r\n");
    // A record naming a live disc's index as a file its command made.
    m.h.write(pending, "import\r\nname=b\r\nmake=a.wcd\r\n");

    QString text;
    int boxes = 0;
    guitest::whenModal<QMessageBox>(QStringLiteral("提示"), [&](QMessageBox* box) {
        ++boxes;
        text = box->text();
        EXPECT_TRUE(box->grab().save(QString::fromStdString(artifact("pending_set_aside.png"))));
        QTest::keyClick(box, Qt::Key_Return);
    });
    gui::FormView& v = m.showMain();
    QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(text.contains(QString::fromStdString(pending))) << text.toStdString();
    const QRegularExpression setAside(
        QStringLiteral(R"(C:\\zelbrin\\guangpan\\pending-[0-9-]+\.bad)"));
    const QRegularExpressionMatch found = setAside.match(text);
    ASSERT_TRUE(found.hasMatch()) << text.toStdString();
    EXPECT_FALSE(m.h.exists(pending));
    EXPECT_EQ(m.h.read(found.captured().toStdString()), "import\r\nname=b\r\nmake=a.wcd\r\n");
    // Nothing the record named was touched, and the window is up.
    EXPECT_EQ(m.h.read("C:\\zelbrin\\guangpan\\a.wcd"), "E:\\\r\nE:\\x.txt[1]\r\n");
    EXPECT_TRUE(v.window()->isVisible());
    EXPECT_GT(std::filesystem::file_size(artifact("pending_set_aside.png")), 1000u);
}

// A run that had copied two of its files when it was cut: the next start
// records both copies in the index and says how many there are.
TEST(UnfinishedWorkOnTheDesktop, AMirrorRunCutShortIsFinishedForwardAndTold) {
    using namespace mirror_test;
    GuiMachine m;
    writeDiscs(m.h);
    const std::string target = Target;
    copies::recordMirrorFolder(m.h.settings, copies::resolvedFolderOf(target).value());
    m.h.write(
        "C:\\zelbrin\\guangpan\\pending.ini",
        recovery::formatPendingWork(copies::mirrorRunRecord(
            Photos, PhotosIndex, target, copies::mirrorRunStartTime(), {"", "docs", "docs\\img"})));
    m.h.write(target + "\\c.txt", "ccccc");
    m.h.write(target + "\\docs\\a.txt", "aaaa");

    QString text;
    int boxes = 0;
    guitest::whenModal<QMessageBox>(QStringLiteral("提示"), [&](QMessageBox* box) {
        ++boxes;
        text = box->text();
        EXPECT_TRUE(box->grab().save(QString::fromStdString(artifact("mirror_run_finished.png"))));
        QTest::keyClick(box, Qt::Key_Return);
    });
    m.showMain();
    QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, QStringLiteral("上次没有做完的“把打标记的文件拷贝到硬盘形成映象文件”已经完成："
                                   "2个文件已经拷贝到硬盘。"));
    EXPECT_FALSE(m.h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    const std::string index = m.h.read(PhotosIndex);
    EXPECT_NE(index.find("F:\\c.txt[5]($){" + target + "\\c.txt}"), std::string::npos) << index;
    EXPECT_NE(index.find("F:\\docs\\a.txt[4]($){" + target + "\\docs\\a.txt}"), std::string::npos)
        << index;
}

// A drop of a hard-disk file cut short with the file gone and its line still
// in the index, its drive away at the next start: the start tells the wait.
// The drive comes back, and the user resizes and maximises the window: no box
// opens from inside the window's resize (Qt lays the window out there); the
// work is finished and told in one box before the user's next click, and the
// window goes on working.
TEST(UnfinishedWorkOnTheDesktop, AResizeNeverTellsFinishedWorkTheNextClickDoes) {
    using namespace disc_page_test;
    GuiMachine m;
    const std::string disk = "C:\\disk", file = "D:\\music\\pop\\live\\a.mp3";
    // The pop folder's index on D:, and the same without live\a.mp3.
    std::string index, dropped;
    for (const std::string_view line : PopIndex) {
        const std::string onD = "D:" + std::string(line.substr(2)) + "\r\n";
        index += onD;
        if (line != PopIndex[5]) dropped += onD;
    }
    m.h.write(indexPath(Pop), index);
    m.h.write("C:\\zelbrin\\ini.ini", Catalogue);
    m.h.makeFolder(disk + "\\music\\pop\\live");
    m.h.write("C:\\zelbrin\\guangpan\\pending.ini",
              recovery::formatPendingWork(discpage::lineDropWork(indexPath(Pop), file, "7", file)));

    // Every box "提示" that opens is answered and its text kept, wherever it
    // opens.
    QStringList told;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->windowTitle() != QStringLiteral("提示")) return;
        told << box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    answerer.start(10);
    gui::FormView& v = m.showMain();
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("驱动器 D: 现在不可用"))) << told[0].toStdString();

    // The drive back; the window resized twice, maximised and restored.
    m.h.drives().set({.name = "D:", .folder = m.h.nativePath(disk)});
    QMainWindow* window = qobject_cast<QMainWindow*>(v.window());
    ASSERT_TRUE(window);
    for (const QSize grow : {QSize(120, 80), QSize(-60, 40)}) {
        window->resize(window->size() + grow);
        QApplication::processEvents();
    }
    window->showMaximized();
    QApplication::processEvents();
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(m.h.read(indexPath(Pop)), index);
    EXPECT_TRUE(m.h.exists("C:\\zelbrin\\guangpan\\pending.ini"));

    // The next click tells the work done, once; the window is laid out anew.
    QTabBar* tabs = m.widgetOf<QWidget>(m.form.TabStrip1)->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[1].toStdString(), recovery::pendingWorkReport(discpage::LineDropCaption, true));
    EXPECT_FALSE(m.h.exists("C:\\zelbrin\\guangpan\\pending.ini"));
    EXPECT_EQ(m.h.read(indexPath(Pop)), dropped);
    EXPECT_EQ(m.form.TabStrip1.selectedItem()->index(), 2);
    window->resize(window->size() + QSize(40, 40));
    QApplication::processEvents();
    EXPECT_EQ(told.size(), 2);
    // The window's model follows the window (15 twips to a pixel).
    EXPECT_EQ(m.form.scaleWidth(), 15.0 * window->centralWidget()->width());
}

// A hard-disk file's drop cut short while its disk (D:) is away: the start
// says the work goes on once the drive is back; a multi-file command asks
// whether to give the work up, and 是 sets the record aside, says what was
// done and what not, and lets the command go on (its file dialog opens).
TEST(UnfinishedWorkOnTheDesktop, AWaitForADriveAwayIsGivenUpAtACommand) {
    GuiMachine m;
    const std::string& pending = testsupport::PendingRecord;
    const std::string record =
        "drop file line\r\nindex=C:\\zelbrin\\guangpan\\pop_hard.wcd\r\n"
        "path=D:\\music\\pop\\a.mp3\r\nsize=7\r\nfile=D:\\music\\pop\\a.mp3\r\n";
    const std::string index = "D:\\music\\pop\\|live\r\nD:\\music\\pop\\a.mp3[7]\r\n";
    m.h.write("C:\\zelbrin\\ini.ini", "|音乐\r\n#pop_hard#8#流行歌曲#\r\n");
    m.h.write("C:\\zelbrin\\guangpan\\pop_hard.wcd", index);
    m.h.write(pending, record);

    QString started;
    guitest::whenModal<QMessageBox>(QStringLiteral("提示"), [&](QMessageBox* box) {
        started = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    gui::FormView& v = m.showMain();
    QApplication::processEvents();
    EXPECT_TRUE(started.startsWith(QStringLiteral("不能查看文件: D:\\music\\pop\\a.mp3")))
        << started.toStdString();
    EXPECT_TRUE(started.contains(QStringLiteral("驱动器 D: 现在不可用"))) << started.toStdString();
    ASSERT_TRUE(m.h.exists(pending));

    QString asked, given;
    bool dialog = false;
    guitest::whenModal<QMessageBox>(QStringLiteral("提示"), [&](QMessageBox* box) {
        asked = box->text();
        EXPECT_TRUE(box->grab().save(QString::fromStdString(artifact("pending_give_up.png"))));
        QAbstractButton* yes = guitest::buttonWithText(box, QStringLiteral("是"));
        ASSERT_NE(yes, nullptr);
        // 否 is the default: Return keeps the wait.
        EXPECT_EQ(box->defaultButton(), guitest::buttonWithText(box, QStringLiteral("否")));
        guitest::whenModal<QMessageBox>(QStringLiteral("提示"), [&](QMessageBox* told) {
            given = told->text();
            QTest::keyClick(told, Qt::Key_Return);
            guitest::whenModal<QFileDialog>(QStringLiteral("打开"), [&](QFileDialog* files) {
                dialog = true;
                files->reject();
            });
        });
        yes->click();
    });
    QAction* item = guitest::menuAction(v.mainWindow(), QStringLiteral("文件"),
                                        QStringLiteral("导入光盘索引文件"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(asked.contains(QStringLiteral("不再等驱动器 D: 吗？"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("从目录文件中删除这个文件"))) << asked.toStdString();
    EXPECT_TRUE(
        given.startsWith(QStringLiteral("已经放弃上次没有做完的“从目录文件中删除这个文件”")))
        << given.toStdString();
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(m.h.exists(pending));
    const QRegularExpressionMatch found =
        QRegularExpression(QStringLiteral(R"(C:\\zelbrin\\guangpan\\pending-[0-9-]+\.bad)"))
            .match(given);
    ASSERT_TRUE(found.hasMatch()) << given.toStdString();
    EXPECT_EQ(m.h.read(found.captured().toStdString()), record);
    EXPECT_EQ(m.h.read("C:\\zelbrin\\guangpan\\pop_hard.wcd"), index);
}

}  // namespace
