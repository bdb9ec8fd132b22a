// The keys of the file list and the result list on the desktop: real key
// events to the real widgets move the model's selection (never Qt's alone),
// and the row reached is previewed as a click on it previews it.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTreeWidget>
#include <string>

#include "gui_fixture.h"

using guitest::GuiMachine;
using guitest::reportOf;

namespace {

constexpr int Pictures = 40;
constexpr std::string_view Folder = "C:\\data\\pics\\";

// p00 .. p39, then z: pictures, so that each preview stays in the picture box.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < Pictures; ++i) out.push_back((i < 10 ? "p0" : "p") + std::to_string(i));
    out.push_back("z");
    return out;
}

std::string bitmap() { return guitest::imageBytes(4, 3, "BMP", Qt::darkGreen); }

QPoint centreOf(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QPoint(-1, -1) : tree->visualItemRect(found.first()).center();
}

class ListKeysOnTheDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string index;
        const std::string bytes = bitmap();
        for (const std::string& n : names()) {
            index += std::string(Folder) + n + ".bmp[" + std::to_string(bytes.size()) + "]\r\n";
            m.h.writeBytes(std::string(Folder) + n + ".bmp", bytes);
        }
        m.h.write("C:\\zelbrin\\guangpan\\pics_hard.wcd", index);
        m.h.write("C:\\zelbrin\\ini.ini", "|图片\r\n#pics_hard#1#图片#\r\n");
        m.showMain();
        // The page 光盘 opens the preview pane.
        QTabBar* tabs = m.widgetOf<QWidget>(m.form.TabStrip1)->findChild<QTabBar*>();
        ASSERT_TRUE(tabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_EQ(m.form.Toolbar1.button("preview").value(), 1);
    }

    // The picture the preview shows, by its name.
    std::string previewed() const {
        const std::string p = m.form.Picture1.picture();
        return p.starts_with(Folder) ? p.substr(Folder.size()) : "(" + p + ")";
    }
    std::string selected(const platform::ListView& list) const {
        const platform::ListItem* s = list.selectedItem();
        return s ? s->text() : "(none)";
    }
    // The rows Qt shows selected: the model's row alone.
    static QStringList qtSelected(QTreeWidget* report) {
        QStringList out;
        for (QTreeWidgetItem* i : report->selectedItems()) out << i->text(0);
        return out;
    }
    // Whether the row of that name lies wholly between the list's top and bottom.
    static bool wholeInView(QTreeWidget* report, const QString& text) {
        const auto found = report->findItems(text, Qt::MatchExactly);
        if (found.isEmpty()) return false;
        const QRect row = report->visualItemRect(found.first());
        return row.top() >= 0 && row.bottom() < report->viewport()->height();
    }
    std::string status() const { return m.form.StatusBar1.panel(2).text(); }

    GuiMachine m;
};

