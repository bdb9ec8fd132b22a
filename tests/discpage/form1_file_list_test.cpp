// The file list's own events on the disc page: a folder row clicked twice,
// the column headers, the right button's pop-up menu, the place shown on a
// release, and the three views of the menu 选项.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disc_page_steps.h"

using namespace disc_page_test;
using Strings = std::vector<std::string>;

// A second click on a folder row lists that folder only when it comes less than 1.5 s after the
// first click's rounded time.
TEST_F(DiscPage, TwoClicksOnAFolderRowWithinASecondAndAHalfListIt) {
    struct Case {
        double first, second;
        bool lists;
    };
    // The first click's time is kept in whole seconds, a half to the even one.
    for (const Case& c : std::vector<Case>{{100.6, 102.4, true},
                                           {100.4, 101.6, false},
                                           {301.5, 303.4, true},
                                           {300.5, 301.9, false}}) {
        // Worked cases: 100.6 is kept as 101, and 102.4 - 101 = 1.4, so the folder is listed.
        // 100.4 is kept as 100, and 101.6 - 100 = 1.6, so it is not. 301.5 rounds to 302, giving
        // 1.4, so it is listed. 300.5 rounds to 300, giving 1.9, so it is not.
        clickDiscList({Tools, "[003]Tools\\E:"});
        f().FileCursor = 3;
        // A click on another row 50 s earlier means the first docs click cannot pair with some
        // earlier click.
        h.clock.setSeconds(c.first - 50);
        f().ListView1.userClickItem(row(f(), "pics"));
        h.clock.setSeconds(c.first);
        f().ListView1.userClickItem(row(f(), "docs"));
        h.clock.setSeconds(c.second);
        f().ListView1.userClickItem(row(f(), "docs"));
        const std::string listed = c.lists ? "[003]Tools\\E:\\docs" : "[003]Tools\\E:";
        EXPECT_EQ(f().TreeView1.selectedItem()->fullPath(), listed) << c.first;
        EXPECT_EQ(f().alreadystr, listed);
        // docs holds 8 entries in the index: img, me@home and six files.
        EXPECT_EQ(f().ListView1.count(), c.lists ? 8 : 5) << c.first;
        EXPECT_EQ(f().FileCursor, 3);
        if (c.lists) {
            EXPECT_TRUE(node(f().TreeView1, listed).expanded());
            // The row's key is its whole index text, size and marks included, and this row comes
            // up checked.
            EXPECT_EQ(row(f(), "Readme").key(), "Readme.TXT[3000]($)");
            EXPECT_TRUE(row(f(), "Readme").checked());
        }
    }
}

TEST_F(DiscPage, ASecondClickFindsTheFolderAmongTheListedFoldersChildren) {
    // pics\img is keyed "img@"; the row reads img.
    clickDiscList({Tools, "[003]Tools\\E:\\pics"});
    f().ListView1.userClickItem(row(f(), "img"));
    f().ListView1.userClickItem(row(f(), "img"));
    EXPECT_EQ(f().TreeView1.selectedItem()->fullPath(), "[003]Tools\\E:\\pics\\img");
    // The 55-byte file shows as 1K, with no remark and no usage.
    EXPECT_EQ(rows(f()), Strings{"d.jpg[55] | d | jpg | 1K |  |  | 17"});
}

TEST_F(DiscPage, FileRowsAndTheCategoryPageListNothingOnAClick) {
    clickDiscList({Tools, "[003]Tools\\E:\\docs"});
    f().ListView1.userClickItem(row(f(), "a.txt"));
    f().ListView1.userClickItem(row(f(), "a.txt"));
    EXPECT_EQ(f().TreeView1.selectedItem()->fullPath(), "[003]Tools\\E:\\docs");
    clickCategoryTree({"软件\\[003]Tools", "软件\\[003]Tools\\E:"});
    // The category page opens the folder with its program instead (not on
    // this disc: the disc is asked for).
    h.ui.answerMsgBox(platform::MsgOK, "请插入光盘");
    h.ui.answerMsgBox(platform::MsgOK, "请插入光盘");
    f().ListView1.userClickItem(row(f(), "docs"));
    f().ListView1.userClickItem(row(f(), "docs"));
    EXPECT_EQ(f().ListView1.count(), 5);
}

