/*
 * Shows the settings menu from a library clip and sends each tap to the controller or web page
 * behind it. The whole screen is built anew each time it reaches the stage and on each orientation
 * change, so build() first undoes the previous build. Two lifetimes keep this apart: _life holds
 * the stage listeners for as long as the object lives, while _buildLife holds what belongs to one
 * build. Buttons, the header's back button and the device's back key all end in onEntry(), which
 * chooses by entry name. onRemoved() releases what a build registered outside the display tree.
 */
#include "settings/screens/SettingsScreen.h"

#include <utility>

#include "app/Game.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/SessionController.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "settings/SettingsController.h"
#include "shop/vip/VipTimeUIManager.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS(SettingsScreen, "settings");
QX_REGISTER_INTERFACE(SettingsScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(SettingsScreen, IPageTracking);
QX_REGISTER_INTERFACE(SettingsScreen, IDestroyable);

namespace qx {

namespace {

constexpr std::uint32_t SETTINGS_SCREEN_SAFE_AREA_COLOR = 0x20A7FC;

// Entry clip, label key.
constexpr std::pair<const char*, const char*> ENTRIES[] = {
    {"editProfileBtn", "EDIT_YOUR_PROFILE"}, {"accountBtn", "ACCOUNT_INFO"},
    {"languageBtn", "LANGUAGES_SETTINGS"},   {"notifBtn", "NOTIFICATIONS_TITLE"},
    {"gameSettingBtn", "GAME_SETTINGS"},     {"privacyBtn", "PRIVACY_SETTINGS"},
    {"helpBtn", "HELP_SETTINGS"},            {"reportBtn", "REPORT_SETTINGS"},
    {"creditsBtn", "CREDITS"},               {"legalBtn", "LEGAL_TERMS_TITLE"}};

// Gives a borrowed pointer that the registry owns, or null when there is no registry or no
// capabilities. Callers test it at each use and do not keep it.
IDeviceCapabilities* capabilities() {
    const auto registry = NativeServiceRegistry::instance();
    return registry && registry->deviceCapabilities() ? registry->deviceCapabilities().get() : nullptr;
}

std::string currentLanguageName() {
    // Without a translation manager the locale counts as "en". A locale missing from LOCALE_NAMES
    // is shown as its bare code, so the result is a readable name only for listed locales.
    ITranslationManager* t = UIUtils::translationManager();
    const std::string locale = t ? t->getCurrentLocale() : "en";
    for (const auto& [code, name] : TranslationManager::LOCALE_NAMES)
        if (code == locale) return name;
    return locale;
}

void settingsScreenSetText(const std::shared_ptr<TextField>& field, const std::string& key, bool upperCase = false) {
    // A missing field is skipped, so callers can pass a lookup's result straight in even if the
    // clip lacks that child.
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, false, upperCase);
}

}  // namespace

SettingsScreen::SettingsScreen() {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // The target test keeps an event that began at another object from rebuilding the screen.
        if (e.target() == this) build();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

SettingsScreen::~SettingsScreen() {
    // The stage listeners end first, then onRemoved() covers a screen destroyed while still built.
    // If it was already removed, the second pass finds nothing left to release.
    _life.end();
    onRemoved();
}

// --- Building

void SettingsScreen::build() {
    // On an orientation change the previous build is still in place. Its listeners, VIP
    // registration, scrolling and back key must go before the members that refer to them are
    // overwritten below, or they would stay attached to the old clips.
    _buildLife.end();
    unregisterVipLine();
    removeScrolling();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    removeChildren();

    // A ratio of zero or less would make the screen vanish or flip, so it falls back to 1.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    _header = MoreHeader::create();
    _header->setName("header");
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _view = ClipLibrary::instance().create(VIEW_LINKAGE);
    // With an empty clip the screen still builds: the child lookups find nothing and the header
    // with its back button goes on working.
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->gotoAndStop(1);
    _view->setName("view");
    _content = std::make_shared<Sprite>();
    _content->setName("content");
    _content->addChild(_view);
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // The content starts at the header's lower edge: a header at y 40 that is 100 high puts it at
    // 140. setUpScrolling() hands this y on, so it has to be set before that call.
    _content->setY(_header->y() + _header->height());
    addChild(_content);
    // Added after the content so that the header lies above it when the content scrolls up.
    addChild(_header);

    fillContent();
    writeTexts();
    wireInput();
    _header->setCacheAsBitmap(true);
    setUpScrolling();

    if (auto account = _view->getDescendantAs<DisplayObjectContainer>("accountBtn")) {
        // The clip is remembered because the same one must be unregistered later, when _view may
        // already be another clip.
        _vipLine = account;
        VipTimeUIManager::registerVipMobileStatus(_vipLine);
    }
    if (auto indicator = _view->getDescendant("notifBtn.indicator")) {
        // Hidden until the push manager answers, and for good if there is no manager.
        indicator->setVisible(false);
        const auto registry = NativeServiceRegistry::instance();
        // The answer may come after a rebuild or after the screen has left the stage. The guard
        // belongs to this build, so a late answer does not touch an outdated indicator.
        if (registry && registry->pushNotificationManager())
            registry->pushNotificationManager()->checkShouldShowNotifSettingsBadge()->onSuccess(
                [indicator, guard = _buildLife.guard()](const Value& show) {
                    if (!guard.expired()) indicator->setVisible(show.toBool());
                });
    }
    // The bubble shows only to players who have not opened the help page and are not veterans;
    // either condition alone hides it.
    if (auto bubble = _view->getDescendant("helpBtn.helpBubble"))
        bubble->setVisible(!UserStatusService::hasUserViewdHelpAndTips() &&
                           !(UserCategory::getUserCategory() == UserCategory::VETERAN));

    // Added after the header and content, so the strip covers whatever scrolls up into the top
    // safe area.
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    SETTINGS_SCREEN_SAFE_AREA_COLOR));
    if (DeviceUtil::isTablet()) {
        // Centres the scaled content. With a stage 1000 wide, a view of 600 and a scale of 1.2, x
        // becomes (1000 - 720) / 2 = 140. The header is centred by the default width instead of
        // its own, then stretched to the stage.
        const double stageWidth = UIUtils::stageWidth();
        _content->setX((stageWidth - _view->width() * scale) / 2);
        _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * scale) / 2);
        _header->stretchToStage(stageWidth);
    }
    // Each build adds this listener again because the previous one ended with the old _buildLife,
    // so one orientation change leads to one rebuild.
    OrientationChangeListener::orientationChanged().add([this] { build(); }, _buildLife);
}

