// Forms, pop-up menus, the dispatcher, timers and the small bar controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/imagelist.h"
#include "platform/controls/menu.h"
#include "platform/controls/simple_controls.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/timer.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "platform/error.h"
#include "probe_ui.h"
#include "support/scripted_ui.h"

namespace {

using namespace platform;
using Log = std::vector<std::string>;

// ---- pop-up menus ----

class MenuForm : public Form {
  public:
    // pop2 is hidden and shown only through popupMenu from the tree's right-button handler. Each
    // item's Click writes to log, so the tests can see whether the chosen item ran before
    // popupMenu returned and "after popup" was written.
    explicit MenuForm(Services& s) : Form(s, "MenuForm") {
        pop2.setVisible(false);
        // The tree is never filled, so a chosen addnotes always logs "addnotes 0".
        addnotes.Click = [this] { log.push_back("addnotes " + std::to_string(tree.count())); };
        OpenRed.Click = [this] { log.push_back("OpenRed"); };
        SendToDpan.Click = [this] { log.push_back("SendToDpan"); };
        tree.MouseDown = [this](int button, int, double x, double y) {
            // Only button 2 opens the menu. Any other button returns before popupMenu and logs
            // nothing, which is why the left press in the first test adds no entry.
            if (button != 2) return;
            popupMenu(pop2, x + 4000, y + 800);
            log.push_back("after popup");
        };
    }
    Log log;
    TreeView tree{*this, "tree"};
    MenuItem file{*this, "file", "文件"};
    MenuItem pop2{*this, "pop2", "pop2"};
    // Items built with pop2 as their parent become its entries. SendToDpan hangs under SendToto,
    // so pop2 has four direct items (OpenRed, sep1, addnotes, SendToto), and SendToDpan is reached
    // through the submenu.
    MenuItem OpenRed{pop2, "OpenRed", "打开硬盘上的映象文件"};
    // A caption of "-" makes the item a separator, and choosing it runs nothing.
    MenuItem sep1{pop2, "sep1", "-"};
    MenuItem addnotes{pop2, "addnotes", "修改或添加备注"};
    MenuItem SendToto{pop2, "SendToto", "发送到"};
    MenuItem SendToDpan{SendToto, "SendToDpan", "D盘"};
};

class MenuTest : public ::testing::Test, public ctltest::Env {
  protected:
    MenuForm form{services};
};

TEST_F(MenuTest, ChosenItemRunsBeforePopupMenuReturns) {
    // One choice is used per pop-up: addnotes, then SendToDpan from the submenu, then ""
    // (dismissed) and sep1 (a separator). Only the first two log, but every pop-up still returns
    // and logs "after popup", so there are four of those.
    ui.menuChoices = {"addnotes", "SendToDpan", "", "sep1"};
    for (int i = 0; i < 4; ++i) form.tree.userMouseDown(2, 0, 10, 20);
    form.tree.userMouseDown(1, 0, 10, 20);  // the left button shows nothing
    EXPECT_EQ(form.log, (Log{"addnotes 0", "after popup", "SendToDpan", "after popup",
                             "after popup", "after popup"}));
    // Exactly four pop-ups are recorded, because the left-button press showed none.
    EXPECT_EQ(ui.menusShown, (std::vector<std::string>{"pop2", "pop2", "pop2", "pop2"}));
}

TEST_F(MenuTest, DisabledItemDoesNotRun) {
    // The scripted choice still picks addnotes, but a disabled item's Click is skipped and only
    // the handler's own "after popup" appears.
    form.addnotes.setEnabled(false);
    ui.menuChoices = {"addnotes"};
    form.tree.userMouseDown(2, 0, 0, 0);
    EXPECT_EQ(form.log, (Log{"after popup"}));
}

TEST_F(MenuTest, MenusAreFoundByName) {
    // menus() lists only the items owned directly by the form, in declaration order. Nested items
    // are reached through findMenu, which returns nullptr for an unknown name.
    EXPECT_EQ(form.menus(), (std::vector<MenuItem*>{&form.file, &form.pop2}));
    EXPECT_EQ(form.findMenu("SendToDpan"), &form.SendToDpan);
    EXPECT_EQ(form.findMenu("nothing"), nullptr);
    EXPECT_TRUE(form.sep1.isSeparator());
    EXPECT_EQ(form.SendToDpan.parent(), &form.SendToto);
    EXPECT_EQ(form.pop2.items().size(), 4u);
}

// ---- the dispatcher ----

TEST(Dispatcher, ReportsAnEscapedErrorAndGoesOn) {
    ctltest::Env env;
    Log log;
    // An error escaping a dispatched event ends only that event. "first" is logged but the rest of
    // the lambda is cut short, and the following dispatches still run.
    dispatch([&] {
        log.push_back("first");
        platform::raise(53);
    });
    dispatch([&] { log.push_back("second"); });
    // A thrown Error is reported like one from raise, with its own message placed after the
    // number.
    dispatch([&] { throw Error(35602, "关键字不唯一"); });
    EXPECT_EQ(log, (Log{"first", "second"}));
    // Each escaped error gives one OK box titled "Zelbrin", whose prompt has the form "运行时错误
    // 'n':\r\n" followed by the message.
    ASSERT_EQ(env.ui.boxes.size(), 2u);
    EXPECT_EQ(env.ui.boxes[0].prompt, "运行时错误 '53':\r\n文件未找到");
    EXPECT_EQ(env.ui.boxes[0].title, "Zelbrin");
    EXPECT_EQ(env.ui.boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(env.ui.boxes[1].prompt, "运行时错误 '35602':\r\n关键字不唯一");
}

TEST(Dispatcher, NestedEventCatchesItsOwnError) {
    ctltest::Env env;
    Log log;
    dispatch([&] {
        // The inner dispatch reports its own error, so the outer event resumes and only one box is
        // shown.
        dispatch([&] { platform::raise(68); });  // a gesture inside a modal dialog
        log.push_back("outer goes on");
    });
    EXPECT_EQ(log, (Log{"outer goes on"}));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].prompt, "运行时错误 '68':\r\n设备不可用");
}

