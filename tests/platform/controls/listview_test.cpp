/*
 * Checks the list view's rules through a fixture that gives a one-control form two columns, so
 * each row holds exactly one sub-item. The row helper adds a keyed row with a type sub-item, and
 * shown reads the rows back in display order while checking that each row's index equals its
 * position. The tests cover stable case-blind sorting, unique keys, sub-item bounds, ItemCheck
 * timing, single selection, and the keys that move the selection and count as a click.
 */
#include "platform/controls/listview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "probe_ui.h"

namespace {

using namespace platform;
using ctltest::errorOf;

class ListTest : public ::testing::Test, public ctltest::Env {
  protected:
    ListTest() {
        // Name and type: rows have one sub-item.
        list.addColumn("", "名称", 1500);
        list.addColumn("", "类型", 900);
    }
    ctltest::OneControlForm<ListView> form{services, "list"};
    ListView& list = form.control;

    ListItem& row(const std::string& key, const std::string& text, const std::string& type) {
        // The third argument is the small icon, which the ItemCheck test reads back through
        // smallIcon().
        ListItem& it = list.add(key, text, 7);
        it.setSubItem(1, type);
        return it;
    }
    // Texts in display order, each checked against its index.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        // Rows are numbered from 1 to count().
        for (int i = 1; i <= list.count(); ++i) {
            EXPECT_EQ(list.item(i).index(), i);
            texts.push_back(list.item(i).text());
        }
        return texts;
    }
};

TEST_F(ListTest, SortIsStableAndIndexIsDisplayPosition) {
    // Sort key 1 sorts by sub-item 1, so "doc" rows (a, d) come before "txt" rows (b, c). Ties
    // keep insertion order, which puts k3 ("c") fourth.
    list.setSortKey(1);
    list.setSorted(true);
    row("k1", "b", "txt");
    row("k2", "a", "doc");
    row("k3", "c", "txt");
    row("k4", "d", "doc");
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(list.item("k3").index(), 4);

    // Descending puts "txt" first, but within each type the rows stay in insertion order rather
    // than being reversed.
    list.setSortOrder(ListView::Descending);  // ties keep their order
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "c", "a", "d"}));

    // Sort key 0 sorts by the text itself, giving d, c, b, a in descending order.
    list.setSortKey(0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"d", "c", "b", "a"}));

    list.setSorted(false);  // stays as it is; new rows go to the end
    list.add("", "0");
    EXPECT_EQ(shown(), (std::vector<std::string>{"d", "c", "b", "a", "0"}));
}

TEST_F(ListTest, RowsWithEqualSortTextKeepInsertionOrder) {
    // Information rows added while the list is still sorted by the type column.
    list.setSortKey(1);
    list.setSorted(true);
    // None of these rows has a sub-item, so all sort as empty and stay as added.
    for (const char* t : {"编号", "备注", "日期", "分类"}) list.add("", t, 94);
    EXPECT_EQ(shown(), (std::vector<std::string>{"编号", "备注", "日期", "分类"}));
}

TEST_F(ListTest, SortComparesTextIgnoringAsciiCase) {
    list.setSorted(true);
    // "A" and "a" compare equal, as do "b" and "B", so each pair keeps its insertion order: A
    // before a, and b before B.
    for (const char* t : {"b", "A", "a", "B"}) list.add("", t);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "a", "b", "B"}));
}

TEST_F(ListTest, KeysAreUnique) {
    list.add("noStr1.txt", "1");
    // A duplicate key gives KeyNotUnique and an all-digit key gives InvalidKey. A missing key
    // gives ElementNotFound, and index 2 with one row gives IndexOutOfBounds.
    EXPECT_EQ(errorOf([&] { list.add("noStr1.txt", "again"); }), err::KeyNotUnique);
    EXPECT_EQ(errorOf([&] { list.add("2024", "x"); }), err::InvalidKey);
    EXPECT_EQ(errorOf([&] { list.item("missing"); }), err::ElementNotFound);
    EXPECT_EQ(errorOf([&] { list.item(2); }), err::IndexOutOfBounds);
    // errorOf returns 0 when nothing is thrown, so rows with empty keys may repeat freely.
    EXPECT_EQ(errorOf([&] {
                  list.add("", "a");
                  list.add("", "b");
              }),
              0);
    EXPECT_EQ(list.count(), 3);
    // Removing a row frees its key for a new row.
    list.remove("noStr1.txt");
    list.add("noStr1.txt", "free again");
}

