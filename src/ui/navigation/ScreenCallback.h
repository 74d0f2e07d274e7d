#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// A callback handed to a screen built by name, as one of its Value arguments (a null Value when
// there is none).
class ScreenCallback final : public Object {
public:
    explicit ScreenCallback(std::function<void()> callback) : _callback(std::move(callback)) {}

    // The callback as an argument: a reference, or null without one.
    static Value wrap(std::function<void()> callback) {
        if (!callback) return {};
        return Value(std::static_pointer_cast<Object>(std::make_shared<ScreenCallback>(std::move(callback))));
    }
    // Runs the callback an argument holds; nothing for any other value.
    static void run(const Value& argument) {
        if (!argument.isRef()) return;
        if (auto callback = std::dynamic_pointer_cast<ScreenCallback>(argument.ref())) callback->_callback();
    }

private:
    std::function<void()> _callback;
};

}  // namespace qx