TEST(Dispatcher, PostedEventsWaitForTheOutermostEventAndIdleFollows) {
    ctltest::Env env;
    Log log;
    Dispatcher::instance().addIdleListener([&] { log.push_back("idle"); });
    dispatch([&] {
        // A post made during an event waits until the outermost event ends, even across the nested
        // dispatch. Idle listeners then run. A post made outside any event runs at once and is
        // itself followed by idle, giving the second "idle".
        Dispatcher::instance().post([&] { log.push_back("posted"); });
        dispatch([&] { log.push_back("nested"); });
        log.push_back("end of command");
    });
    Dispatcher::instance().post([&] { log.push_back("posted while idle"); });
    EXPECT_EQ(log,
              (Log{"nested", "end of command", "posted", "idle", "posted while idle", "idle"}));
}

// A window with a button and a timer whose events are logged, the work
// before an outermost user action logging "before".
class BeforeEventForm : public Form {
  public:
    // The constructor wires the handlers and installs the before-event work. The click opens a
    // modal wait and clicks Other inside it, so the test can check that the work does not run
    // again for a gesture nested in the wait.
    explicit BeforeEventForm(Services& s) : Form(s, "BeforeEventForm") {
        Button.Click = [this] {
            log.push_back("click");
            // A gesture inside a modal wait the click opened.
            Dispatcher::ModalWait wait;
            Other.userClick();
        };
        Other.Click = [this] { log.push_back("inner click"); };
        Tick.Tick = [this] { log.push_back("tick"); };
        // setBeforeEvent returns the work it replaces. That work is kept in previous_ and handed
        // back by the destructor, so the hook does not outlive this form.
        previous_ = Dispatcher::instance().setBeforeEvent([this] { log.push_back("before"); });
    }
    ~BeforeEventForm() override { Dispatcher::instance().setBeforeEvent(std::move(previous_)); }
    Log log;
    CommandButton Button{*this, "Button"};
    CommandButton Other{*this, "Other"};
    Timer Tick{*this, "Tick"};

