// The list view: a report (a QTreeWidget with columns) or an icon or list
// arrangement (a QListWidget), one of them shown. The rows are drawn in the
// model's order; Qt never sorts. As with trees, a sync updates rows in place
// while the same rows are listed and rebuilds the whole list otherwise.
// Items know their row by its serial, never by its address.
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <cstdint>

#include "gui/control_view.h"
#include "gui/form_view.h"
#include "gui/item_widgets.h"
#include "gui/qt_convert.h"
#include "platform/controls/imagelist.h"
#include "platform/controls/listview.h"
#include "platform/controls/simple_controls.h"

namespace gui {

namespace {

// Draws the cells and, when on, the grid lines between them.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by apply from the model's gridLines; false until then, so a new report draws no lines.
    bool grid = false;
    void paint(QPainter* p, const QStyleOptionViewItem& opt,
               const QModelIndex& index) const override {
        // Only the selected row shows the focus; Qt's own current row is not the model's.
        QStyleOptionViewItem o(opt);
        if (!(o.state & QStyle::State_Selected)) o.state &= ~QStyle::State_HasFocus;
        // The lines go after the cell, so they lie on top of its background. Each cell gets only
        // its bottom and right edges, so neighbours share one line instead of doubling it.
        QStyledItemDelegate::paint(p, o, index);
        if (!grid) return;
        p->save();
        // darker(115) divides the Midlight colour's value by 1.15, giving a line slightly darker
        // than the palette's light shade.
        p->setPen(opt.palette.color(QPalette::Midlight).darker(115));
        p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        // save and restore keep the pen change from reaching the next cell painted with the same
        // painter.
        p->restore();
    }
};

// The report's header: past the last column the bar goes on as one empty
// heading to the list's right edge.
class ReportHeader : public QHeaderView {
  public:
    explicit ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  protected:
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        // end is where the last section ends in viewport coordinates: the sections' total length
        // less the horizontal scroll. Example: sections 300 wide, scrolled by 40, so end = 260; in
        // a viewport 400 wide the filler covers 260 to 400.
        const int end = length() - offset();
        const int width = viewport()->width();
        // With no columns, or with sections reaching the right edge, the base painting is left as
        // it is.
        if (count() == 0 || end >= width) return;
        QPainter p(viewport());
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(end, 0, width - end, viewport()->height());
        opt.section = count();
        opt.position = QStyleOptionHeader::End;
        opt.state |= QStyle::State_Raised;
        if (isEnabled()) opt.state |= QStyle::State_Enabled;
        // The filler is drawn as a section one past the last (section = count(), position End), so
        // the style paints it as the closing heading of the bar; State_Enabled follows the header
        // so a disabled list shows a disabled filler.
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
    }
};

// Rows that know their list item's serial.
struct ReportItem : QTreeWidgetItem {
    // Every report row that rebuild adds is of this type; serialAt casts itemAt's result on that
    // basis.
    explicit ReportItem(std::uint64_t s) : QTreeWidgetItem(UserType), serial(s) {}
    std::uint64_t serial;
};
struct IconItem : QListWidgetItem {
    explicit IconItem(std::uint64_t s) : QListWidgetItem(nullptr, UserType), serial(s) {}
    std::uint64_t serial;
};

// Compared whole in syncColumns, so a change to any heading text or width resets every column of
// the header.
struct Column {
    std::string text;
    double width;
    bool operator==(const Column&) const = default;
};

}  // namespace

class ListViewView : public ControlView {
  public:
    using Report = ModelDrivenView<QTreeWidget>;
    using Icons = ModelDrivenView<QListWidget>;

