/*
 * Builds the one QApplication the test program shares, and the helpers that let a test act on
 * windows the program opens modally. A modal window blocks the code that opened it, so whenModal,
 * whenPopup, showModalWith and chooseFromNextPopup first arm detail::whenShown, which polls every
 * 10 ms from the event loop; the action that opens the window comes after. The script then runs
 * inside that window's own event loop. The remaining functions look up widgets or build test
 * content, and translationCatalogues reads the count that QtEnvironment::SetUp stores.
 */
#include "gui_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "gui/translations.h"
#include "gui/ui_font.h"
#include "gui/web_view.h"
#include "support/artifacts.h"

namespace guitest {

namespace {

// One QApplication for the whole test program, on the offscreen platform
// unless another is asked for.
class QtEnvironment : public ::testing::Environment {
  public:
    // The platform is chosen when QApplication is built, so the variable is set before that, and
    // only when the caller has not set one.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static and outlive it.
        static int argc = 1;
        static char name[] = "test_gui";
        static char* argv[] = {name, nullptr};
        gui::prepareWebEngine();
        app_ = std::make_unique<QApplication>(argc, argv);
        translations_ = gui::installTranslations(*app_);  // as the program speaks
        // With this off, closing the last window does not make the application quit between tests.
        app_->setQuitOnLastWindowClosed(false);
        gui::applyUiFont(*app_);  // as the program draws its forms
    }
    void TearDown() override { app_.reset(); }
    static inline int translations_ = 0;

  private:
    std::unique_ptr<QApplication> app_;
};

// gtest takes ownership of the environment; registering it during static initialisation runs SetUp
// before the first test.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

namespace {

// Ends whatever modal window or pop-up is open (a test that lost its way).
void closeOpenWindows() {
    // The loop is capped at ten rounds, so a window that keeps reappearing cannot loop forever.
    // Pop-ups are taken first because they sit above the modal window.
    for (int i = 0; i < 10; ++i) {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        if (!w) return;
        // done(0) ends a dialog's exec() loop as rejected. Other widgets are only closed.
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(0);
        else
            w->close();
    }
}

}  // namespace

namespace detail {

void whenShown(std::string what, std::function<QWidget*()> find,
               std::function<void(QWidget*)> script) {
    // The timer has no parent; both ways out of the poll stop it and delete it later.
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, started, what = std::move(what), find = std::move(find),
                      script = std::move(script)] {
                         if (QWidget* w = find()) {
                             // Stopping before script runs matters: the script may open a nested
                             // event loop, and a live timer would then find the same window and
                             // run the script again.
                             poll->stop();
                             poll->deleteLater();
                             // A script that failed half-way must not leave the window open.
                             QPointer<QWidget> guard(w);
                             // The guard becomes null if the window is deleted meanwhile, and the
                             // watchdog then does nothing.
                             QTimer::singleShot(5000, [guard] {
                                 if (!guard || !guard->isVisible()) return;
                                 ADD_FAILURE() << "the window was still open five seconds later";
                                 if (auto* d = qobject_cast<QDialog*>(guard.data()))
                                     d->done(0);
                                 else
                                     guard->close();
                             });
                             script(w);
                             return;
                         }
                         // At 10 ms a tick, this gives up after about five hundred polls.
                         if (started->elapsed() > 5000) {
                             poll->stop();
                             poll->deleteLater();
                             QWidget* top = QApplication::activeModalWidget();
                             ADD_FAILURE() << "no " << what << " was shown"
                                           << (top ? " (the modal window on top: \"" +
                                                         top->windowTitle().toStdString() + "\")"
                                                   : std::string());
                             closeOpenWindows();
                         }
                     });
    poll->start(10);
}

}  // namespace detail

void whenPopup(std::function<void(QMenu*)> script) {
    detail::whenShown(
        "pop-up menu",
        [] {
            QWidget* w = QApplication::activePopupWidget();
            return w && w->isVisible() && qobject_cast<QMenu*>(w) ? w : nullptr;
        },
        [script = std::move(script)](QWidget* w) { script(qobject_cast<QMenu*>(w)); });
}

