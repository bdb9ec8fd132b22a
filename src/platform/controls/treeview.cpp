/*
 * Implements the tree control. Nodes are owned by one vector kept in adding order, which gives
 * each node's index() and lets findSerial search it. The tree's shape is held separately, in
 * parent pointers and doubly linked sibling lists with first and last pointers per parent, or per
 * tree for the roots. Removing a node unlinks its subtree, marks every node in it dead, moves them
 * out of the vector and hands them to the Dispatcher to retire. User gestures run inside dispatch
 * and change the selection or fold state before they raise the matching event.
 */
#include "platform/controls/treeview.h"

#include <algorithm>
#include <iterator>

#include "platform/controls/control_helpers.h"
#include "platform/ui/dispatcher.h"

namespace platform {

// ---- Node ----

Node::Node(TreeView& tree, std::string key, std::string text, int image)
    : tree_(tree),
      serial_(nextEntrySerial()),
      key_(std::move(key)),
      text_(std::move(text)),
      image_(image) {}

void Node::setKey(const std::string& key) {
    check();
    // rekey moves the index entry from the old key to the new one; nodeChanged follows only when
    // it reports a change.
    if (tree_.keys_.rekey(this, key_, key)) tree_.nodeChanged();
}

void Node::setText(std::string text) {
    check();
    if (assignChanged(text_, std::move(text))) tree_.nodeChanged();
}

void Node::setImage(int image) {
    check();
    if (assignChanged(image_, image)) tree_.nodeChanged();
}

void Node::setForeColor(Color color) {
    check();
    if (assignChanged(foreColor_, color)) tree_.nodeChanged();
}

void Node::setExpanded(bool expanded) {
    check();
    if (expanded)
        tree_.unfold(*this);
    else
        tree_.fold(*this);
}

bool Node::selected() const { return check(), tree_.selected_ == this; }

void Node::setSelected(bool selected) {
    check();
    if (selected)
        tree_.select(this);
    else if (tree_.selected_ == this)
        tree_.select(nullptr);
}

// A node's siblings are its parent's children, or the tree's roots when it has no parent.
Node* Node::firstSibling() const {
    check();
    return parent_ ? parent_->firstChild_ : tree_.firstRoot_;
}

Node* Node::lastSibling() const {
    check();
    return parent_ ? parent_->lastChild_ : tree_.lastRoot_;
}

Node* Node::root() const { return check(), tree_.firstRoot_; }

// index() is the position in adding order, from 1, not the display position; renumber first,
// because a removal leaves later indexes stale.
int Node::index() const {
    check();
    tree_.renumber();
    return index_;
}

// Collects the chain from this node up to its root, then joins the texts from the root down. For
// example, node B under root A, with separator "/", gives "A/B".
std::string Node::fullPath() const {
    check();
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += tree_.pathSeparator_;
        path += (*it)->text_;
    }
    return path;
}

// ---- TreeView ----

TreeView::TreeView(Form& owner, std::string name) : Control(owner, std::move(name)) {}

// Flags every node dead so that a procedure still holding one gets the removed error instead of
// touching freed memory.
TreeView::~TreeView() {
    // A procedure running now may still hold a node.
    for (const auto& n : nodes_) n->dead_ = true;
    if (Dispatcher::instance().inEvent()) Dispatcher::instance().retire(std::move(nodes_));
}

Node& TreeView::insert(Node* parent, std::string key, std::string text, int image) {
    // The key is checked before anything changes, so a refused key leaves the tree as it was.
    keys_.check(key);
    // Brings the old indexes up to date, so the new node can simply take count(): with 3 nodes
    // present, it becomes 4.
    renumber();
    nodes_.push_back(
        std::unique_ptr<Node>(new Node(*this, std::move(key), std::move(text), image)));
    Node* n = nodes_.back().get();
    n->index_ = count();
    keys_.add(n->key_, n);
    n->parent_ = parent;
    // References to the right first and last pointers let one piece of code append to either a
    // parent's child list or the root list.
    Node*& first = parent ? parent->firstChild_ : firstRoot_;
    Node*& last = parent ? parent->lastChild_ : lastRoot_;
    n->prev_ = last;
    if (last)
        last->next_ = n;
    else
        first = n;
    last = n;
    if (parent) ++parent->childCount_;
    changed();
    return *n;
}

Node& TreeView::add(std::string key, std::string text, int image) {
    return insert(nullptr, std::move(key), std::move(text), image);
}

Node& TreeView::addChild(std::string_view parentKey, std::string key, std::string text, int image) {
    // keys_.at looks up the parent, so an unknown key fails before insert adds anything.
    return insert(&keys_.at(parentKey), std::move(key), std::move(text), image);
}

Node& TreeView::addChild(Node& parent, std::string key, std::string text, int image) {
    // A node of another tree is refused with ElementNotFound.
    if (&parent.treeView() != this) raise(err::ElementNotFound);
    return insert(&parent, std::move(key), std::move(text), image);
}