TEST_F(ListKeysOnTheDesktop, TheFileListStepsByKeysAndThePreviewFollows) {
    QTreeWidget* discs = m.widgetOf<QTreeWidget>(m.form.TreeView1);
    ASSERT_TRUE(discs);
    QTest::mouseClick(discs->viewport(), Qt::LeftButton, {},
                      centreOf(discs, QStringLiteral("pics_hard")));
    discs->expandAll();
    QApplication::processEvents();
    QTest::mouseClick(discs->viewport(), Qt::LeftButton, {},
                      centreOf(discs, QStringLiteral("pics")));
    QTreeWidget* files = reportOf(m, m.form.ListView1, 5);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->topLevelItemCount(), Pictures + 1);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, centreOf(files, "p00"));
    ASSERT_EQ(selected(m.form.ListView1), "p00");
    EXPECT_EQ(previewed(), "p00.bmp");

    const std::string of = "/" + std::to_string(Pictures + 1) + ")";
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(selected(m.form.ListView1), "p01");
    EXPECT_EQ(previewed(), "p01.bmp");
    EXPECT_EQ(status(), "p01.bmp(2" + of);
    EXPECT_EQ(qtSelected(files), QStringList{"p01"});

    QTest::keyClick(files, Qt::Key_End);
    EXPECT_EQ(selected(m.form.ListView1), "z");
    EXPECT_EQ(previewed(), "z.bmp");
    EXPECT_TRUE(wholeInView(files, "z"));
    QTest::keyClick(files, Qt::Key_Up);
    EXPECT_EQ(selected(m.form.ListView1), "p39");
    EXPECT_EQ(status(), "p39.bmp(40" + of);

    // Page Down steps by the rows the list shows whole, and brings the row
    // reached into view.
    QTest::keyClick(files, Qt::Key_Home);
    EXPECT_EQ(selected(m.form.ListView1), "p00");
    EXPECT_TRUE(wholeInView(files, "p00"));
    const int rowHeight = files->visualItemRect(files->topLevelItem(0)).height();
    ASSERT_GT(rowHeight, 0);
    const int page = files->viewport()->height() / rowHeight;
    ASSERT_GT(page, 1);
    ASSERT_LT(page, Pictures);
    QTest::keyClick(files, Qt::Key_PageDown);
    const platform::ListItem* reached = m.form.ListView1.selectedItem();
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->index(), 1 + page);
    EXPECT_EQ(previewed(), reached->text() + ".bmp");
    EXPECT_TRUE(wholeInView(files, QString::fromStdString(reached->text())));
    QTest::keyClick(files, Qt::Key_PageUp);
    EXPECT_EQ(selected(m.form.ListView1), "p00");
    EXPECT_TRUE(wholeInView(files, "p00"));

    // A letter reaches the next name beginning with it.
    QTest::keyClick(files, Qt::Key_Z);
    EXPECT_EQ(selected(m.form.ListView1), "z");
    EXPECT_EQ(previewed(), "z.bmp");
    QTest::keyClick(files, Qt::Key_P);  // wraps round
    EXPECT_EQ(selected(m.form.ListView1), "p00");
    EXPECT_EQ(qtSelected(files), QStringList{"p00"});
    EXPECT_EQ(m.form.FileCursor, 1);
    files->window()->grab().save(
        QString::fromStdString(guitest::artifactFolder() + "/list_keys_file_list.png"));
}

TEST_F(ListKeysOnTheDesktop, TheResultListStepsByKeysAndThePreviewFollows) {
    // Three file hits as a search of the disc's files lists them.
    const std::string size = "[" + std::to_string(bitmap().size()) + "]";
    guitest::showFileHits(
        m, "pics_hard", "1",
        {std::string(Folder) + "p00.bmp" + size, std::string(Folder) + "p01.bmp" + size,
         std::string(Folder) + "p02.bmp" + size});
    QTreeWidget* results = reportOf(m, m.form.ListView2, 3);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->topLevelItemCount(), 3);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->topLevelItem(0)).center());
    EXPECT_EQ(m.form.ResultCursor, 1);
    EXPECT_EQ(previewed(), "p00.bmp");

    QTest::keyClick(results, Qt::Key_Down);
    EXPECT_EQ(m.form.ListView2.selectedItem(), &m.form.ListView2.item(2));
    EXPECT_EQ(m.form.ResultCursor, 2);
    EXPECT_EQ(previewed(), "p01.bmp");
    EXPECT_EQ(status(), std::string(Folder) + "p01.bmp(2/3)");
    QTest::keyClick(results, Qt::Key_End);
    EXPECT_EQ(m.form.ResultCursor, 3);
    EXPECT_EQ(previewed(), "p02.bmp");
    EXPECT_EQ(results->selectedItems().size(), 1);
    EXPECT_EQ(results->indexOfTopLevelItem(results->selectedItems().value(0)), 2);
    QTest::keyClick(results, Qt::Key_Up);
    EXPECT_EQ(m.form.ResultCursor, 2);
    EXPECT_EQ(previewed(), "p01.bmp");
}

}  // namespace