TEST_F(ListTest, ARowsKeyAndToolTipChangeByCode) {
    ListItem& a = list.add("", "a");
    ListItem& b = list.add("kb", "b");
    EXPECT_EQ(a.key(), "");
    EXPECT_EQ(a.toolTipText(), "");

    a.setKey("ka");
    EXPECT_EQ(a.key(), "ka");
    EXPECT_EQ(list.find("ka"), &a);
    // A key in use or all digits is refused and the row keeps its own.
    EXPECT_EQ(errorOf([&] { a.setKey("kb"); }), err::KeyNotUnique);
    EXPECT_EQ(errorOf([&] { a.setKey("7"); }), err::InvalidKey);
    EXPECT_EQ(a.key(), "ka");
    EXPECT_EQ(list.find("kb"), &b);

    // A new key frees the old one; "" leaves the row without a key.
    b.setKey("kb2");
    EXPECT_EQ(list.find("kb"), nullptr);
    EXPECT_EQ(list.find("kb2"), &b);
    a.setKey("");
    EXPECT_EQ(a.key(), "");
    EXPECT_EQ(list.find("ka"), nullptr);
    list.add("ka", "c");

    // revision changes only when a value really changes. Setting an already-empty tooltip to ""
    // leaves it as it was.
    const auto before = form.control.revision();
    a.setToolTipText("");  // no change
    EXPECT_EQ(form.control.revision(), before);
    a.setToolTipText("提示");
    EXPECT_EQ(a.toolTipText(), "提示");
    EXPECT_GT(form.control.revision(), before);
    a.setToolTipText("");
    EXPECT_EQ(a.toolTipText(), "");

    // After removal, the key is gone from find, and the reference still answers, but only with
    // ControlDeleted.
    list.remove(b);
    EXPECT_EQ(list.find("kb2"), nullptr);
    EXPECT_EQ(errorOf([&] { b.key(); }), err::ControlDeleted);
    EXPECT_EQ(errorOf([&] { b.toolTipText(); }), err::ControlDeleted);
}

TEST_F(ListTest, ItemCheckAfterTheFlipAndSettingBackRaisesNothing) {
    list.setCheckboxes(true);
    ListItem& folder = list.add("docs", "docs", 1);
    int events = 0;
    bool stateDuring = false;
    // ItemCheck runs after the box has flipped, so it sees checked() as true. Unticking a folder
    // from inside the handler raises no second event.
    list.ItemCheck = [&](ListItem& it) {
        ++events;
        stateDuring = it.checked();
        if (it.smallIcon() == 1) it.setChecked(false);  // folders cannot be ticked
    };
    list.userToggleCheck(folder);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(stateDuring);
    EXPECT_FALSE(folder.checked());
}

TEST_F(ListTest, NothingIsSelectedAutomatically) {
    list.add("a", "a");
    list.add("b", "b");
    EXPECT_EQ(list.selectedItem(), nullptr);
    // Selection is single: selecting a clears b. Removing the selected row leaves nothing selected
    // and renumbers b to 1, and clear() also drops the selection.
    list.item("b").setSelected(true);
    list.item("a").setSelected(true);  // single selection
    EXPECT_FALSE(list.item("b").selected());
    list.remove("a");
    EXPECT_EQ(list.selectedItem(), nullptr);
    EXPECT_EQ(list.item("b").index(), 1);
    list.item("b").setSelected(true);
    list.clear();
    EXPECT_EQ(list.selectedItem(), nullptr);
}

TEST_F(ListTest, PressOverARowSelectsItBeforeMouseDown) {
    ListItem& a = list.add("a", "a");
    ListItem& b = list.add("b", "b");
    a.setSelected(true);
    ListItem* seen = nullptr;
    list.MouseDown = [&](int, int, double, double) { seen = list.selectedItem(); };
    // Pressing over row b selects it before MouseDown runs. A press with no row given leaves the
    // selection as it was.
    list.userMouseDown(2, 0, 200, 300, &b);
    EXPECT_EQ(seen, &b);
    list.userMouseDown(2, 0, 200, 3000);  // empty space: the selection stays
    EXPECT_EQ(seen, &b);
}

