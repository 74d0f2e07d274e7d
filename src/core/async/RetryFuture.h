#pragma once

#include <functional>

#include "core/async/Future.h"

namespace qx {

class RetryFuture;
using RetryFuturePtr = std::shared_ptr<RetryFuture>;

// Repeats a failing asynchronous call at once, up to a number of retries: succeeds with the
// first success and fails with the last error.
class RetryFuture : public Future {
public:
    using Operation = std::function<FuturePtr()>;

    RetryFuture(Operation func, int retries) : _func(std::move(func)), _retriesLeft(retries) {}

    // Makes a retry future of type T (RetryFuture or a subclass) and starts its first attempt.
    template <class T = RetryFuture, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto f = std::make_shared<T>(std::forward<Args>(args)...);
        f->attempt();
        return f;
    }

    int retriesLeft() const { return _retriesLeft; }

protected:
    // Whether a failure with error may be retried; true by default.
    virtual bool shouldRetryOnError(const Value& error) {
        (void)error;
        return true;
    }

private:
    void attempt();

    Operation _func;
    int _retriesLeft;
};

}  // namespace qx