void typeFileName(QFileDialog* dialog, const QString& path) {
    // QFileDialog::selectFile leaves the name box alone while it has the
    // focus, and rows selected before stay selected: either would choose
    // another file than the one typed.
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(list && name) << "the file dialog's parts are not where they were";
    // The old selection is cleared before the text is set; otherwise accepting could choose a
    // previously selected row.
    list->selectionModel()->clear();
    name->setText(path);
}

bool showModalWith(platform::Form& form, std::function<void(QWidget*)> script) {
    bool shown = false;
    // The window is found by the form's caption, and shown is set only if the script ran.
    whenModal<QDialog>(QString::fromStdString(form.caption()),
                       [&shown, script = std::move(script)](QDialog* w) {
                           shown = true;
                           script(w);
                       });
    // This returns once the form's modal loop has ended, normally when the script closed it.
    platform::dispatch([&form] { form.showModal(); });
    return shown;
}

QAction* menuAction(QMainWindow* window, const QString& top, const QString& item) {
    // Only the first level under a top item whose text matches and that has a menu is searched, so
    // nested submenus are never reached.
    for (QAction* t : window->menuBar()->actions()) {
        if (t->text() != top || !t->menu()) continue;
        for (QAction* a : t->menu()->actions())
            if (a->text() == item) return a;
    }
    return nullptr;
}

QPushButton* buttonWithText(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible()) return b;
    return nullptr;
}

TestDialog::TestDialog(platform::Services& s) : Form(s, "TestDialog") {
    setCaption("信息");
    setInnerSize(4500, 1800);
    setFixedBorder(true);
    Label1.setCaption("密码(&P) && 名字:");
    Label1.move(200, 0, 4000, 200);
    Text1.move(200, 200, 4000, 300);
    OKButton.setCaption("确定");
    OKButton.move(1800, 1100, 1200, 400);
    OKButton.setDefault(true);
    CancelButton.setCaption("取消");
    CancelButton.move(3100, 1100, 1200, 400);
    CancelButton.setCancel(true);
    // Each button records its result before unload, which ends the modal showing. The close box
    // records "closebox" the same way.
    OKButton.Click = [this] {
        result = "ok";
        unload();
    };
    CancelButton.Click = [this] {
        result = "cancel";
        unload();
    };
}

int translationCatalogues() { return QtEnvironment::translations_; }

std::string artifactFolder() { return testsupport::artifactFolder(); }

void chooseFromNextPopup(const QString& caption, bool& chosen) {
    // chosen stays false when no visible item has the caption. The menu is then closed so that the
    // test does not hang on it.
    whenPopup([caption, &chosen](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->text() == caption) {
                chosen = true;
                // Making the item active and pressing Return triggers it the way a user's key
                // press does.
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
}

void showFileHits(GuiMachine& m, const std::string& disc, const std::string& number,
                  const std::vector<std::string>& lines) {
    // The columns are rebuilt each time. Every row has an empty key, the disc as its text, and the
    // number and index line as sub-items. Example: three lines give three rows.
    platform::dispatch([&] {
        platform::ListView& l = m.form.ListView2;
        l.clear();
        l.clearColumns();
        l.addColumn("光盘名", "光盘名", 2700);
        l.addColumn("光盘序号", "序号", 550);
        l.addColumn("路径", "路径", 11499);
        for (const std::string& line : lines) {
            platform::ListItem& r = l.add({}, disc, 73);
            r.setSubItem(1, number);
            r.setSubItem(2, line);
        }
        m.form.ShowResultList();
    });
    // Lets the widgets catch up with the model's changes before the caller inspects them.
    QApplication::processEvents();
}

std::string imageBytes(int w, int h, const char* format, Qt::GlobalColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If Qt cannot write the format, save fails and the returned string is empty.
    img.save(&buffer, format);
    return bytes.toStdString();
}

QTreeWidget* reportOf(GuiMachine& m, const platform::ListView& list, int columns) {
    QWidget* w = m.widgetOf<QWidget>(list);
    if (!w) return nullptr;
    // The first child tree with exactly that many columns is chosen. nullptr is returned when the
    // list has no widget or no tree matches.
    for (QTreeWidget* t : w->findChildren<QTreeWidget*>())
        if (t->columnCount() == columns) return t;
    return nullptr;
}

}  // namespace guitest
