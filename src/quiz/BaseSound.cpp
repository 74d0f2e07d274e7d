/*
 * Times a clip's loading and reports it through a weak reference, so a manager already gone is
 * skipped. startLoading has to run first, as the start time is 0 until then.
 */
#include "quiz/BaseSound.h"

#include "quiz/SongPlayerManager.h"

namespace qx {

FuturePtr BaseSound::prepare() {
    static const FuturePtr prepared = Future::completed();
    return prepared;
}

void BaseSound::startLoading() { _loadStart = Loop::current().now(); }

void BaseSound::finishLoading(bool didSoundFailedLoading) {
    const TimeMs elapsed = Loop::current().now() - _loadStart;
    if (!isM4a()) return;
    if (auto manager = _manager.lock()) manager->logLoadingTime(static_cast<int>(elapsed), didSoundFailedLoading);
}

}  // namespace qx
