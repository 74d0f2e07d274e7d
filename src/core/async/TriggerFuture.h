#pragma once

#include "core/async/Future.h"

namespace qx {

class TriggerFuture;
using TriggerFuturePtr = std::shared_ptr<TriggerFuture>;

// A future completed from outside: the usual way to hand out a pending result.
class TriggerFuture : public Future {
public:
    TriggerFuture() = default;

    void complete(Value value = {}) { _complete(std::move(value)); }
    void fail(Value error = {}) { _fail(std::move(error)); }
    void completeEither(Either either) { _completeEither(std::move(either)); }
    // Completes this trigger with other's outcome when other completes.
    FuturePtr bind(const FuturePtr& other) { return _bind(other); }

    // A trigger that has already succeeded with value.
    static TriggerFuturePtr completed(Value value = {});
    // A new trigger bound to f.
    static TriggerFuturePtr fromFuture(const FuturePtr& f);
};

}  // namespace qx
