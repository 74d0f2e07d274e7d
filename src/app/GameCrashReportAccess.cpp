/*
 * Reads the session, profile, device constants and quiz controller afresh at each call, so answers
 * follow the current state and nothing is cached. The constructor makes the single subscription:
 * profile updates are passed on through _updatedMe without the profile itself.
 */
#include "app/GameCrashReportAccess.h"

#include "app/config/GameConstants.h"
#include "server/IQuizController.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// Turns an empty text into nullopt, so a device constant that was not filled in reads as absent.
std::optional<std::string> nonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

GameCrashReportAccess::GameCrashReportAccess() {
    // The updated profile is dropped from the event; a listener that needs its values calls
    // getMyId() or getMyInstallDate().
    ProfileService::updatedMe().add([this](const MyProfileSummaryPtr&) { _updatedMe.dispatch(); }, _life);
}

Signal<>& GameCrashReportAccess::quizFinished() {
    IQuizController* quiz = IQuizController::installed();
    // The choice is made at each call: a listener added to _noQuizController stays there and is
    // not moved to a controller installed later.
    return quiz ? quiz->quizFinished() : _noQuizController;
}

Signal<bool>& GameCrashReportAccess::loggedOut() { return MobileAuthController::instance().loggedOut; }

std::optional<std::string> GameCrashReportAccess::getMyId() {
    const MyProfileSummaryPtr me = ProfileService::me();
    // The result is nullopt both without a profile and for a profile that has no id.
    return me ? me->id() : std::nullopt;
}

std::optional<double> GameCrashReportAccess::getMyInstallDate() {
    const MyProfileSummaryPtr me = ProfileService::me();
    return me && me->installDate() > 0 ? std::optional<double>(me->installDate()) : std::nullopt;
}

std::optional<std::string> GameCrashReportAccess::getUserId() { return SessionProxy::instance().getUserId(); }

std::optional<std::string> GameCrashReportAccess::mobileOSVersion() { return nonEmpty(GameConstants::mobileOSVersion); }

std::optional<std::string> GameCrashReportAccess::mobileDeviceModel() { return nonEmpty(GameConstants::mobileDeviceModel); }

void GameCrashReportAccess::sendCrashId(const Value& record) { ServerCallManager::instance().sendCrashId(record); }

}  // namespace qx
