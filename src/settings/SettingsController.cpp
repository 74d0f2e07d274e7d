#include "settings/SettingsController.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "platform/InstanceResets.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::unique_ptr<SettingsController>& current() {
    static std::unique_ptr<SettingsController> c;
    return c;
}

const InstanceResets::Registration registration(InstanceResets::Game, &SettingsController::resetInstance);

// The game object makes the controller with its other controllers at start-up.
const bool factoryRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("settingsController", [](Game&) {
    SettingsController::instance();
    return GameServiceFactories::Made{};
});

}  // namespace

SettingsController& SettingsController::instance() {
    if (!current()) current() = std::make_unique<SettingsController>(Token());
    return *current();
}

void SettingsController::resetInstance() { current().reset(); }

SettingsController::SettingsController(Token) { UIUtils::setSettingsController(this); }

SettingsController::~SettingsController() {
    if (UIUtils::settingsController() == this) UIUtils::setSettingsController(nullptr);
}

std::string SettingsController::language() { return "en"; }

void SettingsController::language(const std::string&) {}

bool SettingsController::getShouldShowOpponentAnswer() { return true; }

FuturePtr SettingsController::refreshMeAndReminders() { return Future::completed(Value()); }

void SettingsController::updatePassword(const std::string&, std::function<void()>) {}

void SettingsController::showLegalTermsScreen() {}

void SettingsController::showEmailUsernameInputScreen() {}

void SettingsController::showSelectLocaleScreen() {}

}  // namespace qx