    ListViewView(platform::ListView& m, FormView& f) : ControlView(m, f), m_(m) {
        stack_ = new QStackedWidget;
        report_ = new Report;
        report_->setHeader(new ReportHeader(report_));
        report_->setRootIsDecorated(false);
        report_->setItemsExpandable(false);
        report_->setSortingEnabled(false);
        report_->setUniformRowHeights(true);
        report_->setAllColumnsShowFocus(true);
        report_->setIconSize(QSize(16, 16));
        report_->setTextElideMode(Qt::ElideRight);
        QHeaderView* header = report_->header();
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(false);
        header->setSectionsMovable(false);
        header->setStretchLastSection(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Qt numbers header sections from 0 and the model from 1: a click on the first heading
        // calls userClickColumn(1).
        QObject::connect(header, &QHeaderView::sectionClicked, report_, [this](int section) {
            platform::ListView& m = m_;
            gesture([&m, section] { m.userClickColumn(section + 1); });
        });
        // The delegate's parent is report_, which frees it; apply switches its grid flag.
        grid_ = new GridDelegate(report_);
        report_->setItemDelegate(grid_);
        icons_ = new Icons;
        icons_->setMovement(QListView::Static);
        icons_->setResizeMode(QListView::Adjust);
        icons_->setWrapping(true);
        // Each row is as large as its own name (see fitGrid).
        icons_->setUniformItemSizes(false);
        icons_->setSortingEnabled(false);
        stack_->addWidget(report_);
        stack_->addWidget(icons_);
        for (QAbstractItemView* v :
             {static_cast<QAbstractItemView*>(report_), static_cast<QAbstractItemView*>(icons_)})
            v->setFocusPolicy(Qt::StrongFocus);
        // The report is the focus proxy at first; apply moves the proxy to whichever view it
        // shows.
        stack_->setFocusProxy(report_);
        // Both views feed the same handlers, so press, release and keys act the same in either
        // arrangement.
        report_->onPress = icons_->onPress = [this](QMouseEvent* e) { press(e); };
        // A double click runs press again. When that press left a row pending, the following
        // release reports the click to the model as the second of a double click.
        report_->onDoubleClick = icons_->onDoubleClick = [this](QMouseEvent* e) {
            press(e);
            secondOfDouble_ = pressed_ != 0;
        };
        report_->onRelease = icons_->onRelease = [this](QMouseEvent* e) { release(e); };
        report_->onKey = icons_->onKey = [this](QKeyEvent* e) { key(e); };
        report_->onKeyRelease = icons_->onKeyRelease = [this](QKeyEvent* e) { keyRelease(e); };
        setWidget(stack_);
    }

  protected:
    // The steps go in order: the shown view, then settings that force a full rebuild, grid lines,
    // columns, rows, and selection last, so the selection finds the items just made.
    void apply() override {
        const int view = m_.view();
        QAbstractItemView* shown =
            view == platform::ListView::Report ? static_cast<QAbstractItemView*>(report_) : icons_;
        if (stack_->currentWidget() != shown) {
            stack_->setCurrentWidget(shown);
            stack_->setFocusProxy(shown);
        }
        bool rebuildAll = false;
        // Items exist only for the view shown (see rebuild), and icons come from the image list. A
        // change of view, check boxes or image list therefore empties the icon cache and rebuilds
        // every row.
        if (view != view_ || m_.checkboxes() != checkboxes_ || m_.smallIcons() != imageList_) {
            view_ = view;
            checkboxes_ = m_.checkboxes();
            imageList_ = m_.smallIcons();
            iconCache_.clear();
            arrangeIcons();
            rebuildAll = true;
        }
        if (grid_->grid != m_.gridLines()) {
            grid_->grid = m_.gridLines();
            report_->viewport()->update();
        }
        if (syncColumns()) rebuildAll = true;
        const auto& items = m_.items();
        // Rows are updated in place only when the serials match position by position. Example: the
        // model's [4, 7, 9] against rows [4, 7, 9] updates; [4, 9] or [7, 4, 9] rebuilds.
        bool same = !rebuildAll && items.size() == rows_.size();
        for (std::size_t i = 0; same && i < items.size(); ++i)
            same = rows_[i].serial == items[i]->serial();
        // After a rebuild the grid is always refitted; after an update, only when some row
        // changed.
        if (same ? update(items) : (rebuild(), true)) fitGrid();
        syncSelection();
    }

  private:
    // A snapshot of one model item, compared field by field in update. Only the item pointer of
    // the view shown at the last rebuild is set.
    struct Row {
        std::uint64_t serial;
        std::string text;
        std::vector<std::string> subItems;
        int icon;
        bool checked;
        platform::Color fore;
        std::string tip;
        QTreeWidgetItem* report = nullptr;
        QListWidgetItem* icons = nullptr;
    };

    bool isReport() const { return view_ == platform::ListView::Report; }
    QAbstractItemView* shownView() const {
        return isReport() ? static_cast<QAbstractItemView*>(report_)
                          : static_cast<QAbstractItemView*>(icons_);
    }

    // Only the icon view gets a fixed 76 by 60 grid here. The small-icon view flows in rows and
    // the list view in columns, and fitGrid sizes both of their grids.
    void arrangeIcons() {
        switch (view_) {
            case platform::ListView::Icons:
                icons_->setViewMode(QListView::IconMode);
                icons_->setIconSize(QSize(32, 32));
                icons_->setFlow(QListView::LeftToRight);
                icons_->setGridSize(QSize(76, 60));
                break;
            case platform::ListView::SmallIcons:
                icons_->setViewMode(QListView::ListMode);
                icons_->setIconSize(QSize(16, 16));
                icons_->setFlow(QListView::LeftToRight);
                break;
            default:
                icons_->setViewMode(QListView::ListMode);
                icons_->setIconSize(QSize(16, 16));
                icons_->setFlow(QListView::TopToBottom);
                break;
        }
        icons_->setWrapping(true);
    }

    // The list and small-icon views set their names on a grid as wide as the
    // widest of them, as a file manager does, so that no name is cut (a name
    // wider than the list scrolls it sideways).
    void fitGrid() {
        // The icon view keeps its fixed grid, and the report has none.
        if (view_ != platform::ListView::List && view_ != platform::ListView::SmallIcons) return;
        QStyleOptionViewItem opt;
        icons_->initViewItemOption(&opt);
        const QAbstractItemModel* model = icons_->model();
        const QAbstractItemDelegate* delegate = icons_->itemDelegate();
        // widest starts 20 high, so a cell is never under 20 pixels. Example: the largest hint 90
        // by 18 gives a grid 98 by 20; a hint 40 wide gives max(48, 76) = 76.
        QSize widest(0, 20);
        for (int row = 0; row < model->rowCount(); ++row)
            widest = widest.expandedTo(delegate->sizeHint(opt, model->index(row, 0)));
        const QSize grid(std::max(widest.width() + GridGap, MinGridWidth), widest.height());
        if (icons_->gridSize() != grid) icons_->setGridSize(grid);
    }
    static constexpr int GridGap = 8;        // between one name and the next column's icon
    static constexpr int MinGridWidth = 76;  // an empty or one-letter list

    // True when the columns changed.
    bool syncColumns() {
        std::vector<Column> cols;
        for (const auto& c : m_.columns()) cols.push_back({c->text(), c->width()});
        if (cols == columns_) return false;
        columns_ = cols;
        // At least one column stays, so row text shows even when the model has no columns; the
        // header is then hidden.
        report_->setColumnCount(std::max<int>(1, static_cast<int>(cols.size())));
        QStringList labels;
        for (const Column& c : cols) labels << toQ(c.text);
        report_->setHeaderLabels(labels);
        report_->header()->setVisible(!cols.empty());
        for (std::size_t i = 0; i < cols.size(); ++i)
            report_->setColumnWidth(static_cast<int>(i), px(cols[i].width));
        return true;
    }

    // Icons are cached by image index, and apply empties the cache when the image list changes, so
    // a cached icon always comes from the current list.
    const QIcon& iconOf(int image) {
        auto it = iconCache_.find(image);
        if (it == iconCache_.end())
            it = iconCache_.emplace(image, imageIcon(imageList_, image)).first;
        return it->second;
    }

    static Row rowOf(const platform::ListItem& i) {
        const auto subItems = i.subItems();
        return {i.serial(),     i.text(),    {subItems.begin(), subItems.end()},
                i.smallIcon(),  i.checked(), i.foreColor(),
                i.toolTipText()};
    }

    // fill writes a row into whichever item it has. A row with no fore colour gets a null
    // foreground, which leaves Qt's default text colour.
    void fill(Row& r) {
        const auto colour = qColor(r.fore);
        const QVariant fore = colour ? QVariant(QBrush(*colour)) : QVariant();
        const QString tip = toQ(r.tip);
        if (r.report) {
            QTreeWidgetItem* t = r.report;
            t->setText(0, toQ(r.text));
            t->setIcon(0, iconOf(r.icon));
            // The check state is set only while check boxes are on; an item with no check state
            // shows no box.
            if (checkboxes_) t->setCheckState(0, r.checked ? Qt::Checked : Qt::Unchecked);
            const int columns = std::max<int>(1, static_cast<int>(columns_.size()));
            for (int c = 0; c < columns; ++c) {
                // Column 0 holds the item's text, and column c shows subItems[c - 1], blank past
                // the end. Example: subItems ["a"] in three columns give "a" in column 1 and "" in
                // column 2.
                if (c > 0)
                    t->setText(c, c - 1 < static_cast<int>(r.subItems.size())
                                      ? toQ(r.subItems[static_cast<std::size_t>(c - 1)])
                                      : QString());
                t->setData(c, Qt::ForegroundRole, fore);
                t->setToolTip(c, tip);
            }
        }
        if (r.icons) {
            QListWidgetItem* l = r.icons;
            l->setText(toQ(r.text));
            l->setIcon(iconOf(r.icon));
            if (checkboxes_) l->setCheckState(r.checked ? Qt::Checked : Qt::Unchecked);
            l->setData(Qt::ForegroundRole, fore);
            l->setToolTip(tip);
        }
    }

    // Painting is held off during the rebuild. selected_ is reset to 0, so the syncSelection that
    // follows in apply selects again on the new items.
    void rebuild() {
        QAbstractItemView* v = shownView();
        v->setUpdatesEnabled(false);
        report_->clear();
        icons_->clear();
        rows_.clear();
        index_.clear();
        selected_ = 0;
        const auto& items = m_.items();
        rows_.reserve(items.size());
        // Report rows are collected and added in one call, not one by one.
        QList<QTreeWidgetItem*> reportItems;
        for (const auto& it : items) {
            Row r = rowOf(*it);
            if (isReport()) {
                r.report = new ReportItem(r.serial);
                r.report->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                reportItems.append(r.report);
            } else {
                r.icons = new IconItem(r.serial);
                r.icons->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            fill(r);
            // index_ maps each serial to its position in rows_; syncSelection finds rows through
            // it.
            index_.emplace(r.serial, rows_.size());
            rows_.push_back(std::move(r));
        }
        if (isReport())
            report_->addTopLevelItems(reportItems);
        else
            for (Row& r : rows_) icons_->addItem(r.icons);
        v->setUpdatesEnabled(true);
    }

    // rows_[i] shows items[i]. True when a row changed.
    bool update(const std::vector<std::unique_ptr<platform::ListItem>>& items) {
        // Rows that match the model are skipped. A changed row keeps its widget items and only its
        // contents are rewritten, so nothing is recreated and no scroll position is lost.
        bool changed = false;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            Row& r = rows_[i];
            Row now = rowOf(*items[i]);
            if (now.text == r.text && now.subItems == r.subItems && now.icon == r.icon &&
                now.checked == r.checked && now.fore == r.fore && now.tip == r.tip)
                continue;
            now.report = r.report;
            now.icons = r.icons;
            r = std::move(now);
            fill(r);
            changed = true;
        }
        return changed;
    }

    // Work is done only when the model's selected serial differs from the last one shown. A serial
    // of 0, or one not in index_, leaves nothing selected.
    void syncSelection() {
        const platform::ListItem* item = m_.selectedItem();
        const std::uint64_t sel = item ? item->serial() : 0;
        if (sel == selected_) return;
        selected_ = sel;
        auto it = index_.find(sel);
        const Row* r = it == index_.end() ? nullptr : &rows_[it->second];
        if (isReport()) {
            report_->selectionModel()->clearSelection();
            if (r) {
                report_->setCurrentItem(
                    r->report, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                report_->scrollToItem(r->report);
            }
        } else {
            icons_->selectionModel()->clearSelection();
            if (r) {
                icons_->setCurrentItem(r->icons, QItemSelectionModel::ClearAndSelect);
                icons_->scrollToItem(r->icons);
            }
        }
    }

    // ---- mouse ----

    // The serial of the row under a viewport point, 0 for none.
    std::uint64_t serialAt(QPoint p) const {
        // itemAt yields only the items rebuild added, ReportItem or IconItem, whose serial is read
        // directly.
        if (isReport()) {
            auto* t = static_cast<ReportItem*>(report_->itemAt(p));
            return t ? t->serial : 0;
        }
        auto* l = static_cast<IconItem*>(icons_->itemAt(p));
        return l ? l->serial : 0;
    }
    // The model's row of that serial, or nullptr (none, or removed).
    platform::ListItem* rowOfSerial(std::uint64_t serial) const {
        // Serial 0 means no row and is never looked up.
        return serial ? m_.findSerial(serial) : nullptr;
    }

    // Whether a viewport point lies on the check box of the row there.
    bool onCheckBox(QPoint p) const {
        if (!checkboxes_) return false;
        QAbstractItemView* v = shownView();
        const QModelIndex index = v->indexAt(p);
        // Only the first column carries a check box.
        if (!index.isValid() || index.column() != 0) return false;
        QStyleOptionViewItem opt;
        if (isReport())
            report_->initViewItemOption(&opt);
        else
            icons_->initViewItemOption(&opt);
        opt.rect = v->visualRect(index);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            v->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, v);
        // The box grows by 2 pixels on each side, so a click just beside it still toggles; a 13 by
        // 13 box takes clicks over 17 by 17.
        return box.adjusted(-2, -2, 2, 2).contains(p);
    }

    // Both pending flags are cleared first, so a press that ends on no row leaves no click for the
    // release.
    void press(QMouseEvent* e) {
        QAbstractItemView* v = shownView();
        v->setFocus(Qt::MouseFocusReason);
        const QPoint p = e->position().toPoint();
        const std::uint64_t over = serialAt(p);
        const int button = mouseButton(e->button()), shift = shiftState(e->modifiers());
        const double x = twipsX(v->viewport(), p.x()), y = twipsY(v->viewport(), p.y());
        platform::ListView& m = m_;
        pressed_ = 0;
        secondOfDouble_ = false;
        // A click on a check box reports MouseDown with no item and then the toggle. pressed_
        // stays 0, so the release reports no item click.
        if (button == platform::LeftButton && over && onCheckBox(p)) {
            gesture([&] { m.userMouseDown(button, shift, x, y, nullptr); });
            // The row as it is after MouseDown, which may have reloaded the list.
            if (platform::ListItem* item = rowOfSerial(over))
                gesture([&] { m.userToggleCheck(*item); });
            return;
        }
        // target is looked up before MouseDown. pressed_ is set only if the row still exists
        // afterwards, since MouseDown may remove it.
        platform::ListItem* target = rowOfSerial(over);
        gesture([&] { m.userMouseDown(button, shift, x, y, target); });
        if (button == platform::LeftButton && rowOfSerial(over)) pressed_ = over;
    }

    void release(QMouseEvent* e) {
        QAbstractItemView* v = shownView();
        const QPoint p = e->position().toPoint();
        const int button = mouseButton(e->button()), shift = shiftState(e->modifiers());
        const double x = twipsX(v->viewport(), p.x()), y = twipsY(v->viewport(), p.y());
        platform::ListView& m = m_;
        // The pending state is copied and cleared before the model is called, so a press arriving
        // during these calls starts fresh.
        const std::uint64_t pressed = pressed_;
        const bool secondOfDouble = secondOfDouble_;
        pressed_ = 0;
        secondOfDouble_ = false;
        // A click counts only when the left button is let go over the row it was pressed on.
        // Example: press on row 5, drag to row 6 and release, and only MouseUp is reported.
        platform::ListItem* item = button == platform::LeftButton && serialAt(p) == pressed
                                       ? rowOfSerial(pressed)
                                       : nullptr;
        if (item) gesture([&] { m.userClickItem(*item, secondOfDouble); });
        // MouseUp always follows, after any click.
        gesture([&] { m.userMouseUp(button, shift, x, y); });
    }

    // ---- keys ----

    // The keys the list moves its selection by go to the model (Qt's own
    // moves never run), and so do the characters it searches by; every
    // other key goes on to the form.
    static bool movesSelection(int code) { return platform::ListView::stepsByKey(code); }

    // When the form view takes the key, the list does nothing more with it.
    void key(QKeyEvent* e) {
        if (formView().dialogKey(e)) return;
        const int code = keyCode(*e), ascii = keyAscii(*e);
        platform::ListView& m = m_;
        if (movesSelection(code)) {
            // The page size is worked out from the widget before the model runs, so the model can
            // step Page Up and Page Down by the rows actually shown.
            const int page = pageRows();
            gesture([&] { m.userKeyDown(code, page); });
        } else if (platform::isSearchCharacter(ascii)) {
            gesture([&] { m.userKeyPress(ascii); });
        } else {
            // An ignored key goes on to the parent widgets.
            e->ignore();
        }
    }

    // The key let go after one the list took (not the repeats of a held key).
    void keyRelease(QKeyEvent* e) {
        const int code = keyCode(*e), shift = shiftState(e->modifiers());
        // Auto-repeats and keys the list did not take are passed on, so each KeyUp pairs with a
        // key the list handled.
        if (e->isAutoRepeat() ||
            !(movesSelection(code) || platform::isSearchCharacter(keyAscii(*e)))) {
            e->ignore();
            return;
        }
        platform::ListView& m = m_;
        gesture([&] { m.userKeyUp(code, shift); });
    }

    // The rows Page Up and Page Down step by: as many as the list shows
    // whole at once (in the report, the rows of the viewport's height; in
    // the other views, the grid cells it holds), at least one.
    int pageRows() const {
        // Example: a report viewport 300 by 200 with rows 20 high gives 1 × 10 = 10 rows; a 76 by
        // 60 grid in the same viewport gives 3 × 3 = 9.
        QAbstractItemView* v = shownView();
        const QSize view = v->viewport()->size();
        QSize cell;
        if (isReport()) {
            if (QTreeWidgetItem* first = report_->topLevelItem(0))
                cell = QSize(view.width(), report_->visualItemRect(first).height());
        } else {
            cell = icons_->gridSize();
            // When no grid is set, the first item's size stands in for the cell.
            if (!cell.isValid() && icons_->count() > 0)
                cell = icons_->visualItemRect(icons_->item(0)).size();
        }
        // An empty report has no row height, so it steps by one.
        if (cell.width() <= 0 || cell.height() <= 0) return 1;
        return std::max(1, view.width() / cell.width()) *
               std::max(1, view.height() / cell.height());
    }

    platform::ListView& m_;
    QStackedWidget* stack_;
    Report* report_;
    Icons* icons_;
    GridDelegate* grid_;
    std::vector<Row> rows_;
    std::unordered_map<std::uint64_t, std::size_t> index_;  // row by serial
    std::vector<Column> columns_;
    // Icons by image index for imageList_; emptied whenever the list or view changes.
    std::unordered_map<int, QIcon> iconCache_;
    const platform::ImageList* imageList_ = nullptr;
    // -1 matches no view, so the first apply sets the arrangement and rebuilds.
    int view_ = -1;
    bool checkboxes_ = false;
    std::uint64_t selected_ = 0;  // serials; 0 for none
    std::uint64_t pressed_ = 0;
    bool secondOfDouble_ = false;  // the press pending is the second of a double click
};

// Registers the view under the control type name "ListView".
void addListViews(ViewFactory& f) {
    f.add("ListView", makerOf<ListViewView, platform::ListView>());
}

}  // namespace gui
