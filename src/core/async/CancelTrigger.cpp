/*
 * Forwards a future's outcome to a new cancellable trigger, which stays pending when the future is
 * null.
 */
#include "core/async/CancelTrigger.h"

namespace qx {

CancelTriggerPtr CancelTrigger::wrap(const FuturePtr& f) {
    auto t = std::make_shared<CancelTrigger>();
    if (f) {
        f->onError([t](const Value& e) { t->fail(e); });
        f->onSuccess([t](const Value& v) { t->complete(v); });
    }
    return t;
}

}  // namespace qx
