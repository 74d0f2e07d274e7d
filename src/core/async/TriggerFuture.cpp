/*
 * Builds triggers that are completed with a value or bound to another future before they are
 * returned.
 */
#include "core/async/TriggerFuture.h"

namespace qx {

TriggerFuturePtr TriggerFuture::completed(Value value) {
    auto t = std::make_shared<TriggerFuture>();
    t->complete(std::move(value));
    return t;
}

TriggerFuturePtr TriggerFuture::fromFuture(const FuturePtr& f) {
    auto t = std::make_shared<TriggerFuture>();
    t->bind(f);
    return t;
}

}  // namespace qx
