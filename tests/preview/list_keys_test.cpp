// The keys of the file list and the result list: a row reached by a key is
// handled as a click on it (the open pane previews it, the status bar tells
// its place), and a typed letter reaches the next row beginning with it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "preview_steps.h"

using namespace preview_test;

namespace {

class ListKeys : public PreviewPage {
  protected:
    // A key pressed and let go over the list, as the front end sends it.
    static void press(platform::ListView& list, int keyCode, int pageRows = 4) {
        list.userKeyDown(keyCode, pageRows);
        list.userKeyUp(keyCode, 0);
    }
    static void type(platform::ListView& list, char c) {
        list.userKeyPress(c);
        list.userKeyUp(std::toupper(static_cast<unsigned char>(c)), 0);
    }
    // The file list's status text of a row: its name, type and place.
    std::string place(const platform::ListItem& r) const {
        return r.text() + "." + r.subItem(1) + "(" + std::to_string(r.index()) + "/" +
               std::to_string(h.form.ListView1.count()) + ")";
    }
};

}  // namespace

TEST_F(ListKeys, DownAfterAClickPreviewsTheNextFileOfTheFileList) {
    openMediaFolder();
    platform::ListView& list = f().ListView1;
    clickRow("pic");
    const int pic = row(f(), "pic").index();
    ASSERT_LT(pic, list.count());
    press(list, platform::VkDown);
    const platform::ListItem& next = list.item(pic + 1);
    EXPECT_EQ(list.selectedItem(), &next);
    EXPECT_EQ(f().FileCursor, pic + 1);
    EXPECT_EQ(status(2), place(next));
    // The same preview as a click on that row gives.
    const std::string shownByKey = f().WebBrowser1.locationURL() + f().Picture1.picture() +
                                   f().MediaPlayer2.fileName() + f().ShockwaveFlash1.movie();
    const std::string kindByKey = f().PreviewKind;
    clickRow("pic");
    clickRow(next.text());
    EXPECT_EQ(f().WebBrowser1.locationURL() + f().Picture1.picture() + f().MediaPlayer2.fileName() +
                  f().ShockwaveFlash1.movie(),
              shownByKey);
    EXPECT_EQ(f().PreviewKind, kindByKey);

    // Up comes back to the picture; End reaches the last row.
    press(list, platform::VkUp);
    EXPECT_EQ(list.selectedItem(), &row(f(), "pic"));
    EXPECT_EQ(f().PreviewKind, "pic");
    EXPECT_EQ(f().Picture1.picture(), "E:\\m\\pic.bmp");
    EXPECT_EQ(status(2), place(row(f(), "pic")));
    press(list, platform::VkEnd);
    EXPECT_EQ(f().FileCursor, list.count());
    EXPECT_EQ(status(2), place(list.item(list.count())));

    // A letter reaches the next name beginning with it, wrapping round.
    type(list, 'S');
    const platform::ListItem* first = list.selectedItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "sub");  // the folder row comes first
    type(list, 's');
    type(list, 's');
    // sub, song, shot: round to the first again. The folder row "sub",
    // reached twice at once, is not listed: two clicks list a folder, keys
    // do not.
    type(list, 's');
    EXPECT_EQ(list.selectedItem(), first);
    EXPECT_EQ(f().TreeView1.selectedItem()->text(), "m");
    type(list, 'r');
    EXPECT_EQ(list.selectedItem(), &row(f(), "readme"));
    EXPECT_EQ(f().WebBrowser1.locationURL(), "file:///E:/m/readme.txt");
    EXPECT_EQ(status(2), place(row(f(), "readme")));
    EXPECT_TRUE(h.ui.messages().empty());
}

TEST_F(ListKeys, DownAfterAClickPreviewsTheNextResult) {
    search("htm");
    platform::ListView& results = f().ListView2;
    ASSERT_GE(results.count(), 2);
    f().ListView2.userClickItem(results.item(1));
    press(results, platform::VkDown);
    EXPECT_EQ(results.selectedItem(), &results.item(2));
    EXPECT_EQ(f().ResultCursor, 2);
    const std::string second = f().WebBrowser1.locationURL();
    EXPECT_TRUE(status(2).ends_with("(2/" + std::to_string(results.count()) + ")")) << status(2);
    // The same as a click on the second row.
    f().ListView2.userClickItem(results.item(1));
    EXPECT_NE(f().WebBrowser1.locationURL(), second);
    f().ListView2.userClickItem(results.item(2));
    EXPECT_EQ(f().WebBrowser1.locationURL(), second);
    // Home goes back to the first row, and stays there.
    press(results, platform::VkHome);
    EXPECT_EQ(f().ResultCursor, 1);
    EXPECT_TRUE(status(2).ends_with("(1/" + std::to_string(results.count()) + ")")) << status(2);
    press(results, platform::VkPageUp);
    EXPECT_EQ(f().ResultCursor, 1);
    EXPECT_TRUE(h.ui.messages().empty());
}