  protected:
    void Form_Resize() override { log.push_back("resize"); }
    void Form_MouseMove(int, int, double, double) override { log.push_back("move"); }

  private:
    std::function<void()> previous_;
};

// The work set with setBeforeEvent may open a box: it never runs before a
// resize, the pointer moving, a timer tick or a posted event (the window
// system lays the window out or runs a timer there), only before the user's
// next action, once however many events it holds.
TEST(Dispatcher, BeforeEventWorkRunsBeforeAUserActionNeverBeforeAWindowEventOrATick) {
    ctltest::Env env;
    BeforeEventForm form(env.services);
    form.show();
    form.log.clear();
    // Two resizes, a mouse move, a timer tick, a posted event and a dispatch marked
    // EventKind::Window all run without "before" being logged.
    form.userResize(6000, 4000, WindowState::Normal);
    form.userResize(6000, 4000, WindowState::Maximized);
    form.userMouseMove(0, 0, 10, 10);
    form.Tick.setInterval(100);
    // An interval of 100 with 100 ms of virtual time gives exactly one tick.
    env.timers.advance(100);
    Dispatcher::instance().post([&] { form.log.push_back("posted"); });
    dispatch([&] { form.log.push_back("window event"); }, EventKind::Window);
    EXPECT_EQ(form.log, (Log{"resize", "resize", "move", "tick", "posted", "window event"}));

    form.log.clear();
    // "before" is logged once and precedes the click. The inner click, made inside the modal wait,
    // does not trigger it again.
    form.Button.userClick();
    EXPECT_EQ(form.log, (Log{"before", "click", "inner click"}));
    form.log.clear();
    // A dispatch with no kind given counts as a user action, so the work runs again before it.
    dispatch([&] { form.log.push_back("key"); });
    EXPECT_EQ(form.log, (Log{"before", "key"}));
}

TEST(Dispatcher, AnErrorEscapingAnIdleListenerIsReportedAndTheOthersStillRun) {
    ctltest::Env env;
    Log log;
    // The first idle listener raises. The error becomes one box, and the second listener still
    // runs after it.
    Dispatcher::instance().addIdleListener([] { platform::raise(35605); });
    Dispatcher::instance().addIdleListener([&] { log.push_back("second listener"); });
    dispatch([&] { log.push_back("event"); });
    EXPECT_EQ(log, (Log{"event", "second listener"}));
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_EQ(env.ui.boxes[0].prompt, "运行时错误 '35605':\r\n控件已被删除");
}

TEST(Dispatcher, RetiredObjectsLiveUntilTheOutermostEventEnds) {
    ctltest::Env env;
    auto alive = std::make_shared<int>(1);
    std::weak_ptr<int> watch = alive;
    dispatch([&] {
        // Moving alive hands over the only strong reference, so watch tracks the dispatcher's
        // copy. The nested event's end must not release it, and the outermost event's end does.
        dispatch([&] { Dispatcher::instance().retire(std::move(alive)); });
        EXPECT_FALSE(watch.expired()) << "released by a nested event";
    });
    EXPECT_TRUE(watch.expired());
}

// ---- timers ----

class TimerForm : public Form {
  public:
    // tick adds " outside an event" whenever Dispatcher::inEvent() is false. No expected log
    // contains that suffix, so every test using this form also checks that each tick ran as an
    // event.
    explicit TimerForm(Services& s) : Form(s, "TimerForm") {
        Timer1.Tick = [this] { tick("Timer1"); };
        Timer2.Tick = [this] { tick("Timer2"); };
    }
    void tick(const std::string& name) {
        log.push_back(name + (Dispatcher::instance().inEvent() ? "" : " outside an event"));
    }
    Log log;
    Timer Timer1{*this, "Timer1"};
    Timer Timer2{*this, "Timer2"};
};

