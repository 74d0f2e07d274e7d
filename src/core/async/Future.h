#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/value/Either.h"
#include "core/async/TypeConstraint.h"
#include "core/value/Value.h"
#include "platform/EventDispatcher.h"
#include "platform/Object.h"
#include "platform/Signal.h"

namespace qx {

class Future;
using FuturePtr = std::shared_ptr<Future>;

namespace detail {

// A callback takes one argument (the value, error or Either) or none.
template <class Arg, class Fn>
auto callWith(Fn& fn, const Arg& arg) {
    if constexpr (std::is_invocable_v<Fn&, const Arg&>) {
        return std::invoke(fn, arg);
    } else {
        static_assert(std::is_invocable_v<Fn&>, "a callback takes one argument or none");
        return std::invoke(fn);
    }
}

template <class Arg, class Fn>
std::function<void(const Arg&)> toCallback(Fn&& fn) {
    using F = std::decay_t<Fn>;
    if constexpr (isNullLiteral<Fn>) {
        return {};
    } else {
        return [f = F(std::forward<Fn>(fn))](const Arg& arg) mutable { callWith<Arg>(f, arg); };
    }
}

// Mapper results: a Value (or anything a Value is made from); void counts as null.
template <class Arg, class Fn>
Value mapWith(Fn& fn, const Arg& arg) {
    using R = decltype(callWith<Arg>(fn, arg));
    if constexpr (std::is_void_v<R>) {
        callWith<Arg>(fn, arg);
        return Value();
    } else {
        return Value(callWith<Arg>(fn, arg));
    }
}

template <class... A>
Value firstAsValue(const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Value();
    } else {
        const auto& first = std::get<0>(std::forward_as_tuple(args...));
        using T = std::decay_t<decltype(first)>;
        if constexpr (std::is_constructible_v<Value, const T&>)
            return Value(first);
        else
            return Value();
    }
}

}  // namespace detail

// A one-shot asynchronous result: completes once with a success value or an error value and
// hands the outcome to the callbacks registered before or after completion. Callbacks run
// inside the completing call (or the registering call when already complete). Futures are
// shared: create them with std::make_shared.
class Future : public Object {
public:
    Future() = default;
    explicit Future(std::optional<TypeConstraint> typeConstraint) : _typeConstraint(std::move(typeConstraint)) {}
    ~Future() override = default;

    // A completed future calls fn at once; it is held for the call, so that fn may drop the last
    // other reference to it.
    //
    // Calls fn with the success value (or with nothing when fn takes no argument).
    template <class Fn>
    FuturePtr onSuccess(Fn&& fn) {
        FuturePtr held = self();
        if (!detail::isNullCallback(fn)) addSuccess(detail::toCallback<Value>(std::forward<Fn>(fn)));
        return held;
    }
    // Calls fn with the error value.
    template <class Fn>
    FuturePtr onError(Fn&& fn) {
        FuturePtr held = self();
        if (!detail::isNullCallback(fn)) addError(detail::toCallback<Value>(std::forward<Fn>(fn)));
        return held;
    }
    // Calls fn with the Either for either outcome.
    template <class Fn>
    FuturePtr onResult(Fn&& fn) {
        FuturePtr held = self();
        if (!detail::isNullCallback(fn)) addResult(detail::toCallback<Either>(std::forward<Fn>(fn)));
        return held;
    }

    bool isComplete() const { return _isComplete; }
    // The outcome; empty before completion.
    const std::optional<Either>& result() const { return _result; }
    bool isSuccess() const { return _result && _result->isRight(); }
    bool isFailure() const { return _result && _result->isLeft(); }
    const std::optional<TypeConstraint>& typeConstraint() const { return _typeConstraint; }

    // A future already succeeded with value.
    static FuturePtr completed(Value value = {});
    // A future already failed with error.
    static FuturePtr failed(Value error = {});
    static FuturePtr completedEither(Either either);
    // Succeeds with the next event of type dispatched by source; the listener is removed once
    // the future completes (after the caller's success callbacks).
    static FuturePtr nextEvent(EventDispatcher& source, const std::string& type, bool useCapture = false,
                               int priority = 0);
    // Succeeds with the first value of the signal's next dispatch.
    template <class... A>
    static FuturePtr nextSignal(Signal<A...>& signal) {
        auto out = std::make_shared<Future>();
        signal.addOnce([out](A... args) { out->_complete(detail::firstAsValue(args...)); });
        return out;
    }

