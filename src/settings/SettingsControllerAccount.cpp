// The account deletion of the settings controller.
#include <functional>
#include <memory>
#include <string>

#include "core/util/Translations.h"
#include "server/IGameHost.h"
#include "settings/SettingsController.h"
#include "ui/IProfileController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* DELETE_ART = "deleteAccount";
constexpr const char* DELETED_ART = "deleted";

// A two-button popup of translation keys with the deletion art; yes runs onYes, any other
// close ends the sequence.
void confirm(const char* title, const char* text, std::function<void()> onYes) {
    // Without a host no question appears and onYes is dropped, so nothing is deleted unconfirmed.
    if (IGameHost* host = IGameHost::installed())
        host->showTwoButtonPopup(Translations::getText(title), Translations::getText(text), std::move(onYes), [] {},
                                 Translations::getText("DELETE_BTN"), Translations::getText("YOUTUBE_CANCEL_BTN"),
                                 DELETE_ART);
}

// Either branch may move onClosed, since only one of them runs. The art goes with the screen
// manager's popup alone.
void showDeletedNotice(std::function<void()> onClosed) {
    const std::string title = Translations::getText("ACCOUNT_DELETED_TITLE");
    const std::string text = Translations::getText("ACCOUNT_DELETE_DESC");
    const std::string ok = Translations::getText("OK_BTN");
    // The cast gives null both for no manager and for another implementation; the host's popup
    // serves both cases.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showOneButtonPopup(title, text, std::move(onClosed), ok, false, false, std::string(DELETED_ART));
    else if (IGameHost* host = IGameHost::installed())
        host->showOneButtonPopup(title, text, std::move(onClosed), ok);
}

void deleteOnServer() {
    IProfileController* profiles = IProfileController::installed();
    if (!profiles) return;
    // Only success is handled, so a failed deletion leads to neither the notice nor the logout.
    profiles->deleteAccount()->onSuccess([](const Value&) {
        showDeletedNotice([] {
            // The logout waits until the notice is closed. The host is looked up again at that
            // moment instead of being held while the popup is open.
            if (IGameHost* host = IGameHost::installed()) host->logout(std::nullopt, true);
        });
    });
}

}  // namespace

void SettingsController::DELETE_ACCOUNT() {
    // The second question is asked only from the first one's yes handler, and the deletion only
    // from the second's. The lambdas capture nothing, so no controller has to outlive the popups.
    confirm("DELETE_CONFIRM_TITLE", "DELETE_CONFIRM_DESC", [] {
        confirm("REALLY_DELETE_CONFIRM_TITLE", "REALLY_DELETE_CONFIRM_DESC", [] { deleteOnServer(); });
    });
}

}  // namespace qx
