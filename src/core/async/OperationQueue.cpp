/*
 * Chains operations behind a trigger: queue appends to the tail, and startOperationQueue completes
 * the trigger, which sets the chain off, and hands back the tail.
 */
#include "core/async/OperationQueue.h"

#include "core/log/Error.h"
#include "core/log/Logger.h"

namespace qx {

bool OperationQueue::queue(Operation operation) {
    if (!_lastOperation || _lastOperation->isComplete()) {
        _firstOperation = std::make_shared<TriggerFuture>();
        _lastOperation = _firstOperation;
    }
    if (!operation) {
        Logger::uncaughtError(Error("Operation is null"));
        return false;
    }
    _lastOperation = _lastOperation->chainResult(std::move(operation));
    return true;
}

FuturePtr OperationQueue::startOperationQueue() {
    // With nothing ever queued the trigger is also the tail, so the caller gets a completed future
    // instead of null.
    if (!_firstOperation) {
        _firstOperation = std::make_shared<TriggerFuture>();
        _lastOperation = _firstOperation;
    }
    _firstOperation->complete();
    return _lastOperation;
}

}  // namespace qx
