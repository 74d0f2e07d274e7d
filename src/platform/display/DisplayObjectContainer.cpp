/*
 * Keeps the ordered child list, each child's parent link and the listener counts of the ancestors
 * in step while children come, go and change places. Arrivals are linked and counted first and
 * announced afterwards; departures are announced while the child is still attached, then unlinked.
 * Listeners run in the middle of both and may edit the same tree, so the code looks at the child's
 * parent again after dispatching and relies on no earlier index. Reordering changes the list
 * without any added or removed event.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <string>

#include "platform/PlatformWarnings.h"
#include "platform/display/DisplayEventType.h"

namespace qx {

namespace {

void warn(const std::string& message) { PlatformWarnings::warn("DisplayObjectContainer", message); }

// Lists the subtree depth first, each parent before its children. The shared pointers keep every
// listed object alive, even if a listener drops it from the tree meanwhile.
void collect(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (const auto* c = o->asContainer())
        for (const auto& child : c->children()) collect(child, out);
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children with other owners outlive the container, so their plain parent pointers must be
    // cleared here. No removal events are sent.
    for (const auto& child : _children) child->_parent = nullptr;
}

void DisplayObjectContainer::dispatchStageEvent(const DisplayObjectPtr& root, const char* type) {
    const int index = stageEventIndex(type);
    // No listener in the subtree and none capturing above it: no dispatch would run one, so
    // none can change the tree or add a listener before a later object's turn.
    if (!root->stageEventHeardIn(index)) return;
    std::vector<DisplayObjectPtr> all;
    collect(root, all);
    // Listeners may change the tree: only objects still on the stage hear it. An object that
    // no listener would hear now is left out; that dispatch would have done nothing.
    for (const auto& o : all)
        if (o->stage() && o->mayHearStageEvent(index)) o->dispatchEvent(std::make_shared<Event>(type, false));
}

bool DisplayObjectContainer::insertChild(const DisplayObjectPtr& child, int index) {
    if (!child) {
        warn("addChild without a child; nothing is added");
        return false;
    }
    if (child->asStage()) {
        warn("the stage cannot be added to a container");
        return false;
    }
    // The walk starts at this container and climbs. Linking an ancestor below itself would close a
    // loop, and walks up the parent links would not end.
    for (const DisplayObject* a = this; a; a = a->_parent)
        if (a == child.get()) {
            warn("an object cannot be added to itself or to one of its descendants");
            return false;
        }
    if (index < 0 || index > numChildren()) {
        warn("addChildAt: index " + std::to_string(index) + " is outside 0.." + std::to_string(numChildren()));
        return false;
    }
    // A child already here is only moved, without events. With 3 children, addChild passes index
    // 3, which becomes 2, the last valid place.
    if (child->_parent == this) return setChildIndex(child.get(), std::min(index, numChildren() - 1));
    if (child->_parent) {
        // Runs the departure listeners. A parent found afterwards means that one of them placed
        // the child again, and that placement stands.
        child->_parent->removeChild(child.get());
        if (child->_parent) {
            warn("addChild: a listener kept the child in its old container; it is not added");
            return false;
        }
    }
    // Those listeners may also have removed children from this container, leaving the checked
    // index beyond the end, where inserting is undefined.
    index = std::min(index, numChildren());
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    // A subtree with 2 arrival listeners raises the count here and in each ancestor by 2. This
    // precedes the events because a listener may remove the child at once, which subtracts the
    // same counts.
    for (int i = 0; i < 2; ++i) addSubtreeStageListeners(i, child->_stageListenersInside[i]);
    contentChanged();
    child->dispatchEvent(std::make_shared<Event>(DisplayEventType::ADDED, true));
    // An ADDED listener may have taken the child away again; then this arrival is no longer
    // announced from here.
    if (child->_parent == this && stage()) dispatchStageEvent(child, DisplayEventType::ADDED_TO_STAGE);
    return true;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) {
        warn("removeChild: the object is not a child of this container");
        return nullptr;
    }
    return removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        warn("removeChildAt: index " + std::to_string(index) + " is outside 0.." + std::to_string(numChildren() - 1));
        return nullptr;
    }
    DisplayObjectPtr child = _children[static_cast<std::size_t>(index)];
    // A listener may release the last outside owner of this container, whose members are still
    // used after the dispatch.
    auto keepSelf = weak_from_this().lock();
    const bool wasOnStage = stage() != nullptr;
    // A listener of the departure that moves the child elsewhere takes it out at once, without
    // announcing the departure a second time.
    if (!child->_leaving) {
        child->_leaving = true;
        child->dispatchEvent(std::make_shared<Event>(DisplayEventType::REMOVED, true));
        if (child->_parent == this && stage()) dispatchStageEvent(child, DisplayEventType::REMOVED_FROM_STAGE);
        child->_leaving = false;
    }
    // Listeners may have moved it already.
    if (child->_parent == this) {
        // Searches again because listeners may have shifted the children since index was checked.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it != _children.end()) _children.erase(it);
        // Takes the counts as they are now, not as they were before the events, since listeners
        // may have been registered in the subtree during them.
        for (int i = 0; i < 2; ++i) addSubtreeStageListeners(i, -child->_stageListenersInside[i]);
        child->_parent = nullptr;
        contentChanged();
    }
    // What leaves the stage gives back the memory of its pictures.
    if (wasOnStage && !child->stage()) child->releasePictures();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    if (_children.empty()) return;
    // The default end, INT_MAX, becomes the last index: with 5 children, removeChildren(2) removes
    // 2..4.
    endIndex = std::min(endIndex, numChildren() - 1);
    if (beginIndex < 0 || beginIndex > endIndex) {
        warn("removeChildren: the range " + std::to_string(beginIndex) + ".." + std::to_string(endIndex) +
             " is outside the children");
        return;
    }
    // Works from a copy, as each removal shifts the later indexes. A child that a listener has
    // already taken out is skipped.
    const std::vector<DisplayObjectPtr> doomed(_children.begin() + beginIndex, _children.begin() + endIndex + 1);
    for (const auto& child : doomed) {
        const int i = getChildIndex(child.get());
        if (i >= 0) removeChildAt(i);
    }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        warn("getChildAt: index " + std::to_string(index) + " is outside 0.." + std::to_string(numChildren() - 1));
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : _children)
        if (child->name() == name) return child;
    return nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getDescendant(std::string_view path) const {
    const DisplayObjectContainer* container = this;
    DisplayObjectPtr found;
    while (true) {
        const auto dot = path.find('.');
        if (!container) return nullptr;
        found = container->getChildByName(path.substr(0, dot));
        if (!found || dot == std::string_view::npos) return found;
        // Null for an object that is not a container; the next turn then returns null, as path
        // steps remain.
        container = found->asContainer();
        path.remove_prefix(dot + 1);
    }
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) {
        warn("setChildIndex: the object is not a child of this container");
        return false;
    }
    if (index < 0 || index >= numChildren()) {
        warn("setChildIndex: index " + std::to_string(index) + " is outside 0.." + std::to_string(numChildren() - 1));
        return false;
    }
    if (from == index) return true;
    DisplayObjectPtr moved = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    // The index is the final place, counted after the erase: moving A from 0 to 2 in A B C D gives
    // B C A D.
    _children.insert(_children.begin() + index, std::move(moved));
    contentChanged();
    return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    const int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) {
        warn("swapChildren: an object is not a child of this container");
        return false;
    }
    return swapChildrenAt(i, j);
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        warn("swapChildrenAt: an index is outside 0.." + std::to_string(numChildren() - 1));
        return false;
    }
    std::swap(_children[static_cast<std::size_t>(a)], _children[static_cast<std::size_t>(b)]);
    contentChanged();
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object, so the cost depends on its depth, not on the size of this subtree.
    // Null gives false.
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this) return true;
    return false;
}

}  // namespace qx
