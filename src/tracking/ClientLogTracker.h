#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "core/log/IClientLogSink.h"
#include "tracking/ClientLog.h"
#include "tracking/IClientLogReceiver.h"

namespace qx {

// Builds the client logs of the app's log and hands them to the receiver (the tracking
// facade). Logs built while no receiver is connected are kept and go out once, in order, when
// one connects. Install it with Logger::setClientLogSink(&ClientLogTracker::instance()).
class ClientLogTracker : public IClientLogSink {
public:
    // The most logs kept while no receiver is connected; the oldest go first.
    static constexpr std::size_t MAX_KEPT = 1000;

    ClientLogTracker() = default;
    ~ClientLogTracker() override;
    ClientLogTracker(const ClientLogTracker&) = delete;
    ClientLogTracker& operator=(const ClientLogTracker&) = delete;

    // The app's tracker, created on first use.
    static ClientLogTracker& instance();
    // Drops the app's tracker (tests); the log loses it as its sink.
    static void resetInstance();

    // A client log below ERROR with that message and error id; an ERROR or CRITICAL level sends
    // nothing and logs a warning instead.
    void log(const LogLevel& logLevel, const std::string& message, int errorId = 0) override;
    // A client log at ERROR (CRITICAL when isCritical) with the type's id, the message and the
    // call site's stack.
    void logCustomError(const ErrorType& errorType, const std::string& message, bool isCritical = false) override;
    // A client log at ERROR (CRITICAL when isCritical) with the error's id, own message and
    // shortened stack.
    void logASError(const Error& error, bool isCritical = false) override;

    // Connects the receiver (not owned; nullptr disconnects) and hands it the kept logs.
    void setReceiver(IClientLogReceiver* receiver);
    IClientLogReceiver* receiver() const { return _receiver; }
    // The number of logs waiting for a receiver.
    std::size_t numKept() const { return _kept.size(); }

private:
    void send(ClientLog log);
    void deliver();

    IClientLogReceiver* _receiver = nullptr;
    std::deque<ClientLog> _kept;
    bool _delivering = false;
};

}  // namespace qx
