#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/value/Value.h"

namespace qx {

// Helpers that bind arguments to callbacks.
class F {
public:
    // A callback that calls fn with the bound values first. When fn takes more parameters than
    // there are bound values, the callback takes one optional value and passes it on after the
    // bound ones (null when called without one); otherwise it ignores what it is called with.
    template <class Fn, class... Bound>
    static auto callback(Fn fn, Bound... bound) {
        if constexpr (std::is_invocable_v<Fn&, Bound&..., const Value&>) {
            struct WithValue {
                Fn fn;
                std::tuple<Bound...> bound;
                auto operator()(const Value& v = Value()) {
                    return std::apply([&](auto&... b) { return std::invoke(fn, b..., v); }, bound);
                }
            };
            return WithValue{std::move(fn), std::tuple<Bound...>(std::move(bound)...)};
        } else {
            static_assert(std::is_invocable_v<Fn&, Bound&...>, "fn must take the bound values, and at most one more");
            struct WithoutValue {
                Fn fn;
                std::tuple<Bound...> bound;
                auto operator()() {
                    return std::apply([&](auto&... b) { return std::invoke(fn, b...); }, bound);
                }
            };
            return WithoutValue{std::move(fn), std::tuple<Bound...>(std::move(bound)...)};
        }
    }

    // A parameterless callback that returns value (a Value, a future, ...).
    template <class T>
    static auto identity(T value) {
        return [value = std::move(value)]() { return value; };
    }
};

}  // namespace qx