    // Succeeds with mapper(value); fails with the same error without calling mapper.
    template <class Fn>
    FuturePtr map(Fn&& mapper) {
        auto out = std::make_shared<Future>();
        addResult([out, m = std::decay_t<Fn>(std::forward<Fn>(mapper))](const Either& e) mutable {
            if (e.isRight())
                out->_complete(detail::mapWith<Value>(m, e.getRight()));
            else
                out->_fail(e.getLeft());
        });
        return out;
    }
    // Completes with the Either that mapper(either) returns, for both outcomes.
    template <class Fn>
    FuturePtr mapResult(Fn&& mapper) {
        auto out = std::make_shared<Future>();
        addResult([out, m = std::decay_t<Fn>(std::forward<Fn>(mapper))](const Either& e) mutable {
            out->_completeEither(detail::callWith<Either>(m, e));
        });
        return out;
    }
    // Completes with the Either that mapper(value) returns; fails with the same error.
    template <class Fn>
    FuturePtr refine(Fn&& mapper) {
        auto out = std::make_shared<Future>();
        addResult([out, m = std::decay_t<Fn>(std::forward<Fn>(mapper))](const Either& e) mutable {
            if (e.isRight())
                out->_completeEither(detail::callWith<Value>(m, e.getRight()));
            else
                out->_fail(e.getLeft());
        });
        return out;
    }
    // Continues with the future that fn(value) returns; fails with the same error.
    template <class Fn>
    FuturePtr chain(Fn&& fn) {
        auto out = std::make_shared<Future>();
        addResult([out, f = std::decay_t<Fn>(std::forward<Fn>(fn))](const Either& e) mutable {
            if (e.isRight())
                out->_bindOrFail(detail::callWith<Value>(f, e.getRight()));
            else
                out->_fail(e.getLeft());
        });
        return out;
    }
    // Continues with the future that fn(either) returns, for both outcomes.
    template <class Fn>
    FuturePtr chainResult(Fn&& fn) {
        auto out = std::make_shared<Future>();
        addResult([out, f = std::decay_t<Fn>(std::forward<Fn>(fn))](const Either& e) mutable {
            out->_bindOrFail(detail::callWith<Either>(f, e));
        });
        return out;
    }
    // A new future with the same outcome.
    FuturePtr copy();

    // Succeeds with null once both succeeded; fails with the first failure.
    FuturePtr join(const FuturePtr& other);
    // Succeeds with the first success; once both failed, fails with the list (this error,
    // other error).
    FuturePtr or_(const FuturePtr& other);
    // This future fails with other's success value when other succeeds first. Returns this.
    FuturePtr unless(const FuturePtr& other);
    // unless in both directions. Returns this.
    FuturePtr mutex(const FuturePtr& other);
    // Whichever completes first gives both the same outcome. Returns this.
    FuturePtr sync(const FuturePtr& other);

protected:
    // The three completion operations; every completion ends in _completeEither.
    virtual void _complete(Value value) { _completeEither(Right(std::move(value))); }
    virtual void _fail(Value error) { _completeEither(Left(std::move(error))); }
    virtual void _completeEither(Either either);
    // Completes this future with other's outcome when other completes. Returns this.
    FuturePtr _bind(const FuturePtr& other);

    // This future as a shared pointer (null when it was not made shared).
    FuturePtr self() { return std::static_pointer_cast<Future>(weak_from_this().lock()); }

private:
    struct Callbacks {
        std::vector<std::function<void(const Value&)>> success;
        std::vector<std::function<void(const Value&)>> error;
        std::vector<std::function<void(const Either&)>> result;
    };

    void addSuccess(std::function<void(const Value&)> fn);
    void addError(std::function<void(const Value&)> fn);
    void addResult(std::function<void(const Either&)> fn);
    void _bindOrFail(const FuturePtr& other);

    bool _isComplete = false;
    std::optional<Either> _result;
    std::unique_ptr<Callbacks> _callbacks;
    std::optional<TypeConstraint> _typeConstraint;
};

}  // namespace qx
