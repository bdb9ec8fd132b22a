/*
 * Keeps a form's model: caption, position, inner size and frame, window state, load and
 * visibility, its controls and menus, focus and z-order. Every setter that changes state bumps the
 * revision through changed(). Loading, showing and unloading run Form_Load, Form_Resize,
 * Form_QueryUnload and Form_Unload in a fixed order, and any of these handlers may unload the form
 * again. User gestures pass through dispatch to the handlers; Enter and Escape go to the first
 * fitting command button.
 */
#include "platform/controls/form.h"

#include "platform/controls/control.h"
#include "platform/controls/menu.h"
#include "platform/controls/simple_controls.h"
#include "platform/ui/dispatcher.h"
#include "platform/ui/ui.h"

namespace platform {

Form::Form(Services& services, std::string name) : services_(services), name_(std::move(name)) {}

Form::~Form() = default;

Ui& Form::ui() const { return services_.ui; }

void Form::changed() { ++revision_; }

void Form::setCaption(std::string caption) {
    if (assignChanged(caption_, std::move(caption))) changed();
}

void Form::setLeft(double v) {
    if (assignChanged(left_, roundToPixel(v))) changed();
}

void Form::setTop(double v) {
    if (assignChanged(top_, roundToPixel(v))) changed();
}

// The outer width includes the frame: with a frame width of 120, setWidth(4920) gives an inner
// width of 4800.
void Form::setWidth(double v) { setInnerSize(v - frameWidth_, innerHeight_); }

void Form::setHeight(double v) { setInnerSize(innerWidth_, v - frameHeight_); }

void Form::setInnerSize(double width, double height) {
    width = roundSize(width);
    height = roundSize(height);
    if (width == innerWidth_ && height == innerHeight_) return;
    innerWidth_ = width;
    innerHeight_ = height;
    changed();
    // A hidden form gets no Form_Resize here; loadAndShow runs it when the form becomes visible.
    if (visible_) Form_Resize();
}

void Form::setFrame(double width, double height) {
    frameWidth_ = roundSize(width);
    frameHeight_ = roundSize(height);
    changed();
}

void Form::setWindowState(WindowState state) {
    if (state == state_) return;
    state_ = state;
    changed();
    if (visible_) Form_Resize();
}

void Form::setStartPosition(StartPosition p) {
    startPosition_ = p;
    changed();
}

void Form::setFixedBorder(bool fixed) {
    fixedBorder_ = fixed;
    changed();
}

bool Form::loadAndShow() {
    if (!loaded_) {
        // loaded_ is set before Form_Load, so an unload inside Form_Load clears it and this
        // returns false without showing the form.
        loaded_ = true;
        changed();
        Form_Load();
        if (!loaded_) return false;
    }
    if (!visible_) {
        visible_ = true;
        changed();
        Form_Resize();
    }
    // Form_Resize may unload the form too, so the result is read afresh; showModal then runs no
    // modal loop.
    return loaded_;
}

void Form::show() { loadAndShow(); }

void Form::showModal() {
    if (!loadAndShow()) return;
    ui().runModal(*this);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    changed();
}

bool Form::unload() { return unloadAs(UnloadMode::Code); }

bool Form::unloadAs(UnloadMode mode) {
    if (!loaded_) return true;
    if (unloading_) return false;  // Unload from inside Form_Unload: already on its way
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    // Form_Unload runs only when Form_QueryUnload left cancel at 0; a nonzero cancel from either
    // handler keeps the form loaded.
    if (cancel == 0) Form_Unload(cancel);
    // Cleared before the cancel check, so a form that refused to unload can be unloaded again
    // later.
    unloading_ = false;
    if (cancel != 0) return false;
    loaded_ = false;
    visible_ = false;
    if (focused_) moveFocus(nullptr);
    changed();
    return true;
}

void Form::onCloseBox() { unloadAs(UnloadMode::CloseBox); }

void Form::popupMenu(MenuItem& menu, double x, double y) {
    MenuItem* chosen = ui().popupMenu(*this, menu, x, y);
    if (chosen) chosen->userClick();
}

void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    changed();
    ui().setMousePointer(pointer);
}

