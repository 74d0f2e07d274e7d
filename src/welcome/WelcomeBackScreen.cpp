/*
 * Shows the accounts known to the device and signs the player in with the one tapped. The
 * constructor builds the view, and initialize reads the cached accounts, picks the matching frame
 * and fills one or two buttons. A tap tries the direct login and goes to the password screen when
 * that cannot start. A change of orientation rebuilds the view and initializes it again, so
 * whatever is attached to the clip has to be attached anew on that path.
 */
#include "welcome/WelcomeBackScreen.h"

#include "app/loading/CachedAssetType.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/IDeepLinkingController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/MobileAuthController.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS(WelcomeBackScreen, "welcome");
QX_REGISTER_INTERFACE(WelcomeBackScreen, SimpleWelcomeBaseScreen);

namespace qx {

namespace {
constexpr const char* PASSWORD_SCREEN = "PasswordScreen";
constexpr const char* WELCOME_BACK_SCREEN_WELCOME_SCREEN = "WelcomeScreen";

void welcomeBackScreenSetKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (auto* translations = UIUtils::translationManager()) translations->setText(field, key);
}
}  // namespace

WelcomeBackScreen::WelcomeBackScreen() { build(); }

void WelcomeBackScreen::build() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    _screen->gotoAndStop("1player");
    setup(_screen, PAGE_NAME);
}

void WelcomeBackScreen::localize() { welcomeBackScreenSetKey(_screen->getDescendantAs<TextField>("notMeText"), "NOT_ME_LOGIN"); }

void WelcomeBackScreen::setupClickHandlers() {
    _addTrackedClickHandler("not you", _screen->getChildByName("notMeText"), [this] { _goToScreen(WELCOME_BACK_SCREEN_WELCOME_SCREEN); });
}

void WelcomeBackScreen::initialize() {
    SimpleWelcomeBaseScreen::initialize();
    // The subscription fires once. onOrientationChanged calls initialize again, which renews it
    // for the next turn.
    _orientation = OrientationChangeListener::orientationChanged().addOnce([this] { onOrientationChanged(); }, guard());
    const auto accounts = MobileAuthController::instance().getCachedPotentialAccounts();
    if (!accounts.empty()) {
        // The frame is chosen before the title and buttons are looked up, because the two frames
        // can hold different children. With three accounts the first two get buttons and the third
        // is left out.
        if (accounts.size() >= 2) {
            _screen->gotoAndStop("2players");
            welcomeBackScreenSetKey(_screen->getDescendantAs<TextField>("title"), "WELCOME_BACK_CHOOSE_ACCOUNT");
        } else {
            _screen->gotoAndStop("1player");
            welcomeBackScreenSetKey(_screen->getDescendantAs<TextField>("title"), "WELCOME_BACK_TAP_TO_ENTER");
        }
        setupButtonWithPotentialAccount(_screen->getDescendantAs<MovieClip>("account1Button"), accounts[0]);
        if (accounts.size() >= 2)
            setupButtonWithPotentialAccount(_screen->getDescendantAs<MovieClip>("account2Button"), accounts[1]);
    }
    auto* deepLinks = IDeepLinkingController::installed();
    auto* specialEvents = ISpecialEventScreenController::installed();
    // A deep link that waits to be opened takes precedence, so the offer is not put in its way.
    const bool linkWaiting = deepLinks && deepLinks->pendingLocalLinkPath().has_value();
    if (!linkWaiting && specialEvents && !specialEvents->isQx2OfferShown()) specialEvents->showQX2Offer();
}

void WelcomeBackScreen::setupButtonWithPotentialAccount(const std::shared_ptr<MovieClip>& button,
                                                        const VonoPotentialAccountPtr& account) {
    if (!button || !account) return;
    if (auto name = button->getDescendantAs<TextField>("nameText.textfield")) {
        name->setMultiline(true);
        name->setWordWrap(true);
        // The doubled height gives a long name room for a second line. Running this twice on one
        // clip would double it again; a rebuild starts from a new clip.
        name->setHeight(name->height() * 2);
        FontManager::setFormatedText(name, account->displayName());
    }
    // Taps on the name or picture then count as taps on the button itself.
    button->setMouseChildren(false);
    button->gotoAndPlay("pulsate");
    auto container = button->getDescendant("picture.picture");
    if (container) {
        // A Facebook picture takes precedence over a picture URL. With neither, the container
        // keeps what the clip shows.
        if (!account->facebookId().empty())
            UIUtils::loadProfilePictureInContainer(account->facebookId(), account->id(), container,
                                                   &CachedAssetType::PROFILE_MEDIUM);
        else if (!account->pictureURL().empty()) {
            auto loader = UIUtils::loadPicture(200);
            PictureManager::loadImage(
                account->pictureURL(),
                [loader](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& target) {
                    loader(picture, target);
                },
                container, false, true);
        }
    }
    ButtonHelper::setupTintHitState(button->getChildByName("picture"), button);
    _addTrackedClickHandler("potential", button, [this, account] { onAccountTapped(account); });
}

void WelcomeBackScreen::onAccountTapped(const VonoPotentialAccountPtr& account) {
    // Stops the pulsing of both buttons once a choice is made. With one account the second lookup
    // finds nothing and is skipped.
    for (const char* name : {"account1Button", "account2Button"})
        if (auto button = _screen->getDescendantAs<MovieClip>(name)) button->gotoAndStop(1);
    // Sent in addition to the "potential" action of the click handler, so one accepted tap gives
    // two actions.
    if (auto* tracker = TrackerController::instance()) tracker->pageAction(PAGE_NAME, "click", "potential account");
    // False means that no direct login was started for this account; its address is then handed to
    // the password screen.
    if (!MobileAuthController::instance().loginWithPotentialAccount(account))
        _goToScreen(PASSWORD_SCREEN, {Value(account->email()), Value(true)});
}

void WelcomeBackScreen::onOrientationChanged() {
    // The old background and view must go first, since build adds a new pair. The account buttons
    // are filled by initialize, which therefore comes last.
    removeChildren();
    build();
    initialize();
}

void WelcomeBackScreen::prepareForTransitionOut() {
    SimpleWelcomeBaseScreen::prepareForTransitionOut();
    // A turn of the device after this must not rebuild a screen that is leaving.
    _orientation = {};
}

}  // namespace qx
