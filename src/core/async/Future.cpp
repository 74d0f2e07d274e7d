/*
 * Implements one-shot results and the ways to combine them. Callbacks wait in lists until the
 * future completes; every completion goes through _completeEither(), which stores the outcome and
 * runs them in the same call. The combinators register callbacks on their inputs that capture the
 * output future, so the output stays alive while an input still holds them.
 */
#include "core/async/Future.h"

#include <optional>
#include <utility>

namespace qx {

void Future::addSuccess(std::function<void(const Value&)> fn) {
    if (_isComplete) {
        // On a completed future the callback runs inside this call, or is dropped if the outcome
        // was an error.
        if (_result->isRight()) fn(_result->getRight());
        return;
    }
    if (!_callbacks) _callbacks = std::make_unique<Callbacks>();
    _callbacks->success.push_back(std::move(fn));
}

void Future::addError(std::function<void(const Value&)> fn) {
    if (_isComplete) {
        if (_result->isLeft()) fn(_result->getLeft());
        return;
    }
    if (!_callbacks) _callbacks = std::make_unique<Callbacks>();
    _callbacks->error.push_back(std::move(fn));
}

void Future::addResult(std::function<void(const Either&)> fn) {
    if (_isComplete) {
        fn(*_result);
        return;
    }
    if (!_callbacks) _callbacks = std::make_unique<Callbacks>();
    _callbacks->result.push_back(std::move(fn));
}

void Future::_completeEither(Either either) {
    // The first completion wins and later ones are ignored; join, or_ and sync rely on this.
    if (_isComplete) return;
    auto keepAlive = self();  // a callback may drop the last outside reference
    // Only success values are checked. A value of the wrong type turns the success into a failure,
    // so the error callbacks run instead.
    if (_typeConstraint && either.isRight() && !_typeConstraint->accepts(either.getRight())) {
        either = Left(Value("Type constraint failed, result given as " + _typeConstraint->name + " but is of type " +
                            either.getRight().typeName()));
    }
    _result = std::move(either);
    _isComplete = true;
    // The outcome is set and the lists are moved out before any callback runs. A callback that
    // registers another one then gets it called at once, instead of changing the list being looped
    // over. The lists and what they captured are freed on return.
    std::unique_ptr<Callbacks> callbacks = std::move(_callbacks);
    if (!callbacks) return;
    const Either outcome = *_result;
    if (outcome.isRight()) {
        for (auto& fn : callbacks->success) fn(outcome.getRight());
    } else {
        for (auto& fn : callbacks->error) fn(outcome.getLeft());
    }
    // Result callbacks run after the success or error ones, whatever the order of registration.
    for (auto& fn : callbacks->result) fn(outcome);
}

FuturePtr Future::_bind(const FuturePtr& other) {
    auto me = self();
    if (other && me) other->addResult([me](const Either& e) { me->_completeEither(e); });
    return me;
}

void Future::_bindOrFail(const FuturePtr& other) {
    if (other)
        _bind(other);
    else
        _fail(Value("chained function returned no future"));
}

FuturePtr Future::completed(Value value) {
    auto f = std::make_shared<Future>();
    f->_complete(std::move(value));
    return f;
}

FuturePtr Future::failed(Value error) {
    auto f = std::make_shared<Future>();
    f->_fail(std::move(error));
    return f;
}

FuturePtr Future::completedEither(Either either) {
    auto f = std::make_shared<Future>();
    f->_completeEither(std::move(either));
    return f;
}

FuturePtr Future::nextEvent(EventDispatcher& source, const std::string& type, bool useCapture, int priority) {
    auto out = std::make_shared<Future>();
    auto connection = std::make_shared<Connection>();
    // The clean-up is the first result callback, so success callbacks run before it.
    out->addResult([connection](const Either&) { connection->disconnect(); });
    *connection = source.addEventListener(
        type,
        [out](Event& e) {
            // An event owned by a shared pointer is passed on as the value; any other may end with
            // the dispatch, so the result is null instead of a dangling reference.
            auto shared = e.weak_from_this().lock();
            out->_complete(shared ? Value(shared) : Value());
        },
        useCapture, priority);
    return out;
}

FuturePtr Future::copy() {
    auto out = std::make_shared<Future>();
    addResult([out](const Either& e) { out->_completeEither(e); });
    return out;
}

FuturePtr Future::join(const FuturePtr& other) {
    auto out = std::make_shared<Future>();
    // The outcomes are counted rather than read back from the inputs: an input's owner may drop
    // it once it has completed, long before the other one completes.
    auto successes = std::make_shared<int>(0);
    auto successCheck = [out, successes](const Value&) {
        // Only the second success completes the output. After one success and one failure the
        // count stays at 1, and the failure has already settled it.
        if (++*successes == 2) out->_complete(Value());
    };
    auto failForward = [out](const Value& error) { out->_fail(error); };
    addSuccess(successCheck);
    addError(failForward);
    if (other) {
        other->addSuccess(successCheck);
        other->addError(failForward);
    }
    return out;
}

FuturePtr Future::or_(const FuturePtr& other) {
    auto out = std::make_shared<Future>();
    // The errors are kept here, not read back from the inputs (which their owners may drop).
    auto errors = std::make_shared<std::pair<std::optional<Value>, std::optional<Value>>>();
    auto forward = [out](const Value& v) { out->_complete(v); };
    auto errorCheck = [out, errors] {
        // Fails only when both errors are in, and lists them by input, not by arrival: if the
        // other fails first with "b" and this one then with "a", the list is ("a", "b").
        if (errors->first && errors->second) out->_fail(Value::list({*errors->first, *errors->second}));
    };
    addSuccess(forward);
    if (other) other->addSuccess(forward);
    addError([errors, errorCheck](const Value& error) {
        errors->first = error;
        errorCheck();
    });
    if (other)
        other->addError([errors, errorCheck](const Value& error) {
            errors->second = error;
            errorCheck();
        });
    return out;
}

FuturePtr Future::unless(const FuturePtr& other) {
    auto me = self();
    if (other && me) {
        other->addSuccess([me](const Value& v) {
            // Does nothing if this future already has its outcome.
            if (!me->isComplete()) me->_fail(v);
        });
    }
    return me;
}

FuturePtr Future::mutex(const FuturePtr& other) {
    // If this future succeeds with 5, the other fails with 5. That failure runs no success
    // callbacks, so it does not bounce back.
    unless(other);
    if (other) other->unless(self());
    return self();
}

FuturePtr Future::sync(const FuturePtr& other) {
    if (!other) return self();
    _bind(other);
    // Binding both ways cannot loop: when this future completes, it completes the other, whose
    // callback tries to complete this one again and is ignored.
    other->_bind(self());
    return self();
}

}  // namespace qx