TEST_F(DiscPage, KeysOnTheCategoryPageSelectWithoutOpening) {
    // The file is written so that the click below has a real target to open.
    h.write("E:\\docs\\README", "r");
    clickCategoryTree({"软件\\[003]Tools", "软件\\[003]Tools\\E:\\docs"});
    platform::ListView& list = f().ListView1;
    // Stepping through the rows starts no program for every row passed.
    list.userKeyDown(platform::VkHome, 4);
    list.userKeyDown(platform::VkDown, 4);
    EXPECT_EQ(list.selectedItem(), &list.item(2));
    list.userKeyPress('R');
    platform::ListItem* reached = list.selectedItem();
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->text().front(), 'R');
    // Moving by keys and by a typed letter starts no program and shows no message.
    EXPECT_TRUE(h.shell.calls().empty());
    EXPECT_TRUE(h.ui.log().empty());
    // A click opens the row with its program.
    list.userClickItem(row(f(), "README"));
    ASSERT_EQ(h.shell.calls().size(), 1u);
    EXPECT_EQ(h.shell.calls()[0].target, "E:\\docs\\README");
    // A double click (two clicks, the second making it double) opens it
    // once, as one click does; a click after it opens it again.
    list.userClickItem(row(f(), "README"));
    // The last argument makes this click a double click; the count stays at 2, so the double click
    // adds no open.
    list.userClickItem(row(f(), "README"), true);
    EXPECT_EQ(h.shell.calls().size(), 2u);
    list.userClickItem(row(f(), "README"));
    EXPECT_EQ(h.shell.calls().size(), 3u);
}

TEST_F(DiscPage, AColumnHeaderSetsTheSortKeyOnly) {
    clickDiscList({Tools, "[003]Tools\\E:"});
    // Column 1 gives sort key 0, so keys count from 0 while columns count from 1.
    f().ListView1.userClickColumn(1);
    EXPECT_EQ(f().ListView1.sortKey(), 0);
    EXPECT_EQ(f().ListView1.sortOrder(), platform::ListView::Descending);
    EXPECT_EQ(f().ListView1.item(1).text(), "setup");
    f().ListView1.userClickColumn(3);
    EXPECT_EQ(f().ListView1.sortKey(), 2);
}

TEST_F(DiscPage, TheRightButtonOpensThePopupOverAFileOrFolderOnly) {
    clickDiscList({Tools});
    // The disc's information rows: no menu.
    f().ListView1.userMouseDown(platform::RightButton, 0, 10, 20, &f().ListView1.item(1));
    clickDiscList({"[003]Tools\\E:\\docs"});
    // None selected: no menu either.
    f().ListView1.userMouseDown(platform::RightButton, 0, 10, 20);
    f().ListView1.userMouseDown(platform::LeftButton, 0, 10, 20, &row(f(), "a"));
    EXPECT_TRUE(h.ui.log().empty());
    // The next pop-up is answered by dismissing it.
    h.ui.dismissPopup();
    f().ListView1.userMouseDown(platform::RightButton, 0, 10, 20, &row(f(), "a"));
    ASSERT_EQ(h.ui.log().size(), 1u);
    EXPECT_EQ(h.ui.log()[0].prompt, "pop2");
    // The menu opens at the click point (10, 20) moved 4000 across and 800 down.
    EXPECT_EQ(h.ui.log()[0].x, 4010);
    EXPECT_EQ(h.ui.log()[0].y, 820);
    // Not on the category page.
    clickCategoryTree({"软件\\[003]Tools", "软件\\[003]Tools\\E:\\docs"});
    f().ListView1.userMouseDown(platform::RightButton, 0, 10, 20, &row(f(), "a"));
    // On the category page the log stays at one entry, so no menu opened there.
    EXPECT_EQ(h.ui.log().size(), 1u);
}

