#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// A callback that travels inside a Value (as an argument of a screen or popup built by name).
class ValueCallback final : public Object {
public:
    using Function = std::function<void(const Value&)>;

    explicit ValueCallback(Function function) : _function(std::move(function)) {}

    // A Value holding the callback; the null Value when there is none.
    static Value wrap(Function function) {
        if (!function) return {};
        return Value(std::make_shared<ValueCallback>(std::move(function)));
    }
    static Value wrap(std::function<void()> function) {
        if (!function) return {};
        return wrap(Function([function = std::move(function)](const Value&) { function(); }));
    }
    // The callback a Value holds, or null.
    static std::shared_ptr<ValueCallback> of(const Value& value) {
        if (!value.isRef()) return nullptr;
        return std::dynamic_pointer_cast<ValueCallback>(value.ref());
    }
    // Calls the callback a Value holds; nothing when it holds none.
    static void call(const Value& value, const Value& argument = {}) {
        if (auto callback = of(value)) callback->_function(argument);
    }

    void operator()(const Value& argument = {}) const { _function(argument); }

private:
    Function _function;
};

}  // namespace qx
