#pragma once

#include <functional>

#include "core/async/TriggerFuture.h"

namespace qx {

// A serial queue of asynchronous operations that stays closed until started. Each operation
// receives the outcome of the one before it and returns a future; a failure does not stop the
// queue. Once drained, the next operation starts a new, closed queue.
class OperationQueue {
public:
    using Operation = std::function<FuturePtr(const Either&)>;

    OperationQueue() = default;

    // Appends an operation (taking the previous outcome, or nothing). A missing operation is
    // refused with the error "Operation is null"; returns false then.
    template <class Fn>
    bool queueOperation(Fn&& operation) {
        if constexpr (detail::isNullLiteral<Fn>) {
            return queue(nullptr);
        } else {
            if (detail::isNullCallback(operation)) return queue(nullptr);
            return queue([f = std::decay_t<Fn>(std::forward<Fn>(operation))](const Either& e) mutable -> FuturePtr {
                return detail::callWith<Either>(f, e);
            });
        }
    }
    // Opens the queue; returns the future of the last queued operation.
    FuturePtr startOperationQueue();

private:
    bool queue(Operation operation);

    TriggerFuturePtr _firstOperation;
    FuturePtr _lastOperation;
};

}  // namespace qx
