/*
 * Turns the calls of the app's log into ClientLog objects and passes them to one receiver through
 * a queue. The logging methods build a log and give it to send(), which queues it and calls
 * deliver(); setReceiver() calls deliver() too, which is how logs made earlier reach a new
 * receiver.
 */
#include "tracking/ClientLogTracker.h"

#include <memory>

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {
const InstanceResets::Registration registration(InstanceResets::Tracking, &ClientLogTracker::resetInstance);

std::unique_ptr<ClientLogTracker>& current() {
    // The log's state is set up first, so that it outlives the app's tracker at exit.
    [[maybe_unused]] static const bool logFirst = (Logger::clientLogSink(), true);
    static std::unique_ptr<ClientLogTracker> tracker;
    return tracker;
}
}  // namespace

ClientLogTracker::~ClientLogTracker() {
    // Clears the sink only if it is this tracker, so that destroying another instance does not
    // disconnect the installed one.
    if (Logger::clientLogSink() == this) Logger::setClientLogSink(nullptr);
}

ClientLogTracker& ClientLogTracker::instance() {
    if (!current()) current() = std::make_unique<ClientLogTracker>();
    return *current();
}

void ClientLogTracker::resetInstance() { current().reset(); }

void ClientLogTracker::log(const LogLevel& logLevel, const std::string& message, int errorId) {
    if (logLevel >= LogLevel::ERROR) {
        Logger::warn("You should not be using ClientLogTracker.log to log Errors or Criticals!");
        return;
    }
    send(ClientLog(logLevel, errorId, message));
}

void ClientLogTracker::logCustomError(const ErrorType& errorType, const std::string& message, bool isCritical) {
    send(ClientLog(isCritical ? LogLevel::CRITICAL : LogLevel::ERROR, errorType.id(), message,
                   LogContext::createStackTrace(nullptr, &errorType)));
}

void ClientLogTracker::logASError(const Error& error, bool isCritical) {
    send(ClientLog(isCritical ? LogLevel::CRITICAL : LogLevel::ERROR, error.errorID(), error.message(),
                   LogContext::createStackTrace(&error)));
}

void ClientLogTracker::setReceiver(IClientLogReceiver* receiver) {
    _receiver = receiver;
    deliver();
}

void ClientLogTracker::send(ClientLog log) {
    _kept.push_back(std::move(log));
    // The 1001st waiting log pushes out the oldest.
    if (_kept.size() > MAX_KEPT) _kept.pop_front();
    deliver();
}

void ClientLogTracker::deliver() {
    // A receiver that logs while it tracks gets the new log after the current one.
    if (_delivering) return;
    _delivering = true;
    // _receiver is read again in each round: if it is disconnected during clientLog(), the loop
    // ends and the remaining logs stay queued.
    while (_receiver && !_kept.empty()) {
        // Taken off the queue before the call, because a log sent by the receiver changes _kept
        // and may drop its front.
        ClientLog next = std::move(_kept.front());
        _kept.pop_front();
        _receiver->clientLog(next);
    }
    _delivering = false;
}

}  // namespace qx
