#pragma once

#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "tracking/ICrashReportGameAccess.h"

namespace qx {

// The game as crash reporting reads it: the rounds finished, the own profile, the logouts, the
// player's ids, the device and the server's crash-id request, each through the object or
// installed service that holds it.
class GameCrashReportAccess final : public ICrashReportGameAccess {
public:
    GameCrashReportAccess();

    // The quiz controller's, or one that never fires while there is none.
    Signal<>& quizFinished() override;
    // Fired with every processed own profile.
    Signal<>& updatedMe() override { return _updatedMe; }
    Signal<bool>& loggedOut() override;
    std::optional<std::string> getMyId() override;
    std::optional<double> getMyInstallDate() override;
    std::optional<std::string> getUserId() override;
    std::optional<std::string> mobileOSVersion() override;
    std::optional<std::string> mobileDeviceModel() override;
    void sendCrashId(const Value& record) override;

private:
    Signal<> _updatedMe;
    Signal<> _noQuizController;
    Lifetime _life;
};

}  // namespace qx
