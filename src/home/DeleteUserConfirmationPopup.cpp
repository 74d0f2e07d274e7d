/*
 * Asks whether a game should be deleted and, on yes, runs a callback and then hands the game to
 * PvPController for deletion. A registered factory turns loosely typed arguments into the game and
 * the callback, and the constructor passes the texts to the two-button base class and hooks
 * onYes() to its yes button. The game and the callback are held until the base class reports that
 * the popup was dismissed.
 */
#include "home/DeleteUserConfirmationPopup.h"

#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with the game and the callback to run before deleting.
QX_REGISTER_CLASS_WITH_ARGUMENTS(DeleteUserConfirmationPopup, "home", [](const std::vector<qx::Value>& a) {
    auto status = a.size() > 0 ? a[0].as<qx::PvPStatus>() : nullptr;
    std::function<void()> callback;
    // A missing argument, or one that is not a reference, leaves the callback empty, which onYes()
    // tests for. The lambda keeps its own copy of the argument, since it runs after the argument
    // list has gone.
    if (a.size() > 1 && a[1].isRef()) callback = [argument = a[1]] { qx::ScreenCallback::run(argument); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::DeleteUserConfirmationPopup>(std::move(status), std::move(callback)));
});

namespace qx {

namespace {

// Without a translation manager the key itself comes back, so the popup still shows some text.
std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key, values) : key;
}

}  // namespace

// The base class and _opponentName read the game before the initializer of _pvpStatus moves it
// away; keep the members declared in that order. Without a game the name is empty.
DeleteUserConfirmationPopup::DeleteUserConfirmationPopup(std::shared_ptr<PvPStatus> pvpStatus,
                                                         std::function<void()> onDeleteCallback)
    : TwoButtonPopup(translate("DELETE_THIS_GAME"),
                     translate("DELETE_THIS_GAME_WAIT",
                               Value::object({{"player", pvpStatus ? pvpStatus->getOpponentName() : std::string()}})),
                     std::nullopt, nullptr, std::nullopt, nullptr, std::string(TOP_GRAPHIC_FRAME)),
      _opponentName(pvpStatus ? pvpStatus->getOpponentName() : std::string()),
      _pvpStatus(std::move(pvpStatus)),
      _onDeleteCallback(std::move(onDeleteCallback)) {
    _buttonYesCallback = [this] { onYes(); };
}

void DeleteUserConfirmationPopup::setTextFieldsAndResize() {
    TwoButtonPopup::setTextFieldsAndResize();
    if (auto field = _clip->getDescendantAs<TextField>("text")) field->setAutoSize(TextAutoSize::Left);
}

bool DeleteUserConfirmationPopup::dismissPopup() {
    const bool dismissed = TwoButtonPopup::dismissPopup();
    // A refused dismissal keeps both members, so the open popup can still act on them.
    if (dismissed) {
        _pvpStatus.reset();
        _onDeleteCallback = nullptr;
    }
    return dismissed;
}

void DeleteUserConfirmationPopup::onYes() {
    // The popup is gone by now: the layout first, then the deletion.
    auto status = _pvpStatus;
    // A copy is called, because the callback may lead to a dismissal that clears the member while
    // it is running.
    if (auto callback = _onDeleteCallback) callback();
    if (PvPController* pvp = PvPController::instance()) pvp->deletePvpStatus(status);
}

}  // namespace qx