TEST_F(DiscPage, AReleaseShowsTheSelectedRowsPlace) {
    clickDiscList({Tools});
    f().ListView1.userMouseDown(platform::LeftButton, 0, 0, 0, &f().ListView1.item(1));
    f().ListView1.userMouseUp(platform::LeftButton, 0, 0, 0);
    // The disc root shows 4 information rows, and the number 3 comes from the disc's catalogue
    // line.
    EXPECT_EQ(f().StatusBar1.panel(2).text(), "3号光盘的备注：.(1/4)");
    clickDiscList({"[003]Tools\\E:\\docs"});
    platform::ListItem& readme = row(f(), "README");
    f().ListView1.userMouseDown(platform::LeftButton, 0, 0, 0, &readme);
    f().ListView1.userMouseUp(platform::LeftButton, 0, 0, 0);
    // A file with no extension is shown with ".No扩展名" added, then its row index out of the 8 rows.
    EXPECT_EQ(f().StatusBar1.panel(2).text(),
              "README.No扩展名(" + std::to_string(readme.index()) + "/8)");
    h.ui.dismissPopup();
    f().ListView1.userMouseDown(platform::RightButton, 0, 0, 0, &row(f(), "img"));
    f().ListView1.userMouseUp(platform::RightButton, 0, 0, 0);
    // A release of the right button shows the place too; img is row 1.
    EXPECT_EQ(f().StatusBar1.panel(2).text(), "img(1/8)");
}

TEST_F(DiscPage, TheViewItemsCarryOneCheckMark) {
    // Report is the starting view, and its item starts checked.
    EXPECT_EQ(f().ListView1.view(), platform::ListView::Report);
    EXPECT_TRUE(f().AlterListviewStyle3.checked());
    struct Case {
        platform::MenuItem* item;
        int view;
    };
    for (const Case& c :
         std::vector<Case>{{&f().AlterListviewStyle2, platform::ListView::List},
                           {&f().AlterListviewStyle2, platform::ListView::List},
                           {&f().AlterListviewStyle1, platform::ListView::SmallIcons},
                           {&f().AlterListviewStyle3, platform::ListView::Report}}) {
        // Choosing the same item twice still leaves exactly one item checked.
        c.item->userClick();
        EXPECT_EQ(f().ListView1.view(), c.view);
        for (platform::MenuItem* m :
             {&f().AlterListviewStyle1, &f().AlterListviewStyle2, &f().AlterListviewStyle3})
            EXPECT_EQ(m->checked(), m == c.item) << m->name();
    }
}

TEST_F(DiscPage, ThePopupHoldsItsItemsInOrder) {
    Strings names;
    for (const platform::MenuItem* m : f().pop2.items()) names.push_back(m->caption());
    // "-" entries are separators, and the captions must stay in this order.
    EXPECT_EQ(names,
              (Strings{"打开硬盘上的映象文件", "打开光盘上的文件",
                       "从目录文件中删除这个文件(如果是扫描硬盘，就把硬盘上对应的文件删除)",
                       "删除硬盘上对应的映象文件", "-", "修改或添加[使用情况]", "修改或添加备注",
                       "自动提取文件备注", "-", "文件夹属性", "把选中的文件或文件夹加入\"文库\"",
                       "查找软件说明", "填写软件说明", "-", "打钩当前目录下的所有文件",
                       "打钩当前光盘上的所有index.htm和default.htm文件",
                       "打钩当前光盘上的所有Readme文件", "-", "发送到"}));
    names.clear();
    for (const platform::MenuItem* m : f().SendToto.items()) names.push_back(m->caption());
    EXPECT_EQ(names, (Strings{"我的文档", "D盘", "你的文件夹", "-", "定义你的文件夹"}));
}