void SettingsScreen::fillContent() {
    // The running game's version is preferred; the configured constant is used when there is no
    // game or its version is empty.
    if (auto version = _view->getDescendantAs<TextField>("versionNumber")) {
        const Game* game = Game::current();
        version->setText(game && !game->appVersion().empty() ? game->appVersion() : std::string(GameConfig::APP_VERSION));
    }
    if (auto language = _view->getDescendantAs<TextField>("languageBtn.language")) {
        language->setText(currentLanguageName());
        // Sized after the text is set, since language names differ in length.
        UIUtils::autosize(language);
    }
    if (auto warning = _view->getDescendant("accountBtn.indicator"))
        warning->setVisible(!SettingsController::instance().hasUserValidEmail());
    if (auto follow = _view->getDescendantAs<DisplayObjectContainer>("followSection")) {
        // Moves the first button to the second one's spot and hides the second. If either is
        // missing, both stay as they are.
        auto place = [&follow](const char* moved, const char* into) {
            auto a = follow->getDescendant(std::string("appList.") + moved);
            auto b = follow->getDescendant(std::string("appList.") + into);
            if (!a || !b) return;
            a->setX(b->x());
            a->setY(b->y());
            b->setVisible(false);
        };
        // Facebook takes the Instagram place and Twitter the Snapchat place, which leaves two
        // visible buttons; wireInput() attaches clicks to just these two.
        place("fbButton", "instagramButton");
        place("twitterButton", "snapchatButton");
        if (auto fresh = follow->getDescendant("newText")) fresh->setVisible(false);
    }
}

void SettingsScreen::writeTexts() {
    settingsScreenSetText(_header->headerText(), "SETTINGS", true);
    // Each label sits in a child named textfield, so "helpBtn" leads to "helpBtn.textfield".
    for (const auto& [entry, key] : ENTRIES) settingsScreenSetText(_view->getDescendantAs<TextField>(std::string(entry) + ".textfield"), key);
    settingsScreenSetText(_view->getDescendantAs<TextField>("versionText"), "VERSION_LABEL");
    settingsScreenSetText(_view->getDescendantAs<TextField>("followSection.moreGames"), "FOLLOW_US");
    settingsScreenSetText(_view->getDescendantAs<TextField>("followSection.newText"), "NEW_EXCLAMATION");
    settingsScreenSetText(_view->getDescendantAs<TextField>("logOut.textfield"), "LOGOUT_BTN");
}

