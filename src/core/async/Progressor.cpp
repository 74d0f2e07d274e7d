/*
 * Adds progress and pause signals to a future and joins progressors together. Reports pass through
 * _updateProgress, which filters them, and the end of the operation passes through
 * _completeEither, which closes the signals.
 */
#include "core/async/Progressor.h"

namespace qx {

void Progressor::_pause() {
    if (isComplete()) return;
    _paused = true;
    onPause.dispatch();
}

void Progressor::_resume() {
    if (isComplete()) return;
    _paused = false;
    onResume.dispatch();
}

void Progressor::_updateProgress(double p) {
    // A value equal to the current one passes and is dispatched again; only lower ones are
    // dropped.
    if (isComplete() || p < _progress) return;
    if (p > 1) p = 1;
    _progress = p;
    // Dispatched before completing, because completion removes the listeners that should hear the
    // final 1.
    onProgress.dispatch(p);
    if (autoComplete && p == 1) _complete(Value());
}

void Progressor::_completeEither(Either either) {
    if (isComplete()) return;
    auto keepAlive = self();
    _progress = 1;
    Future::_completeEither(std::move(either));
    // Removed only after the base completion, so a result callback run inside it can still
    // dispatch, as the one in fromFuture does.
    onProgress.removeAll();
    onPause.removeAll();
    onResume.removeAll();
}

ProgressorPtr Progressor::fromFuture(const FuturePtr& f) {
    auto p = std::make_shared<Progressor>();
    // Capturing the shared pointer instead would make the progressor own itself through its
    // callback.
    Progressor* raw = p.get();  // its own callback: runs only while it lives
    p->onResult([raw] { raw->onProgress.dispatch(1.0); });
    p->_bind(f);
    return p;
}

ProgressorPtr Progressor::chainProgressImpl(std::function<ProgressorPtr(const Value&)> next) {
    auto out = std::make_shared<TriggerProgressor>();
    // The first half maps 0.6 to 0.3; the second, below, maps 0.6 to (1 + 0.6) / 2 = 0.8.
    if (!isComplete()) onProgress.add([out](double p) { out->updateProgress(p / 2); });
    onError([out](const Value& e) { out->fail(e); });
    onSuccess([out, next = std::move(next)](const Value& v) {
        out->updateProgress(0.5);
        ProgressorPtr second = next(v);
        if (!second) {
            out->fail(Value("chained function returned no progressor"));
            return;
        }
        // A completed progressor has already dropped its listeners, so the final 1 is reported
        // here by hand.
        if (!second->isComplete())
            second->onProgress.add([out](double p) { out->updateProgress((1 + p) / 2); });
        else
            out->updateProgress(1);
        out->bind(second);
    });
    return out;
}

TriggerProgressorPtr TriggerProgressor::fromFuture(const FuturePtr& f) {
    auto t = std::make_shared<TriggerProgressor>();
    t->bind(f);
    return t;
}

TriggerProgressorPtr TriggerProgressor::fromProgressor(const ProgressorPtr& p) {
    auto t = std::make_shared<TriggerProgressor>();
    if (p) p->onProgress.add([t](double v) { t->updateProgress(v); });
    t->bind(p);
    return t;
}

}  // namespace qx
