/*
 * Tracks running request logs through weak references and forwards a log's first completion to the
 * receiver when that log is to be reported. The caller's shared pointer keeps the log alive, so
 * entries can expire; they are swept out at each start, completion and count.
 */
#include "tracking/ServerRequestTracker.h"

#include <algorithm>
#include <memory>

#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &ServerRequestTracker::resetInstance);

std::unique_ptr<ServerRequestTracker>& current() {
    static std::unique_ptr<ServerRequestTracker> tracker;
    return tracker;
}

}  // namespace

ServerRequestTracker& ServerRequestTracker::instance() {
    if (!current()) current() = std::make_unique<ServerRequestTracker>();
    return *current();
}

void ServerRequestTracker::resetInstance() { current().reset(); }

ServerRequestLogPtr ServerRequestTracker::startServerRequestTracking(const std::string& url, const std::string& requestId) {
    std::erase_if(_pending, [](const auto& w) { return w.expired(); });
    auto log = std::make_shared<ServerRequestLog>(url, requestId);
    // Subscribed before start, and once, so a second completion of the same log does not reach
    // onCompleted.
    log->completed.addOnce([this](const ServerRequestLog& l, bool report) { onCompleted(l, report); }, _lifetime);
    log->start();
    _pending.push_back(log);
    return log;
}

std::size_t ServerRequestTracker::numPending() {
    std::erase_if(_pending, [](const auto& w) { return w.expired(); });
    return _pending.size();
}

void ServerRequestTracker::onCompleted(const ServerRequestLog& log, bool report) {
    // Removes the finished log and expired entries before the receiver runs, so numPending no
    // longer counts it there.
    std::erase_if(_pending, [&](const auto& w) {
        auto l = w.lock();
        return !l || l.get() == &log;
    });
    if (report && _receiver) _receiver->serverRequestLog(log);
}

}  // namespace qx