void TreeView::remove(int index) { remove(item(index)); }

void TreeView::remove(std::string_view key) { remove(item(key)); }

void TreeView::checkOwn(const Node& node) const {
    // The dead check comes first, so a removed node reports the removed error even if it belonged
    // to another tree.
    if (node.dead_) raiseRemoved();
    if (&node.tree_ != this) raise(err::ElementNotFound);
}

// Walks the subtree with an explicit stack rather than recursion, freeing each key and dropping
// any selection or label edit that points into the subtree. Links between the dead nodes are left
// as they are, since only dead_ is consulted afterwards.
void TreeView::markRemoved(Node& node) {
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->dead_ = true;
        keys_.erase(n->key_);
        if (selected_ == n) selected_ = nullptr;
        if (editing_ == n) editing_ = nullptr;
        for (Node* c = n->firstChild_; c; c = c->next_) stack.push_back(c);
    }
}

void TreeView::remove(Node& node) {
    checkOwn(node);
    // Unlink the subtree from its siblings.
    Node*& first = node.parent_ ? node.parent_->firstChild_ : firstRoot_;
    Node*& last = node.parent_ ? node.parent_->lastChild_ : lastRoot_;
    if (node.prev_)
        node.prev_->next_ = node.next_;
    else
        first = node.next_;
    if (node.next_)
        node.next_->prev_ = node.prev_;
    else
        last = node.prev_;
    if (node.parent_) --node.parent_->childCount_;
    markRemoved(node);

    // The removed nodes leave the list (the others keep their order) and
    // are retired.
    const auto gone = std::stable_partition(nodes_.begin(), nodes_.end(),
                                            [](const auto& n) { return !n->dead_; });
    std::vector<std::unique_ptr<Node>> removed(std::make_move_iterator(gone),
                                               std::make_move_iterator(nodes_.end()));
    nodes_.erase(gone, nodes_.end());
    Dispatcher::instance().retire(std::move(removed));
    // Nodes after the removed ones now have indexes that are too high; renumber fixes them the
    // next time one is read.
    indexDirty_ = true;
    changed();
}

void TreeView::clear() {
    for (const auto& n : nodes_) n->dead_ = true;
    Dispatcher::instance().retire(std::move(nodes_));
    // A moved-from vector is only valid, not guaranteed empty, so it is cleared explicitly.
    nodes_.clear();
    keys_.clear();
    firstRoot_ = lastRoot_ = nullptr;
    selected_ = editing_ = nullptr;
    // With no nodes left, there are no indexes to fix.
    indexDirty_ = false;
    changed();
}

Node& TreeView::item(int index) const { return *detail::atIndex(nodes_, index); }

Node& TreeView::item(std::string_view key) const { return keys_.at(key); }

Node* TreeView::find(std::string_view key) const { return keys_.find(key); }

void TreeView::renumber() const {
    if (!indexDirty_) return;
    int i = 0;
    // Numbers from 1 in vector order.
    for (const auto& n : nodes_) n->index_ = ++i;
    indexDirty_ = false;
}

Node* TreeView::findSerial(std::uint64_t serial) const {
    // Serials grow in the order of adding, which is the nodes' order.
    auto it = std::lower_bound(
        nodes_.begin(), nodes_.end(), serial,
        [](const std::unique_ptr<Node>& n, std::uint64_t s) { return n->serial_ < s; });
    return it != nodes_.end() && (*it)->serial_ == serial ? it->get() : nullptr;
}

void TreeView::select(Node* node) {
    // Unfolds every ancestor so the selected node is always shown.
    if (node)
        for (Node* p = node->parent_; p; p = p->parent_) unfold(*p);
    setField(selected_, node);
}

void TreeView::setSelectedItem(Node* node) {
    if (node) checkOwn(*node);
    select(node);
}

void TreeView::unfold(Node& node) {
    if (node.expanded_) return;
    node.expanded_ = true;
    changed();
}

void TreeView::fold(Node& node) {
    if (!node.expanded_) return;
    node.expanded_ = false;
    // If the selected node lies inside the folded subtree, the selection moves up to the folded
    // node itself. Folding A while its grandchild C is selected leaves A selected. No event is
    // raised.
    for (Node* p = selected_ ? selected_->parent_ : nullptr; p; p = p->parent_)
        if (p == &node) {
            selected_ = &node;
            break;
        }
    changed();
}

void TreeView::setStyle(int style) { setField(style_, style); }

void TreeView::setLineStyle(int lineStyle) { setField(lineStyle_, lineStyle); }

void TreeView::setLabelEdit(int labelEdit) { setField(labelEdit_, labelEdit); }

void TreeView::setPathSeparator(std::string separator) {
    pathSeparator_ = std::move(separator);
    changed();
}

