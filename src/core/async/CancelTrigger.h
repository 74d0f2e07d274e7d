#pragma once

#include "core/async/TriggerFuture.h"

namespace qx {

// A pending result that its receiver can give up: once cancelled it never completes.
class ICancelFuture {
public:
    virtual ~ICancelFuture() = default;
    virtual void cancel() = 0;
    // The future behind it.
    virtual FuturePtr future() = 0;

    template <class Fn>
    FuturePtr onSuccess(Fn&& fn) { return future()->onSuccess(std::forward<Fn>(fn)); }
    template <class Fn>
    FuturePtr onError(Fn&& fn) { return future()->onError(std::forward<Fn>(fn)); }
    template <class Fn>
    FuturePtr onResult(Fn&& fn) { return future()->onResult(std::forward<Fn>(fn)); }
};

class CancelTrigger;
using CancelTriggerPtr = std::shared_ptr<CancelTrigger>;

// A trigger that ignores every completion once cancelled, so none of its callbacks runs.
// Cancelling does not stop the work behind it.
class CancelTrigger : public TriggerFuture, public ICancelFuture {
public:
    using Future::onError;
    using Future::onResult;
    using Future::onSuccess;

    void cancel() override { _canceled = true; }
    bool isCanceled() const { return _canceled; }
    FuturePtr future() override { return self(); }

    // A trigger with f's outcome unless cancelled before.
    static CancelTriggerPtr wrap(const FuturePtr& f);

protected:
    void _completeEither(Either either) override {
        if (!_canceled) TriggerFuture::_completeEither(std::move(either));
    }

private:
    bool _canceled = false;
};

}  // namespace qx
