#pragma once

#include <climits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace qx {

// A display object that holds children, drawn in order (the last on top). The container owns
// its children; an object has at most one parent, so adding it elsewhere first removes it
// from its old container. Bad indexes and children that are not there are refused with a
// warning and a null or false result.
class DisplayObjectContainer : public InteractiveObject {
public:
    // An empty container.
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // The number of children.
    int numChildren() const { return static_cast<int>(_children.size()); }
    // The children, bottom first.
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    // Adds a child on top; returns it, or null when it cannot be added.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        return insertChild(child, numChildren()) ? child : nullptr;
    }
    // Adds a child at an index (0 is the bottom, numChildren the top); returns it, or null.
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        return insertChild(child, index) ? child : nullptr;
    }
    // Removes a child; returns it, or null when it is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    // Removes the child at an index; returns it, or null for a bad index.
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from beginIndex to endIndex, both included.
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    // The child at an index; null for a bad index.
    DisplayObjectPtr getChildAt(int index) const;
    // The first child of that name; null when there is none.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // The descendant at a dotted path of child names ("panel.nameText.textfield"), each name
    // looked up in the container found so far; null when a step is missing or not a container.
    DisplayObjectPtr getDescendant(std::string_view path) const;
    // The descendant at a dotted path as a T; null when it is missing or of another class.
    template <class T>
    std::shared_ptr<T> getDescendantAs(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(getDescendant(path));
    }
    // The index of a child; -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    // Moves a child to an index; false when it is not a child or the index is bad.
    bool setChildIndex(const DisplayObject* child, int index);
    bool setChildIndex(const DisplayObjectPtr& child, int index) { return setChildIndex(child.get(), index); }
    // Swaps the places of two children; false when one is not a child.
    bool swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return swapChildren(a.get(), b.get()); }
    // Swaps the children at two indexes; false for a bad index.
    bool swapChildrenAt(int a, int b);
    // Whether the object is this container or one of its descendants.
    bool contains(const DisplayObject* object) const;
    bool contains(const DisplayObjectPtr& object) const { return contains(object.get()); }

    // Whether its children can be targets of pointer events; when false, a touch anywhere on
    // them goes to this container (when it is mouseEnabled) or passes through.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool on) { _mouseChildren = on; }
    // The object whose shape takes the touches for this container instead of its own content;
    // null when there is none (see Sprite::setHitArea).
    virtual const DisplayObject* hitArea() const { return nullptr; }

    // It is a container.
    const DisplayObjectContainer* asContainer() const override { return this; }

private:
    bool insertChild(const DisplayObjectPtr& child, int index);
    // Dispatches a stage arrival or departure to root and each of its descendants, parents first.
    static void dispatchStageEvent(const DisplayObjectPtr& root, const char* type);

    std::vector<DisplayObjectPtr> _children;
    bool _mouseChildren = true;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace qx