TEST(Timers, FireInTimeOrderEachAsItsOwnEvent) {
    ctltest::Env env;
    TimerForm form(env.services);
    int idles = 0;
    Dispatcher::instance().addIdleListener([&] { ++idles; });
    form.Timer1.setInterval(300);
    form.Timer2.setInterval(500);
    // Dues at 300 (Timer1), 500 (Timer2), 600 and 900 (Timer1) and 1000 (Timer2) give five ticks.
    // Each is its own event, so idle listeners run five times.
    env.timers.advance(1000);
    EXPECT_EQ(form.log, (Log{"Timer1", "Timer2", "Timer1", "Timer1", "Timer2"}));
    EXPECT_EQ(idles, 5);
}

TEST(Timers, StopRestartAndDisabledTimers) {
    ctltest::Env env;
    TimerForm form(env.services);
    form.Timer1.setInterval(1000);
    form.Timer2.setInterval(0);  // interval 0 never ticks
    form.Timer1.Tick = [&] {
        form.log.push_back("Timer1");
        form.Timer1.setEnabled(false);  // a tick that stops its own timer
    };
    // The first tick at 1000 ms disables the timer, so the remaining 4000 ms add nothing.
    env.timers.advance(5000);
    EXPECT_EQ(form.log, (Log{"Timer1"}));

    form.Timer1.setEnabled(true);  // restarts the countdown from now
    // 999 ms after re-enabling nothing fires, and the 1 ms that follows completes the interval.
    env.timers.advance(999);
    EXPECT_EQ(form.log.size(), 1u);
    env.timers.advance(1);
    EXPECT_EQ(form.log.size(), 2u);
}

TEST(Timers, NeverTickInsideACommand) {
    ctltest::Env env;
    TimerForm form(env.services);
    form.Timer1.setInterval(100);
    // Inside the command, 250 ms pass with an interval of 100, so ticks come due at 100 and 200.
    // They wait for the command to end and run as one.
    dispatch([&] {
        env.timers.advance(250);  // a long command
        form.log.push_back("command ends");
    });
    // The ticks that came due during the command merge into one.
    EXPECT_EQ(form.log, (Log{"command ends", "Timer1"}));
}

TEST(Timers, WaitingTickOfADestroyedTimerIsDropped) {
    ctltest::Env env;
    auto form = std::make_unique<TimerForm>(env.services);
    form->Timer1.setInterval(100);
    int ticks = 0;
    form->Timer1.Tick = [&ticks] { ++ticks; };
    // A tick that came due during a command runs after it ...
    dispatch([&] { env.timers.advance(100); });
    EXPECT_EQ(ticks, 1);
    // ... unless its timer was destroyed meanwhile.
    dispatch([&] {
        env.timers.advance(100);
        // Destroying the form destroys its timer while a tick that came due at 200 ms is still
        // waiting. That tick is dropped, so the count stays 1.
        form.reset();
    });
    EXPECT_EQ(ticks, 1);
}

// ---- timers and modal waits ----

// A box the program shows while a command runs: ScriptedUi keeps it open
// while the test moves the virtual clock.
class ModalTicks : public ::testing::Test, public testsupport::FormEnv<testsupport::ScriptedUi> {
  protected:
    TimerForm form{services};
    // log refers to the fixture form's log. form is declared first, so it exists before the
    // reference binds.
    Log& log = form.log;
};

TEST_F(ModalTicks, ATimerKeepsTickingWhileAMessageBoxWaits) {
    form.Timer1.setInterval(100);
    // The queued answer closes the box with this prompt. While it is open, 350 ms pass, and the
    // timer's dues at 100, 200 and 300 each run as a tick before the command resumes.
    ui.answerMsgBox(MsgOK, "等一下");
    ui.whileNextOpen([&] {
        log.push_back("box open");
        timers.advance(350);
    });
    dispatch([&] {
        log.push_back("command");
        ui.msgBox("等一下", MsgButtons::OK, "");
        log.push_back("box answered");
    });
    EXPECT_EQ(log, (Log{"command", "box open", "Timer1", "Timer1", "Timer1", "box answered"}));
}

