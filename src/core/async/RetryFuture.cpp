/*
 * Calls the operation and repeats it until it succeeds, shouldRetryOnError refuses or no retries
 * are left; with 2 retries it is called at most 3 times.
 */
#include "core/async/RetryFuture.h"

namespace qx {

void RetryFuture::attempt() {
    auto me = std::static_pointer_cast<RetryFuture>(self());
    FuturePtr f = _func ? _func() : nullptr;
    if (!f) {
        _fail(Value("retried operation returned no future"));
        return;
    }
    // Both callbacks hold me, which keeps this future alive while an attempt is pending.
    f->onSuccess([me](const Value& v) { me->_complete(v); });
    f->onError([me](const Value& error) {
        if (!me->shouldRetryOnError(error) || me->_retriesLeft < 1) {
            me->_fail(error);
            return;
        }
        --me->_retriesLeft;
        me->attempt();
    });
}

}  // namespace qx
