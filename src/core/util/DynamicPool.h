/*
 * Lends elements from a stack and calls the create callback when none is stored. The count in
 * _allocated rises when an element is made and falls only when a stored one is disposed of, so
 * lending and returning leave it alone, and close can tell from it whether elements are still out.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/log/Error.h"
#include "core/util/IPool.h"
#include "core/log/Logger.h"

namespace qx {

// Keeps reusable objects (chiefly list rows), handed out last in, first out.
template <class T>
class DynamicPool : public IPool<T> {
public:
    explicit DynamicPool(std::function<T()> create, std::function<void(T&)> reset = nullptr,
                         std::function<void(T&)> dispose = nullptr)
        : _create(std::move(create)), _reset(std::move(reset)), _dispose(std::move(dispose)) {}

    void alloc(int count) override {
        for (int i = 0; i < count; ++i) _elements.push_back(_create());
        _allocated += count;
    }
    T pop() override {
        if (_elements.empty()) {
            ++_allocated;
            return _create();
        }
        T e = std::move(_elements.back());
        _elements.pop_back();
        return e;
    }
    void push(T element) override {
        // Reset runs on return, not on loan, so a stored element waits already reset, while one
        // fresh from create has not been through it.
        if (_reset) _reset(element);
        _elements.push_back(std::move(element));
    }
    void dealloc() override {
        if (_dispose)
            for (auto& e : _elements) _dispose(e);
        // Must come before the clear, which would make the size 0. With 5 made and 2 lent, 3 are
        // subtracted and 2 remain.
        _allocated -= static_cast<int>(_elements.size());
        _elements.clear();
    }
    bool close() override {
        dealloc();
        if (_allocated > 0) {
            Logger::uncaughtError(Error("Close pool exception, some allocated elements are still swiming somewhere"));
            return false;
        }
        return true;
    }

    // Elements created and not yet disposed of, stored or handed out.
    int allocated() const { return _allocated; }
    // Elements stored.
    int stored() const { return static_cast<int>(_elements.size()); }

    // Not read by the pool itself.
    int autoAllocSize = 1;

private:
    std::function<T()> _create;
    std::function<void(T&)> _reset;
    std::function<void(T&)> _dispose;
    std::vector<T> _elements;
    // Push does not raise this, so returned elements must have come from this pool for the count
    // to hold.
    int _allocated = 0;
};

}  // namespace qx