TEST_F(ModalTicks, ATickThatCameDueDuringTheCommandRunsWhenTheBoxOpens) {
    form.Timer1.setInterval(100);
    ui.answerMsgBox(MsgOK);
    ui.whileNextOpen([&] { log.push_back("box open"); });
    dispatch([&] {
        timers.advance(250);  // due twice: merged into one waiting tick
        log.push_back("before the box");
        ui.msgBox("?", MsgButtons::OK, "");
        log.push_back("box answered");
    });
    // The waiting tick runs as the box opens, before the whileNextOpen callback and before the box
    // is answered.
    EXPECT_EQ(log, (Log{"before the box", "Timer1", "box open", "box answered"}));
}

TEST_F(ModalTicks, ATickNeverRunsInsideAnEventStartedFromTheWait) {
    // In a modal form the user clicks a button whose command takes long:
    // the tick waits for that command, then runs, still in the modal wait.
    form.Timer1.setInterval(100);
    // The script runs while any form named "TimerForm" is modal, and dialog has that name. Its
    // nested dispatch plays a button command in which the fixture form's Timer1 comes due; the
    // tick runs after that command and before the script continues.
    ui.onModal("TimerForm", [&](Form&) {
        dispatch([&] {
            timers.advance(100);
            log.push_back("button command ends");
        });
        log.push_back("back in the modal form");
    });
    TimerForm dialog(services);
    // runModal is called inside a dispatch, so the modal wait is itself nested in an event.
    dispatch([&] { ui.runModal(dialog); });
    EXPECT_EQ(log, (Log{"button command ends", "Timer1", "back in the modal form"}));
}

TEST_F(ModalTicks, ATimerNeverTicksInsideItsOwnTick) {
    form.Timer1.setInterval(100);
    int depth = 0, deepest = 0, ticks = 0;
    // depth counts how many of this handler's runs are active at once. The first tick opens a box
    // in which 300 ms pass. Timer1 is not entered again inside it (deepest stays 1), and its dues
    // merge into one tick after the first returns.
    form.Timer1.Tick = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (ticks == 1) {
            ui.answerMsgBox(MsgOK);
            ui.whileNextOpen([&] { timers.advance(300); });  // due three times meanwhile
            ui.msgBox("tick", MsgButtons::OK, "");
        }
        --depth;
    };
    form.Timer2.setInterval(100);  // another timer does tick in the box
    timers.advance(100);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(ticks, 2);  // the first, then the merged one that came due in it
    // Timer2 keeps ticking in the box. Its dues at 100, 200, 300 and 400 account for the four
    // entries.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Timer2"), 4);
}

TEST_F(ModalTicks, PostedEventsRunInAModalWait) {
    dispatch([&] {
        // The posted event runs once the box's modal wait begins, before the command resumes after
        // the box.
        Dispatcher::instance().post([&] { log.push_back("media event"); });
        log.push_back("command");
        ui.answerMsgBox(MsgOK);
        ui.msgBox("?", MsgButtons::OK, "");
        log.push_back("after the box");
    });
    EXPECT_EQ(log, (Log{"command", "media event", "after the box"}));
}
// ---- forms ----

class DialogForm : public Form {
  public:
    // log_ refers to a log owned by the caller, which must outlive the form. refuseUnload is the
    // number of unload attempts still to be cancelled, and unloadInLoad makes loading end in an
    // immediate unload.
    DialogForm(Services& s, Log& log) : Form(s, "dialog"), log_(log) {}
    int refuseUnload = 0;
    bool unloadInLoad = false;
    void CancelButton_Click() {
        log_.push_back("cancel");
        unload();
    }

