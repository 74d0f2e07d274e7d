#pragma once

#include <functional>

#include "core/async/Future.h"
#include "platform/Signal.h"

namespace qx {

class Progressor;
using ProgressorPtr = std::shared_ptr<Progressor>;

// A future that also reports progress from 0 to 1, never going back, and announces pause and
// resume. Completion sets progress to 1 and drops every listener of its signals.
class Progressor : public Future {
public:
    Progressor() = default;
    explicit Progressor(std::optional<TypeConstraint> typeConstraint) : Future(std::move(typeConstraint)) {}

    double progress() const { return _progress; }
    bool isPaused() const { return _paused && !isComplete(); }

    // Each accepted progress value.
    Signal<double> onProgress;
    Signal<> onPause;
    Signal<> onResume;

    // A progressor that completes with f's outcome and then reports progress 1 once.
    static ProgressorPtr fromFuture(const FuturePtr& f);
    // This operation followed by the one fn starts (fn takes the value or nothing and returns a
    // progressor), with progress split in halves.
    template <class Fn>
    ProgressorPtr chainProgress(Fn&& fn) {
        auto next = [f = std::decay_t<Fn>(std::forward<Fn>(fn))](const Value& v) mutable -> ProgressorPtr {
            return detail::callWith<Value>(f, v);
        };
        return chainProgressImpl(std::move(next));
    }

protected:
    void _pause();
    void _resume();
    void _updateProgress(double p);
    void _completeEither(Either either) override;

    // When set, reaching progress 1 completes with null.
    bool autoComplete = false;

private:
    ProgressorPtr chainProgressImpl(std::function<ProgressorPtr(const Value&)> next);

    double _progress = 0;
    bool _paused = false;
};

// A progressor driven from outside.
class TriggerProgressor : public Progressor {
public:
    TriggerProgressor() = default;
    explicit TriggerProgressor(std::optional<TypeConstraint> typeConstraint) : Progressor(std::move(typeConstraint)) {}

    void complete(Value value = {}) { _complete(std::move(value)); }
    void fail(Value error = {}) { _fail(std::move(error)); }
    void completeEither(Either either) { _completeEither(std::move(either)); }
    void updateProgress(double p) { _updateProgress(p); }
    void pause() { _pause(); }
    void resume() { _resume(); }
    FuturePtr bind(const FuturePtr& other) { return _bind(other); }

    // Completes with f's outcome; its progress jumps to 1 without a report.
    static std::shared_ptr<TriggerProgressor> fromFuture(const FuturePtr& f);
    // Completes with p's outcome and passes on each of p's progress reports.
    static std::shared_ptr<TriggerProgressor> fromProgressor(const ProgressorPtr& p);
};

using TriggerProgressorPtr = std::shared_ptr<TriggerProgressor>;

}  // namespace qx