void TreeView::setImageList(ImageList* list) {
    imageList_ = list;
    changed();
}

void TreeView::refresh() { changed(); }

void TreeView::startLabelEdit() {
    if (!selected_) return;
    // The node is captured before BeforeLabelEdit, and its dead flag is checked afterwards,
    // because the handler may remove it.
    Node* node = selected_;
    int cancel = 0;
    if (BeforeLabelEdit) BeforeLabelEdit(cancel);
    if (cancel != 0 || node->dead_) return;
    editing_ = node;
    changed();
}

std::vector<Node*> TreeView::shownNodes() const {
    std::vector<Node*> shown;
    std::vector<Node*> stack;
    // Roots are pushed last to first, so the first root is popped first; the result is a pre-order
    // walk that skips the children of folded nodes.
    for (Node* n = lastRoot_; n; n = n->prev_) stack.push_back(n);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        shown.push_back(n);
        if (n->expanded_)
            for (Node* c = n->lastChild_; c; c = c->prev_) stack.push_back(c);
    }
    return shown;
}

// ---- user gestures ----

void TreeView::userClickNode(Node& node) {
    // Checked before dispatch, so a bad node raises before any event runs.
    checkOwn(node);
    dispatch([&] {
        select(&node);
        if (NodeClick) NodeClick(node);
    });
}

void TreeView::userCollapse(Node& node) {
    checkOwn(node);
    dispatch([&] {
        fold(node);
        if (Collapse) Collapse(node);
    });
}

void TreeView::userExpand(Node& node) {
    checkOwn(node);
    dispatch([&] { unfold(node); });
}

void TreeView::userStartLabelEdit(Node& node) {
    checkOwn(node);
    if (labelEdit_ != 0) return;  // manual: only code starts an edit
    dispatch([&] {
        select(&node);
        startLabelEdit();
    });
}

void TreeView::userEndLabelEdit(std::optional<std::string> newText) {
    dispatch([&] {
        Node* node = editing_;
        if (!node) return;
        // The edit ends, and is shown as ended, before AfterLabelEdit runs.
        editing_ = nullptr;
        changed();
        if (!newText) return;  // Esc: the old text stays, nothing is raised
        int cancel = 0;
        // The handler gets a copy, and the text is applied only if it did not cancel and the node
        // still exists.
        const std::string text = *newText;
        if (AfterLabelEdit) AfterLabelEdit(cancel, text);
        if (cancel == 0 && !node->dead_) node->setText(text);
    });
}

void TreeView::userMouseDown(int button, int shift, double x, double y) {
    dispatch([&] {
        if (MouseDown) MouseDown(button, shift, x, y);
    });
}

void TreeView::userKeyPress(int keyAscii) {
    dispatch([&] {
        if (KeyPress) KeyPress(keyAscii);
        // The tree's own search: the next shown node whose text begins with
        // the character, after the selected one, wrapping round.
        const std::vector<Node*> shown = shownNodes();
        // The search starts just after the selected node among the shown ones; with no selected
        // node shown, it starts from the first.
        std::size_t start = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == selected_) start = i + 1;
        if (Node* n = detail::nextStartingWith(
                shown, start, keyAscii,
                [](const Node& node) -> const std::string& { return node.text_; }))
            select(n);
    });
}

void TreeView::userKeyDown(int keyCode, int shift) {
    dispatch([&] {
        // The handler runs before shownNodes is taken, so its changes to the tree are seen by the
        // step.
        if (KeyDown) KeyDown(keyCode, shift);
        const std::vector<Node*> shown = shownNodes();
        if (shown.empty()) return;
        auto pos = std::find(shown.begin(), shown.end(), selected_);
        const bool none = pos == shown.end();
        switch (keyCode) {
            case VkHome:
                select(shown.front());
                break;
            case VkEnd:
                select(shown.back());
                break;
            case VkUp:
                // Up on the first shown node stays there, and Down on the last stays there; with
                // no shown selection, both go to the first node.
                select(none ? shown.front() : pos == shown.begin() ? *pos : *(pos - 1));
                break;
            case VkDown:
                select(none ? shown.front() : pos + 1 == shown.end() ? *pos : *(pos + 1));
                break;
            case VkLeft:
                if (none) break;
                // Left folds an unfolded node that has children, raising Collapse; otherwise it
                // moves to the parent.
                if (selected_->expanded_ && selected_->firstChild_) {
                    Node& n = *selected_;
                    fold(n);
                    if (Collapse) Collapse(n);
                } else if (selected_->parent_) {
                    select(selected_->parent_);
                }
                break;
            case VkRight:
                if (none || !selected_->firstChild_) break;
                // Right unfolds a folded node with children, or, if it is already unfolded, moves
                // to its first child.
                if (!selected_->expanded_)
                    unfold(*selected_);
                else
                    select(selected_->firstChild_);
                break;
            default:
                break;
        }
    });
}

}  // namespace platform
