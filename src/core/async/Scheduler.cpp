/*
 * Spreads queued work over timer ticks. The static calls all go through instance, which creates
 * the shared scheduler and its timer on demand, and tick takes items from the front until its time
 * budget is spent.
 */
#include "core/async/Scheduler.h"

#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Core, &Scheduler::resetInstance);

std::unique_ptr<Scheduler>& shared() {
    // A function-local static is built at first use, so it does not depend on the order in which
    // files initialise their globals.
    static std::unique_ptr<Scheduler> s;
    return s;
}
}  // namespace

Scheduler::Scheduler() : _frameRate(DeviceProfile::current().frameRate) {
    // The interval in ms is the frame-rate number itself: 60 ms on mobile, 24 ms elsewhere.
    _timer = Loop::current().setInterval(static_cast<TimeMs>(_frameRate), [this] { tick(); });
}

Scheduler& Scheduler::instance() {
    auto& s = shared();
    if (!s) s = std::make_unique<Scheduler>();
    return *s;
}

void Scheduler::resetInstance() { shared().reset(); }

void Scheduler::schedule(std::function<void()> fn, std::optional<std::string> name) {
    if (!fn) return;
    instance()._works.push_back(Work{std::move(fn), std::move(name), Guard(), false});
}

void Scheduler::schedule(std::function<void()> fn, std::optional<std::string> name, Guard owner) {
    if (!fn) return;
    instance()._works.push_back(Work{std::move(fn), std::move(name), std::move(owner), true});
}

void Scheduler::cancelByName(const std::optional<std::string>& name) {
    std::erase_if(instance()._works, [&](const Work& w) { return w.name == name; });
}

void Scheduler::tick() {
    if (_works.empty()) return;
    // Half a frame in milliseconds: about 8.3 at a rate of 60 and 20.8 at 24. It is checked only
    // between items, so one long item can overrun it.
    const double budget = FRAME_TIME_ALLOCATION_RATE * 1000.0 / _frameRate;
    TimeMs spent = 0;
    Loop& loop = Loop::current();
    while (static_cast<double>(spent) < budget && !_works.empty()) {
        // Taken off the queue before it runs, so the work may itself schedule or cancel items;
        // what it adds can still run in this tick.
        Work work = std::move(_works.front());
        _works.pop_front();
        if (!guardAlive(work.hasOwner, work.owner)) continue;
        const TimeMs start = loop.now();
        work.fn();
        spent += loop.now() - start;
    }
}

}  // namespace qx
