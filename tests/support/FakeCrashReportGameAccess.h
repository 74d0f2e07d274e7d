/*
 * Serves crash reporting from fields the test sets, with state and notifications kept apart.
 * signIn and signOut change the fields silently, while finishQuiz, updateMe and logOut dispatch a
 * signal and leave the fields alone. The order in which a test combines them therefore decides
 * what a listener reads during the dispatch.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tracking/ICrashReportGameAccess.h"

namespace qx::test {

// The game as crash reporting reads it, set by the test; the crash records sent are kept.
class FakeCrashReportGameAccess : public ICrashReportGameAccess {
public:
    ~FakeCrashReportGameAccess() override;
    std::optional<std::string> myId;
    std::optional<double> myInstallDate;
    std::optional<std::string> userId;
    // Present from the start, unlike the ids; signOut leaves the device values and the kept
    // records in place.
    std::optional<std::string> osVersion = std::string("14.4.1");
    std::optional<std::string> deviceModel = std::string("iPhone12,1");
    std::vector<Value> crashRecords;

    Signal<>& quizFinished() override { return _quizFinished; }
    Signal<>& updatedMe() override { return _updatedMe; }
    Signal<bool>& loggedOut() override { return _loggedOut; }
    std::optional<std::string> getMyId() override { return myId; }
    std::optional<double> getMyInstallDate() override { return myInstallDate; }
    std::optional<std::string> getUserId() override { return userId; }
    std::optional<std::string> mobileOSVersion() override { return osVersion; }
    std::optional<std::string> mobileDeviceModel() override { return deviceModel; }
    void sendCrashId(const Value& record) override { crashRecords.push_back(record); }

    // A signed-in player with an own profile.
    void signIn(const std::string& id = "u1", std::optional<double> installDateMs = {}) {
        myId = id;
        userId = id;
        // Assigned even when no date is passed: signIn("u2") after signIn("u1", 1000) leaves no
        // install date.
        myInstallDate = installDateMs;
    }
    // The own profile and the session are gone.
    void signOut() {
        myId.reset();
        userId.reset();
        myInstallDate.reset();
    }
    void finishQuiz() { _quizFinished.dispatch(); }
    void updateMe() { _updatedMe.dispatch(); }
    // Listeners still see the player's ids here unless signOut ran first.
    void logOut(bool accountDeleted = false) { _loggedOut.dispatch(accountDeleted); }

private:
    Signal<> _quizFinished;
    Signal<> _updatedMe;
    Signal<bool> _loggedOut;
};

}  // namespace qx::test