TEST_F(ListTest, SubItemsStayWithinTheColumns) {
    ListItem& it = list.add("", "x");
    // Valid sub-item indexes run from 1 to columnCount() − 1. Below 1 gives IndexOutOfBounds, and
    // from the column count upward gives InvalidPropertyValue, whether reading or setting.
    EXPECT_EQ(it.subItem(1), "");  // never set
    it.setSubItem(1, "c");
    EXPECT_EQ(it.subItem(1), "c");
    const struct {
        const char* what;
        std::function<void()> f;
        int error;
    } rows[] = {
        {"read below 1", [&] { it.subItem(0); }, err::IndexOutOfBounds},
        {"set below 1", [&] { it.setSubItem(0, "a"); }, err::IndexOutOfBounds},
        {"read the column count", [&] { it.subItem(2); }, err::InvalidPropertyValue},
        {"set the column count", [&] { it.setSubItem(2, "a"); }, err::InvalidPropertyValue},
        {"set far beyond", [&] { it.setSubItem(1000000, "a"); }, err::InvalidPropertyValue},
    };
    for (const auto& row : rows) EXPECT_EQ(errorOf(row.f), row.error) << row.what;
    // None of the failed sets enlarged the row's sub-items, so only "c" remains.
    const auto subItems = it.subItems();
    EXPECT_EQ(std::vector<std::string>(subItems.begin(), subItems.end()),
              (std::vector<std::string>{"c"}));  // nothing grew

    // A third column makes room for a second sub-item; without columns
    // there is none.
    list.addColumn("", "路径", 2007.0);
    it.setSubItem(2, "p");
    EXPECT_EQ(it.subItem(2), "p");
    // The width 2007 is rounded to 2010.
    EXPECT_EQ(list.column(3).width(), 2010.0);  // whole pixels
    list.clearColumns();
    // With no columns, even sub-item 1 is out of range. The next column added becomes column 1.
    EXPECT_EQ(errorOf([&] { it.subItem(1); }), err::InvalidPropertyValue);
    list.addColumn("", "光盘", 1500.0);
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.column(1).text(), "光盘");
}

TEST_F(ListTest, SortingByAColumnBeyondTheSubItemsSortsAsEmpty) {
    list.setSorted(true);
    // No row has sub-item 5, so every row sorts as empty and keeps insertion order.
    list.setSortKey(5);
    row("k1", "b", "txt");
    list.add("k2", "a");
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "a"}));  // all equal: as added
}

TEST_F(ListTest, LargeSortedListAddsAndLooksUp) {
    constexpr int n = 12000;
    list.setSorted(true);
    for (int i = n; i >= 1; --i) {
        char buf[16];
        // Numbers are zero-padded to five digits, so text order matches number order. Rows are
        // added from 12000 down, and sorting must still put f00001 first and f12000 at index n.
        std::snprintf(buf, sizeof buf, "f%05d", i);
        list.add(std::string("noStr") + buf, buf);
    }
    EXPECT_EQ(list.item(1).text(), "f00001");
    EXPECT_EQ(list.item("noStrf12000").index(), n);
}