  protected:
    void Form_Load() override {
        log_.push_back("load");
        if (unloadInLoad) unload();
    }
    void Form_Resize() override { log_.push_back("resize"); }
    // Setting cancel to 1 refuses the unload. The counter drops on each refusal, so only the first
    // refuseUnload attempts are cancelled.
    void Form_Unload(int& cancel) override {
        log_.push_back("unload");
        if (refuseUnload > 0) {
            --refuseUnload;
            cancel = 1;
        }
    }
    // The close box follows the Cancel path, so closing logs "cancel" before "unload".
    void onCloseBox() override { CancelButton_Click(); }

  private:
    Log& log_;
};

TEST(Forms, ModalFormRunsUntilItUnloads) {
    ctltest::Env env;
    Log log;
    DialogForm dlg(env.services, log);
    env.ui.modalScript = [&](Form& f) {
        // By the time the script runs, the form has been loaded and laid out ("load" then "resize"
        // are already logged).
        EXPECT_TRUE(f.loaded() && f.visible());
        log.push_back("shown");
    };
    dlg.showModal();  // the script leaves it loaded: the close box counts as Cancel
    EXPECT_EQ(log, (Log{"load", "resize", "shown", "cancel", "unload"}));
    EXPECT_FALSE(dlg.loaded());
    EXPECT_FALSE(dlg.visible());
}

TEST(Forms, UnloadCanBeRefusedAndLoadCanUnload) {
    ctltest::Env env;
    Log log;
    DialogForm dlg(env.services, log);
    dlg.refuseUnload = 1;
    dlg.show();
    // unload reports false when Form_Unload cancels, and the form stays loaded. The next call is
    // not refused and returns true.
    EXPECT_FALSE(dlg.unload());
    EXPECT_TRUE(dlg.loaded());
    EXPECT_TRUE(dlg.unload());

    log.clear();
    DialogForm refused(env.services, log);
    refused.unloadInLoad = true;  // a refused log-in
    // Form_Load unloads at once, so showModal never shows the form: no "resize" follows "load".
    refused.showModal();
    EXPECT_EQ(log, (Log{"load", "unload"}));
    EXPECT_FALSE(refused.visible());
}

TEST(Forms, GeometryRegistryAndZOrder) {
    ctltest::Env env;
    Log log;
    DialogForm form(env.services, log);
    Toolbar bar(form, "Toolbar1");
    TreeView tree(form, "TreeView1");
    // The frame adds 120 to the width and 750 to the height: 9675 + 120 = 9795 and 6780 + 750 =
    // 7530. Setting the width to 9900 leaves an inner width of 9900 − 120 = 9780.
    form.setFrame(120, 750);
    form.setInnerSize(9675, 6780);
    EXPECT_EQ(form.width(), 9795);
    EXPECT_EQ(form.height(), 7530);
    form.setWidth(9900);  // the inner area follows
    EXPECT_EQ(form.scaleWidth(), 9780);
    form.setWidth(9807);  // whole pixels
    // 9807 is rounded to 9810.
    EXPECT_EQ(form.width(), 9810);

    EXPECT_EQ(form.find("TreeView1"), &tree);
    EXPECT_EQ(form.find("TreeView9"), nullptr);
    // controls() lists children in creation order, and the later one starts with the higher
    // zIndex. zOrder(1) puts tree below bar and zOrder(0) puts it back on top.
    EXPECT_EQ(form.controls(), (std::vector<Control*>{&bar, &tree}));
    EXPECT_GT(tree.zIndex(), bar.zIndex());
    tree.zOrder(1);
    EXPECT_LT(tree.zIndex(), bar.zIndex());
    tree.zOrder(0);
    EXPECT_GT(tree.zIndex(), bar.zIndex());

    tree.move(3701.5, 420, -5, 5985);
    // 3701.5 is rounded to 3705, and a negative width becomes 0.
    EXPECT_EQ(tree.left(), 3705);
    EXPECT_EQ(tree.width(), 0);
    EXPECT_EQ(tree.height(), 5985);

    form.setMousePointer(PointerHourglass);
    // The form's pointer is passed on to the ui, where the test reads it back.
    EXPECT_EQ(env.ui.mousePointer(), PointerHourglass);
}

