/*
 * Makes the two Apple Music question popups available by class name and turns the player's answer
 * into the outcome of a future. A creator reads the future and flags from an argument list, the
 * constructor picks translated texts, and its two button callbacks hand the answer to settle. The
 * first popup also tracks which button was pressed; the second only settles its future.
 */
#include "songs/AppleMusicPopups.h"

#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// Built by the screen manager with its future and [declined, overlay].
QX_REGISTER_CLASS_WITH_ARGUMENTS(ConnectAppleMusicPopup, "songs", [](const std::vector<qx::Value>& a) {
    auto future = a.empty() ? nullptr : a[0].as<qx::TriggerFuture>();
    // A missing second argument becomes an empty Value; of the list, only element 0 is read here.
    const qx::Value list = a.size() > 1 ? a[1] : qx::Value();
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ConnectAppleMusicPopup>(std::move(future), list.at(0).toBool()));
});
QX_REGISTER_CLASS_WITH_ARGUMENTS(AlreadyAddedToPlaylistPopup, "songs", [](const std::vector<qx::Value>& a) {
    auto future = a.empty() ? nullptr : a[0].as<qx::TriggerFuture>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::AlreadyAddedToPlaylistPopup>(std::move(future)));
});

namespace qx {

namespace {

// Without a translation manager the key itself is shown.
std::string translate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

void settle(const TriggerFuturePtr& future, bool yes) {
    // A missing future, or one that already reports itself complete, is left alone, so a late
    // press cannot settle it again.
    if (!future || future->isComplete()) return;
    if (yes) future->complete();
    else future->fail();
}

}  // namespace

// The texts are chosen from the parameter because _declined is set only after the base is
// constructed. The base gets null callbacks, and the real ones follow in the body, where they can
// use _future.
ConnectAppleMusicPopup::ConnectAppleMusicPopup(TriggerFuturePtr future, bool declined)
    : TwoButtonPopup(translate(declined ? "APPLE_MUSIC_CONNECT_DECLINED_TITLE" : "APPLE_MUSIC_CONNECT_TITLE"),
                     translate(declined ? "APPLE_MUSIC_CONNECT_DECLINED_TEXT" : "APPLE_MUSIC_CONNECT_TEXT"), std::nullopt,
                     nullptr, std::nullopt, nullptr, std::string(TOP_GRAPHIC_FRAME), nullptr, std::string(TRACKING_NAME)),
      _future(std::move(future)),
      _declined(declined) {
    _buttonYesCallback = [this] {
        trackAction("connectedAppleMusic");
        settle(_future, true);
    };
    _buttonNoCallback = [this] {
        trackAction("declinedConnectAppleMusic");
        settle(_future, false);
    };
}

ConnectAppleMusicPopup::~ConnectAppleMusicPopup() = default;

AlreadyAddedToPlaylistPopup::AlreadyAddedToPlaylistPopup(TriggerFuturePtr future)
    : TwoButtonPopup(translate("APPLE_MUSIC_ALREADY_ADDED_TITLE"), translate("APPLE_MUSIC_ALREADY_ADDED_TEXT"),
                     std::nullopt, nullptr, std::nullopt, nullptr, std::string(ConnectAppleMusicPopup::TOP_GRAPHIC_FRAME)),
      _future(std::move(future)) {
    _buttonYesCallback = [this] { settle(_future, true); };
    _buttonNoCallback = [this] { settle(_future, false); };
}

AlreadyAddedToPlaylistPopup::~AlreadyAddedToPlaylistPopup() = default;

}  // namespace qx
