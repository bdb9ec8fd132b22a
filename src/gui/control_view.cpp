/*
 * Ties one platform control to one Qt widget on its form's canvas. sync copies the model to the
 * widget only when the model's revision moved, the view is stale, or force is given. It runs the
 * kind's own apply first, then the shared geometry, enabled state, cursor, visibility and focus.
 * setWidget registers the widget with the front end and resets the cached state, so the next sync
 * redraws everything. ViewFactory maps a control's kind string to a maker, and create builds the
 * view and syncs it once with force.
 */
#include "gui/control_view.h"

#include <QApplication>
#include <QSignalBlocker>

#include "gui/form_view.h"
#include "gui/front_end.h"
#include "gui/icons.h"
#include "gui/qt_convert.h"
#include "platform/controls/control.h"
#include "platform/controls/imagelist.h"
#include "platform/ui/ui.h"

namespace gui {

ControlView::ControlView(platform::Control& control, FormView& form)
    : control_(control), form_(form) {}

ControlView::~ControlView() {
    // widget_ is a QPointer, so it is null once Qt has already deleted the widget; only a live
    // widget is unregistered and deleted here.
    if (widget_) {
        frontEnd().unregisterWidget(widget_);
        delete widget_.data();
    }
}

FrontEnd& ControlView::frontEnd() const { return form_.frontEnd(); }

void ControlView::setWidget(QWidget* w) {
    w->setParent(form_.canvas());
    if (widget_) {
        // The new widget takes the former one's place among the controls.
        w->stackUnder(widget_);
        frontEnd().unregisterWidget(widget_);
        widget_->hide();
        // The old widget is deleted once control returns to the Qt event loop.
        widget_->deleteLater();
    }
    widget_ = w;
    frontEnd().registerWidget(w, this);
    // Stale, revision 0 and an unknown shown state force the next sync to redraw and set
    // visibility.
    stale_ = true;
    revision_ = 0;
    shown_.reset();
}

void ControlView::sync(bool force) {
    if (!widget_) return;
    if (!control_.visible()) {
        // Hidden: nothing to draw until it shows again.
        if (shown_ != false) {
            // Signals are blocked so that hiding the widget sends nothing back to the model.
            QSignalBlocker blocker(widget_);
            widget_->setVisible(false);
            shown_ = false;
        }
        // Marked stale so the first sync after showing again redraws even if the revision did not
        // move.
        stale_ = true;
        return;
    }
    if (!force && !stale_ && control_.revision() == revision_) return;
    revision_ = control_.revision();
    stale_ = false;
    QSignalBlocker blocker(widget_);
    // The kind's state goes first, so the shared placement and visibility apply to a widget that
    // is already drawn.
    apply();
    applyCommon();
}

void ControlView::applyCommon() {
    QWidget* w = widget_;
    // The model's rectangle is converted to pixels; placement may widen it, as a label does.
    const QRect r = placement(QRect(px(control_.left()), px(control_.top()), px(control_.width()),
                                    px(control_.height())));
    // Each property is set only when it differs, which avoids needless relayouts and events.
    if (w->geometry() != r) w->setGeometry(r);
    if (w->isEnabled() != control_.enabled()) w->setEnabled(control_.enabled());
    const Qt::CursorShape shape = pointerShape(control_.mousePointer());
    // The arrow is the default, so the widget's own cursor is restored rather than forced.
    if (shape == Qt::ArrowCursor)
        w->unsetCursor();
    else
        w->setCursor(shape);
    if (shown_ != true) {
        w->setVisible(true);
        shown_ = true;
    }
    // The focus on a part of the widget (a tree's label editor) is its own.
    const QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == w || w->isAncestorOf(focus));
    // Focus is taken only when the model holds it and it is not already inside the widget; widgets
    // with NoFocus are skipped.
    if (control_.hasFocus() && !focusInside && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

void ControlView::gesture(const std::function<void()>& call, platform::EventKind kind) {
    frontEnd().gesture(this, call, kind);
}

double ControlView::twipsX(QWidget* from, double x) const {
    // The point is mapped into the outer widget first; with no source widget, or no widget at all,
    // x is taken as already in the widget's coordinates.
    return twips(from && widget_ ? from->mapTo(widget_, QPointF(x, 0)).x() : x);
}

double ControlView::twipsY(QWidget* from, double y) const {
    return twips(from && widget_ ? from->mapTo(widget_, QPointF(0, y)).y() : y);
}

QIcon imageIcon(const platform::ImageList* list, int number) {
    // Picture numbers start at 1: 0, or a number above count(), gives an empty icon.
    if (!list || number < 1 || number > list->count()) return {};
    return icon(list->key(number));
}

// ---- the factory ----

ViewFactory::ViewFactory() {
    addBasicViews(*this);
    addTreeViews(*this);
    addListViews(*this);
    addBarViews(*this);
    addViewerViews(*this);
    addFileListViews(*this);
}

void ViewFactory::add(std::string kind, Maker maker) {
    // Registering a kind again replaces its earlier maker.
    makers_[std::move(kind)] = std::move(maker);
}

std::unique_ptr<ControlView> ViewFactory::create(platform::Control& control, FormView& form) const {
    // The map's comparator std::less<> is transparent, so it can be searched with a string_view
    // without building a string.
    auto it = makers_.find(std::string_view(control.kind()));
    if (it == makers_.end()) return nullptr;
    std::unique_ptr<ControlView> v = it->second(control, form);
    // A new view is synced once with force, so its widget shows the model straight away.
    if (v) v->sync(true);
    return v;
}

}  // namespace gui
