#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace qx::detail {

// Listeners and callbacks take either every argument they are given or none at all.
template <class Fn, class... Args>
constexpr bool takesArgs = std::is_invocable_v<Fn&, Args...>;

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// True for a nullptr literal, which no callback adapter can wrap.
template <class Fn>
constexpr bool isNullLiteral = std::is_same_v<std::decay_t<Fn>, std::nullptr_t>;

// True when fn is an empty std::function, a null function pointer or nullptr.
template <class Fn>
bool isNullCallback(const Fn& fn) {
    using F = std::decay_t<Fn>;
    if constexpr (std::is_same_v<F, std::nullptr_t>) {
        return true;
    } else if constexpr (std::is_function_v<Fn>) {
        return false;  // a function itself, never null
    } else if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
        return !fn;
    } else {
        return false;
    }
}

// Wraps fn as a callable of exactly (Args...), dropping the arguments when fn declares none.
template <class... Args, class Fn>
std::function<void(Args...)> adaptListener(Fn&& fn) {
    using F = std::decay_t<Fn>;
    if constexpr (isNullLiteral<Fn>) {
        return {};
    } else if constexpr (takesArgs<F, Args...>) {
        return [f = F(std::forward<Fn>(fn))](Args... args) mutable { std::invoke(f, std::forward<Args>(args)...); };
    } else {
        static_assert(std::is_invocable_v<F&>, "a listener takes all of the signal's values or none");
        return [f = F(std::forward<Fn>(fn))](Args...) mutable { std::invoke(f); };
    }
}

}  // namespace qx::detail
