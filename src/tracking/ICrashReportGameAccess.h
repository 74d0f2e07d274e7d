#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// What crash reporting reads of the game above it and the one request it makes. Game implements
// it and hands it to CrashlyticsController::setUp.
class ICrashReportGameAccess {
public:
    virtual ~ICrashReportGameAccess() = default;

    // QuizController.quizFinished: a round reached its results.
    virtual Signal<>& quizFinished() = 0;
    // ProfileService.updatedMe: the own profile was processed.
    virtual Signal<>& updatedMe() = 0;
    // MobileAuthController.loggedOut(accountDeleted): a logout completed.
    virtual Signal<bool>& loggedOut() = 0;
    // ProfileService.me.id: none while no own profile is held.
    virtual std::optional<std::string> getMyId() = 0;
    // ProfileService.me.installDate in epoch milliseconds: none without an own profile or date.
    virtual std::optional<double> getMyInstallDate() = 0;
    // SessionProxy.getUserId(): none while nobody is signed in.
    virtual std::optional<std::string> getUserId() = 0;
    // GameConstants.mobileOSVersion and mobileDeviceModel: none until the app entry set them.
    virtual std::optional<std::string> mobileOSVersion() = 0;
    virtual std::optional<std::string> mobileDeviceModel() = 0;
    // ServerCallManager.sendCrashId(record): posts the record to "api/v3/analytics/crash".
    virtual void sendCrashId(const Value& record) = 0;
};

}  // namespace qx
