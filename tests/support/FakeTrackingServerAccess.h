#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Json.h"
#include "tracking/ITrackingServerAccess.h"

namespace qx::test {

// The server side as the analytics sink sees it: records every call, answers each with the next
// scripted outcome (or leaves it pending for the test), and lets the test fire the login
// signals and the first own profile.
class FakeTrackingServerAccess : public ITrackingServerAccess {
public:
    ~FakeTrackingServerAccess() override;
    // How a call is answered: Pending leaves its trigger for the test.
    enum class Outcome { Pending, Success, Failure, Purged };

    struct Call {
        std::string path;
        Value data;
        TriggerFuturePtr reply;

        // The records of an analytics batch (eventData parsed).
        Value events() const {
            Either parsed = Json::parse(data["eventData"].text());
            return parsed.isRight() ? parsed.getRight() : Value();
        }
        // The eventName of each record of the batch.
        std::vector<std::string> eventNames() const {
            std::vector<std::string> names;
            const Value records = events();
            for (std::size_t i = 0; i < records.size(); ++i) names.push_back(records[i]["eventName"].text());
            return names;
        }
    };

    std::vector<Call> calls;
    // Outcomes of the next calls, in order; calls beyond it stay pending.
    std::deque<Outcome> script;
    // The failure text of Outcome::Failure.
    std::string failureText = "NOT_CONNECTED_ERROR";
    // What getUserId answers.
    std::optional<std::string> userId;
    // The first own profile's future; the test completes it with the profile's id.
    TriggerFuturePtr gotMe = std::make_shared<TriggerFuture>();

    FuturePtr call(const std::string& path, const Value& data) override {
        calls.push_back({path, data, std::make_shared<TriggerFuture>()});
        TriggerFuturePtr reply = calls.back().reply;
        const Outcome outcome = script.empty() ? Outcome::Pending : script.front();
        if (!script.empty()) script.pop_front();
        if (outcome == Outcome::Success) reply->complete(Value::object({{"success", true}}));
        if (outcome == Outcome::Failure) reply->fail(failureText);
        if (outcome == Outcome::Purged) reply->fail("REQUEST_PURGED");
        return reply;
    }
    std::optional<std::string> getUserId() override { return userId; }
    Signal<>& loggingIn() override { return _loggingIn; }
    Signal<const std::optional<std::string>&>& loggedIn() override { return _loggedIn; }
    Signal<>& loggingOut() override { return _loggingOut; }
    Signal<bool>& loggedOut() override { return _loggedOut; }
    FuturePtr onGotMe() override { return gotMe; }

    // The login controller's signals.
    void fireLoggingIn() { _loggingIn.dispatch(); }
    void fireLoggedIn(const std::optional<std::string>& id) { _loggedIn.dispatch(id); }
    void fireLoggingOut() { _loggingOut.dispatch(); }
    void fireLoggedOut(bool accountDeleted = false) { _loggedOut.dispatch(accountDeleted); }

private:
    Signal<> _loggingIn;
    Signal<const std::optional<std::string>&> _loggedIn;
    Signal<> _loggingOut;
    Signal<bool> _loggedOut;
};

}  // namespace qx::test