// The keys a list moves its selection by. Rows "a1", "b1", "a2", "b2", "c1",
// "A3", "d1" (indexes 1 to 7); each case starts with the selected row and the
// row the user reached last (0 for none), presses one key (or types one
// character) and names the row selected after it (0 for none) and whether
// ItemClick came for it.
TEST_F(ListTest, KeysMoveTheSelectionAndActAsAClick) {
    struct Case {
        const char* name;
        int selected, reached;
        int keyCode, keyAscii;
        int expected;
        bool click;
    };
    // Each page key moves by this many rows: page down from 2 reaches 5, and from 6 it stops at 7.
    const int page = 3;
    const Case cases[] = {
        {"down from a row", 2, 2, VkDown, 0, 3, true},
        {"up from a row", 2, 2, VkUp, 0, 1, true},
        {"down on the last row stays", 7, 7, VkDown, 0, 7, false},
        {"up on the first row stays", 1, 1, VkUp, 0, 1, false},
        {"page down by the shown rows", 2, 2, VkPageDown, 0, 5, true},
        {"page down stops at the last row", 6, 6, VkPageDown, 0, 7, true},
        {"page up by the shown rows", 6, 6, VkPageUp, 0, 3, true},
        {"page up stops at the first row", 2, 2, VkPageUp, 0, 1, true},
        {"home", 5, 5, VkHome, 0, 1, true},
        {"end", 2, 2, VkEnd, 0, 7, true},
        {"none yet: down takes the first row", 0, 0, VkDown, 0, 1, true},
        {"none yet: up takes the first row", 0, 0, VkUp, 0, 1, true},
        {"none yet: page down takes the first row", 0, 0, VkPageDown, 0, 1, true},
        {"none yet: end takes the last row", 0, 0, VkEnd, 0, 7, true},
        {"selected by code: steps from it", 4, 0, VkDown, 0, 5, true},
        {"selection taken away: steps from the row reached", 0, 3, VkDown, 0, 4, true},
        {"selection taken away: the same row is a click again", 0, 7, VkDown, 0, 7, true},
        {"the selected row goes before the one reached", 5, 2, VkUp, 0, 4, true},
        {"another key does nothing", 2, 2, VkLeft, 0, 2, false},
        {"typed: the next row with that letter", 1, 1, 0, 'a', 3, true},
        {"typed: case ignored", 3, 3, 0, 'a', 6, true},
        {"typed: wraps round", 6, 6, 0, 'A', 1, true},
        {"typed: none yet starts at the first row", 0, 0, 0, 'a', 1, true},
        {"typed: the only one stays", 7, 7, 0, 'd', 7, false},
        {"typed: no row with it", 2, 2, 0, 'z', 2, false},
        {"typed: a space searches nothing", 2, 2, 0, ' ', 2, false},
    };
    // Each case rebuilds the seven rows. userClickItem sets the reached row, then setSelectedItem
    // sets the selection by code, possibly to none, without changing the row reached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        for (const char* t : {"a1", "b1", "a2", "b2", "c1", "A3", "d1"}) list.add("", t);
        if (c.reached) list.userClickItem(list.item(c.reached));
        list.setSelectedItem(c.selected ? &list.item(c.selected) : nullptr);
        std::vector<std::string> clicks;
        list.ItemClick = [&](ListItem& it) {
            EXPECT_TRUE(it.selected());  // selected before the event, as by a click
            clicks.push_back(it.text());
        };
        // Navigation keys go through userKeyDown with the page size, and typed characters through
        // userKeyPress.
        if (c.keyCode)
            list.userKeyDown(c.keyCode, page);
        else
            list.userKeyPress(c.keyAscii);
        ListItem* now = list.selectedItem();
        EXPECT_EQ(now ? now->index() : 0, c.expected);
        EXPECT_EQ(clicks, c.click ? std::vector<std::string>{list.item(c.expected).text()}
                                  : std::vector<std::string>{});
        // The handler captures this iteration's clicks by reference, and clicks ends with the
        // iteration, so the handler is cleared before the next case.
        list.ItemClick = nullptr;
    }
}

TEST_F(ListTest, KeysOnAnEmptyListOrAfterTheReachedRowWentDoNothingWrong) {
    int clicks = 0;
    list.ItemClick = [&](ListItem&) { ++clicks; };
    // On an empty list no key selects anything or raises ItemClick.
    for (int key : {VkDown, VkUp, VkPageDown, VkPageUp, VkHome, VkEnd}) list.userKeyDown(key, 5);
    list.userKeyPress('a');
    EXPECT_EQ(list.selectedItem(), nullptr);
    EXPECT_EQ(clicks, 0);

    // The row reached last is removed with the selection: the keys start
    // again at the first row; a page of less than one row is one row.
    list.add("", "x1");
    ListItem& gone = list.add("", "x2");
    list.add("", "x3");
    // The click on x2 raises ItemClick once. The two key moves that follow bring clicks to 3.
    list.userClickItem(gone);
    list.remove(gone);
    list.userKeyDown(VkDown, 0);
    EXPECT_EQ(list.selectedItem(), &list.item(1));
    // A page size of 0 still moves by one row, from row 1 to row 2.
    list.userKeyDown(VkPageDown, 0);
    EXPECT_EQ(list.selectedItem(), &list.item(2));
    EXPECT_EQ(clicks, 3);
}

TEST_F(ListTest, KeyUpRaisesKeyUpAlone) {
    list.add("", "x1").setSelected(true);
    std::vector<int> ups;
    list.ItemClick = [&](ListItem&) { ups.push_back(-1); };
    list.KeyUp = [&](int code, int shift) {
        ups.push_back(code);
        ups.push_back(shift);
    };
    // userKeyUp raises only KeyUp with the code and shift given. No ItemClick (logged as −1)
    // appears.
    list.userKeyUp(VkDown, 1);
    EXPECT_EQ(ups, (std::vector<int>{VkDown, 1}));
}

}  // namespace