void SettingsScreen::wireInput() {
    // The clip names in ENTRIES double as the names onEntry() compares, so renaming one means
    // changing both places. Clips that are missing are passed over.
    for (const auto& [entry, key] : ENTRIES) {
        auto button = _view->getDescendant(entry);
        if (!button) continue;
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this, name = std::string(entry)] { onEntry(name); }, _buildLife);
    }
    if (auto logOut = _view->getDescendant("logOut")) {
        ButtonHelper::setupButton(logOut);
        logOut->addEventListener(MouseEvent::CLICK, [this] { onEntry("logOut"); }, _buildLife);
    }
    // The follow links get a click listener but no button setup, unlike the entries above.
    for (const char* follow : {"fbButton", "twitterButton"})
        if (auto button = _view->getDescendant(std::string("followSection.appList.") + follow))
            button->addEventListener(MouseEvent::CLICK, [this, name = std::string(follow)] { onEntry(name); }, _buildLife);
    if (auto back = _header->backButton()) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { onEntry("back"); }, _buildLife);
    }
    // The callback object is kept because unregistering needs the same one. build() and
    // onRemoved() both hand it back.
    _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onEntry("back"); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
}

void SettingsScreen::setUpScrolling() {
    removeScrolling();
    _scroll = std::make_shared<ScrollController>();
    // shared_from_this() needs the screen to be held by a shared_ptr already, so build(), which
    // leads here, must not be called from the constructor.
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _content->y());
}

void SettingsScreen::removeScrolling() {
    // Several paths call this, some in a row, such as the transition out followed by the removal;
    // after the first call there is no controller and the rest do nothing.
    if (!_scroll) return;
    _scroll->removeScrollControll();
    _scroll.reset();
}

// --- Entries

void SettingsScreen::onEntry(const std::string& entry) {
    // All entries but the two follow links play the click sound, the back key included.
    if (entry != "fbButton" && entry != "twitterButton") UIUtils::playClick();
    SettingsController& settings = SettingsController::instance();
    // A name that matches no branch does nothing beyond the click.
    if (entry == "back") {
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    } else if (entry == "editProfileBtn") {
        if (IProfileController* profiles = IProfileController::installed()) profiles->editUserProfile();
    } else if (entry == "accountBtn") {
        settings.showAccountSettingsScreen();
    } else if (entry == "languageBtn") {
        settings.showSelectLocaleScreen();
    } else if (entry == "notifBtn") {
        settings.showNotificationsSettings();
    } else if (entry == "gameSettingBtn") {
        settings.showGameSettings();
    } else if (entry == "privacyBtn") {
        settings.showPrivacySettings();
    } else if (entry == "helpBtn") {
        openWebPage(Game::HELP_URL);
        // Marks the help as seen, which hides the bubble from the next build on; the bubble now on
        // screen is not touched.
        UserStatusService::setUserViewdHelpAndTips();
    } else if (entry == "reportBtn") {
        openWebPage(Game::REPORT_ISSUES_URL);
    } else if (entry == "creditsBtn") {
        openWebPage(Game::CREDITS_URL);
    } else if (entry == "legalBtn") {
        settings.showLegalTermsScreen();
    } else if (entry == "fbButton") {
        if (IDeviceCapabilities* device = capabilities()) device->redirectToPageId(std::string(GameConstants::FB_PAGE_ID));
    } else if (entry == "twitterButton") {
        // The one handle serves both the app address and the web address, so they always point to
        // the same account.
        const std::string handle(GameConstants::TWITTER_ACCOUNT);
        if (IDeviceCapabilities* device = capabilities())
            device->openExternalApplication({"twitter://user?screen_name=" + handle}, "https://twitter.com/" + handle);
    } else if (entry == "logOut") {
        // Only asks for confirmation; the session controller handles what follows.
        SessionController::instance().askConfirmationForLogout();
    }
}

void SettingsScreen::openWebPage(const std::string& address) {
    // The tracker gets the bare address, without the generated data that is added for the device
    // below. As that is appended with "?data=", the address passed in must not carry a query of
    // its own.
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageView(address, PAGE_NAME);
    if (IDeviceCapabilities* device = capabilities())
        device->openURL(address + "?data=" + SettingsController::generateHashForZendesk());
}

// --- Leaving

void SettingsScreen::prepareForTransitionOut() { removeScrolling(); }

void SettingsScreen::unregisterVipLine() {
    if (_vipLine) VipTimeUIManager::unRegisterVipMobileStatus(_vipLine);
    // Cleared so that a second call does not unregister the same clip again.
    _vipLine.reset();
}

void SettingsScreen::onRemoved() {
    // Ending the build's lifetime drops its click and orientation listeners and turns away a badge
    // answer still on its way.
    _buildLife.end();
    unregisterVipLine();
    removeScrolling();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    // An empty callback marks the key as released, so neither the destructor nor the next build()
    // unregisters it twice.
    _backKey = {};
}

}  // namespace qx