// ---- toolbar, status bar, tab strip, image list ----

TEST(Bars, ToolbarButtonsByKey) {
    ctltest::Env env;
    Log log;
    DialogForm form(env.services, log);
    Toolbar bar(form, "Toolbar1");
    // Keys must be unique, and a repeated "maker" throws Error. Lookups compare keys exactly, so
    // "Maker" fails with ElementNotFound.
    bar.add("maker");
    bar.add("fgt1", ToolbarButton::Separator);
    bar.add("small", ToolbarButton::Group);
    bar.add("large", ToolbarButton::Group);
    bar.ButtonClick = [&](ToolbarButton& b) { log.push_back(b.key()); };
    EXPECT_THROW(bar.add("maker"), Error);
    try {
        bar.userClick("Maker");  // keys are compared exactly
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::ElementNotFound);
    }
    // Clicking the separator raises no ButtonClick, so only "small" and "large" reach the log.
    bar.userClick("fgt1");
    bar.userClick("small");
    bar.userClick("large");
    // Group buttons act together: clicking large sets its value to 1 and clears small's.
    EXPECT_EQ(bar.button("small").value(), 0);
    EXPECT_EQ(bar.button("large").value(), 1);
    bar.button("large").setEnabled(false);
    // A disabled button's click raises nothing.
    bar.userClick("large");
    EXPECT_EQ(log, (Log{"small", "large"}));
    // Buttons are numbered from 1 in the order added: maker is 1, fgt1 is 2, small is 3.
    EXPECT_EQ(bar.button(3).key(), "small");
}

TEST(Bars, TabStripClientAreaAndSelection) {
    ctltest::Env env;
    Log log;
    DialogForm form(env.services, log);
    TabStrip tabs(form, "TabStrip1");
    tabs.add("classify", "分类");
    tabs.add("disc", "光盘");
    // The first tab added is selected without any call.
    EXPECT_EQ(tabs.selectedItem()->caption(), "分类");
    // The width 3676.5 is rounded to 3675. The client area is the strip's rectangle shrunk by the
    // four Inset constants.
    tabs.move(0, 420, 3676.5, 5985);
    EXPECT_EQ(tabs.clientLeft(), TabStrip::InsetLeft);
    EXPECT_EQ(tabs.clientTop(), 420 + TabStrip::InsetTop);
    EXPECT_EQ(tabs.clientWidth(), 3675 - TabStrip::InsetLeft - TabStrip::InsetRight);
    EXPECT_EQ(tabs.clientHeight(), 5985 - TabStrip::InsetTop - TabStrip::InsetBottom);
    // Tabs are numbered from 1, so the second one added is 2.
    EXPECT_EQ(tabs.tab("disc").index(), 2);
}

TEST(Bars, StatusPanelsAndImageList) {
    ctltest::Env env;
    Log log;
    DialogForm form(env.services, log);
    StatusBar status(form, "StatusBar1");
    status.addPanel();
    status.addPanel();
    const double outer = 9795;
    // outer / 3 is 3265 and 2 * outer / 3 is 6530, and the two widths sum to exactly 9795.
    status.panel(1).setWidth(outer / 3);
    status.panel(2).setWidth(2 * outer / 3);
    EXPECT_EQ(status.panel(1).width() + status.panel(2).width(), outer);

    ImageList images(form, "ImageList1");
    for (const char* k : {"folder", "disc", "category"}) images.add(k);
    // Image indexes start at 1. An unknown key, including one differing only in case and the empty
    // key, gives 0 rather than an error.
    EXPECT_EQ(images.indexOf("category"), 3);
    EXPECT_EQ(images.indexOf("Category"), 0);
    EXPECT_EQ(images.indexOf(""), 0);
    EXPECT_EQ(images.key(2), "disc");
}

}  // namespace