Control* Form::find(std::string_view name) const {
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

MenuItem* Form::findMenu(std::string_view name) const {
    for (MenuItem* m : menus_)
        if (MenuItem* found = m->find(name)) return found;
    return nullptr;
}

// Each added control takes a new, higher z-index, so a control added later draws above the earlier
// ones.
void Form::addControl(Control& c) {
    controls_.push_back(&c);
    c.zIndex_ = ++frontZ_;
}

void Form::removeControl(Control& c) {
    std::erase(controls_, &c);
    if (focused_ == &c) focused_ = nullptr;
}

void Form::addMenu(MenuItem& m) { menus_.push_back(&m); }

void Form::removeMenu(MenuItem& m) { std::erase(menus_, &m); }

void Form::bringToFront(Control& c) {
    // A control counts as frontmost only when it holds the top index and some index was given;
    // otherwise it takes a new top one.
    if (c.zIndex_ == frontZ_ && frontZ_ != 0) return;
    c.zIndex_ = ++frontZ_;
}

void Form::sendToBack(Control& c) {
    if (c.zIndex_ == backZ_) return;
    c.zIndex_ = --backZ_;
}

void Form::moveFocus(Control* c) {
    if (c == focused_) return;
    Control* old = focused_;
    focused_ = c;
    if (old) {
        old->changed();
        old->focusLost();
    }
    // focusLost may move the focus again; the new control is told only when it still holds the
    // focus.
    if (focused_ == c && c) {
        c->changed();
        c->focusGained();
    }
}

void Form::userClose() {
    dispatch([this] {
        // Checked when the call runs, so a form that is already unloaded ignores the close box.
        if (loaded_) onCloseBox();
    });
}

void Form::userResize(double innerWidth, double innerHeight, WindowState state) {
    dispatch(
        [&] {
            if (state == WindowState::Minimized) {  // the inner area keeps its size
                innerWidth = innerWidth_;
                innerHeight = innerHeight_;
            }
            innerWidth = roundSize(innerWidth);
            innerHeight = roundSize(innerHeight);
            // Equal size and state change nothing; a minimize with an unchanged size still runs
            // Form_Resize, because the state differs.
            if (innerWidth == innerWidth_ && innerHeight == innerHeight_ && state == state_) return;
            innerWidth_ = innerWidth;
            innerHeight_ = innerHeight;
            state_ = state;
            changed();
            Form_Resize();
        },
        EventKind::Window);
}

void Form::userMouseMove(int button, int shift, double x, double y) {
    dispatch([&] { Form_MouseMove(button, shift, x, y); }, EventKind::Window);
}

namespace {
template <class Pick>
CommandButton* firstButton(const std::vector<Control*>& controls, Pick pick) {
    for (Control* c : controls) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b && b->visible() && b->enabled() && pick(*b)) return b;
    }
    return nullptr;
}
}  // namespace

CommandButton* Form::defaultButton() const {
    return firstButton(controls_, [](const CommandButton& b) { return b.isDefault(); });
}

CommandButton* Form::cancelButton() const {
    return firstButton(controls_, [](const CommandButton& b) { return b.cancel(); });
}

bool Form::userPressEnter() {
    CommandButton* b = defaultButton();
    if (b) b->userClick();
    return b != nullptr;
}

bool Form::userPressEscape() {
    if (CommandButton* b = cancelButton()) {
        b->userClick();
        return true;
    }
    // Without a cancel button, Escape reaches onEscape only when the form wants it; false reports
    // the key as unused.
    if (!wantsEscape()) return false;
    dispatch([&] { onEscape(); });
    return true;
}

bool Form::takesEscape() const { return cancelButton() != nullptr || wantsEscape(); }

}  // namespace platform
