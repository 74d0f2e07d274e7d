#pragma once

namespace qx {

// A pool of reusable objects.
template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    // Creates count elements and stores them.
    virtual void alloc(int count) = 0;
    // Hands out the most recently stored element, or a new one.
    virtual T pop() = 0;
    // Gives an element back.
    virtual void push(T element) = 0;
    // Disposes of every stored element.
    virtual void dealloc() = 0;
    // dealloc, then reports the elements still out; false when some are.
    virtual bool close() = 0;
};

}  // namespace qx
