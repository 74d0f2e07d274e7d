// The profile screen's views: building them, the VIP status, the layout, the scroll set-up and
// the scroll effects.
#include <algorithm>

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileBackground.h"
#include "profile/screens/ProfileBlockReportOptions.h"
#include "profile/screens/ProfileDescription.h"
#include "profile/screens/ProfileScreen.h"
#include "pvp/PvPStatus.h"
#include "server/IChatController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileSummary.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// Same fallback as in the interaction code: the installed manager first, then UIUtils::translate.
std::string profileScreenLayoutTranslated(const std::string& key) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key);
    return UIUtils::translate(key);
}

}  // namespace

// A null target is ignored, so optional children can be passed straight from a lookup. The event
// object is dropped, as the handlers here need no details of the tap.
void ProfileScreen::onTap(const DisplayObjectPtr& target, std::function<void()> handler) {
    if (!target) return;
    addEventListenerSafe(target, MouseEvent::CLICK, [handler = std::move(handler)](Event&) { handler(); });
}

// Before draw has made the header this falls back to the top offset, so callers get a usable top
// edge at any time.
double ProfileScreen::headerBottom() const {
    return _header ? _header->y() + _header->height() : MobileDeviceUtil::getPossibleTopOffset();
}

// Builds the header, background and three panels, wires the taps and only then adds everything to
// the screen. The scroll controller is not made here; setupScrollController does that and needs
// _content from this method. The flags for own profile, previous opponent and PvP status must be
// set beforehand, because they choose the buttons and frames.
void ProfileScreen::draw() {
    const double ratio = UIUtils::widthScaleRatio;
    const double topOffset = MobileDeviceUtil::getPossibleTopOffset();
    ClipLibrary& clips = ClipLibrary::instance();

    // Header.
    _header = clips.create(HEADER_LINKAGE);
    _header->setScaleX(ratio);
    _header->setScaleY(ratio);
    _header->setY(topOffset);
    if (auto title = std::dynamic_pointer_cast<TextField>(_header->getChildByName("headerText")))
        title->setText(_profileDetails ? _profileDetails->getName() : profileScreenLayoutTranslated("PROFILE_TITLE"));
    auto more = _header->getChildByName("moreButton");
    auto settings = _header->getChildByName("settingsButton");
    if (more) more->setVisible(!_isOwnProfile);
    if (settings) settings->setVisible(_isOwnProfile);
    for (const char* name : {"indicator", "helpBubble"})
        if (auto mark = _header->getChildByName(name)) mark->setVisible(false);
    if (auto back = _header->getChildByName("backButton")) {
        ButtonHelper::setupButton(back);
        onTap(back, [this] { onBack(); });
    }
    if (more && !_isOwnProfile) {
        ButtonHelper::setupButton(more);
        onTap(more, [this] { onMoreOptions(); });
    }
    if (settings && _isOwnProfile) {
        ButtonHelper::setupButton(settings);
        onTap(settings, [this] { onSettings(); });
    }
    _header->setCacheAsBitmap(true);

    // Background.
    _background = std::make_shared<ProfileBackground>();
    _background->convertToRegularBackground();
    _background->setScaleX(ratio);
    _background->setScaleY(ratio);
    // The top offset is in stage pixels while the background is scaled by ratio, hence the
    // division: an offset of 40 at ratio 2 adds 20 units.
    _background->setHeight(BACKGROUND_HEIGHT + topOffset / ratio);
    // Starts invisible; applyScrollEffects fades it in as the page is pulled down.
    _background->setAlpha(0);
    addEventListenerSafe(_background, ProfileBackground::SHOP_CLICK, [this](Event&) { openVipShop(); });

    // Content: the three panels, 30 px apart.
    _content = std::make_shared<Sprite>();
    _content->setScaleX(ratio);
    _content->setScaleY(ratio);
    _panels = std::make_shared<Sprite>();
    _panels->setX(PANEL_X);
    _content->addChild(_panels);

    _information = clips.create(INFORMATION_LINKAGE);
    // Goes in at index 0, behind the panel's other children.
    _information->addChildAt(UIUtils::createPaddingShape(0), 0);
    _panels->addChild(_information);
    auto descriptionField = std::dynamic_pointer_cast<TextField>(_information->getChildByName("description"));
    auto gradient = _information->getChildByName("descriptionGradient");
    if (descriptionField) {
        // The callback lets the description restack the panels. It is handed over before the other
        // two panels exist, which is one reason updateLayout checks all three for null.
        _description = std::make_shared<ProfileDescription>(descriptionField, gradient, [this] { updateLayout(); });
        _information->addChild(_description);
    }

    _interaction = clips.create(INTERACTION_LINKAGE);
    // The first match wins: own profile, then previous opponent, then the state of a running or
    // deleted game. With none of these the challenge frame stays.
    const char* frame = CHALLENGE_FRAME;
    if (_isOwnProfile)
        frame = OWN_PROFILE_FRAME;
    else if (_isPreviousOpponent)
        frame = PREVIOUS_OPPONENT_FRAME;
    else if (_pvpStatus)
        frame = _pvpStatus->getIsUserTurn() ? PVP_PLAY_FRAME
                : _pvpStatus->hasBeenDeleted() ? PREVIOUS_OPPONENT_FRAME
                                               : PVP_NO_PLAY_FRAME;
    // The frame is chosen before the children are looked up for taps and before the panel's height
    // is used to place the game data.
    _interaction->gotoAndStop(frame);
    _interaction->setY(_information->height() + PANEL_GAP);
    _panels->addChild(_interaction);

    _gameData = clips.create(GAME_DATA_LINKAGE);
    _gameData->gotoAndStop(_isOwnProfile ? "me" : "friend");
    _gameData->setY(_interaction->y() + _interaction->height() + PANEL_GAP);
    _panels->addChild(_gameData);

    // Taps, once: what they do depends on the state at the time of the tap.
    if (auto pictureGroup = _information->getChildByName("pictureInfo")) onTap(pictureGroup, [this] { onPictureTap(); });
    if (auto mastered = _information->getChildByName("masteredPlaylist")) onTap(mastered, [this] { onMasteredPlaylists(); });
    if (auto share = _interaction->getChildByName("shareUsername")) {
        ButtonHelper::setupButton(share);
        onTap(share, [] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            auto registry = NativeServiceRegistry::instance();
            if (registry && registry->shareManager()) registry->shareManager()->shareUsername();
        });
    }
    if (auto button = _interaction->getChildByName("challengePlayButton"))
        onTap(button, [this] { _buttonChallenges ? onChallenge() : startTurn(); });
    const auto click = [] {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    };
    if (auto chat = _interaction->getChildByName("chatButton")) {
        ButtonHelper::setupButton(chat);
        onTap(chat, [this, click] {
            click();
            if (IChatController* chats = IChatController::installed()) chats->showChat(profileId());
        });
    }
    if (auto stats = _interaction->getChildByName("statsButton")) {
        ButtonHelper::setupButton(stats);
        onTap(stats, [this, click] {
            click();
            if (IChatController* chats = IChatController::installed()) chats->showStats(profileId());
        });
    }
    // Wires one game data tile and skips it if the current frame has no such child. The controller
    // is looked up at the time of the tap, so a tap without one just plays the click.
    const auto tile = [this, click](const char* name, std::function<void(ProfileController&)> open) {
        auto child = _gameData->getChildByName(name);
        if (!child) return;
        ButtonHelper::setupButton(child);
        onTap(child, [click, open = std::move(open)] {
            click();
            if (ProfileController* profiles = ProfileController::instance()) open(*profiles);
        });
    };
    tile("compatibility", [this](ProfileController& p) { p.showMusicCompatibility(profileId()); });
    tile("opponents", [this](ProfileController& p) { p.showCurrentOpponents(profileId()); });
    tile("songLikes", [this](ProfileController& p) { p.showLikes(profileId()); });
    tile("owned", [this](ProfileController& p) { p.showPlaylists(profileId()); });
    // Both variants of the badges area lead to the same handler, whichever of them the frame
    // contains.
    for (const char* name : {"badges", "nobadges"})
        if (auto child = _gameData->getChildByName(name)) {
            ButtonHelper::setupButton(child);
            onTap(child, [this] { onBadges(); });
        }
    if (auto achievements = _gameData->getChildByName("achievements")) {
        ButtonHelper::setupButton(achievements);
        onTap(achievements, [this] { onAchievements(); });
    }

    // Stacking: background, content, header.
    addChild(_background);
    addChild(_content);
    addChild(_header);
    _content->setY(headerBottom());

    _moreOptions = std::make_shared<ProfileBlockReportOptions>(*this);
    // Comes last because it shifts the finished header and content, neither of which it checks for
    // null.
    if (DeviceUtil::isTablet()) layoutForTablet();
}

void ProfileScreen::layoutForTablet() {
    const double ratio = UIUtils::widthScaleRatio;
    // The margin left on each side of the scaled design width. A stage of 1000 with a scaled width
    // of 800 gives 100.
    const double offset = (UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * ratio) / 2;
    _content->setX(offset);
    _header->setX(offset);
    // The regular band spans the display; the VIP art centres itself.
    if (_background && !_background->isVip()) _background->setScaleX(UIUtils::stageWidth() / UIUtils::DEFAULT_WIDTH);
    // The header is moved right by offset, so its edge buttons are pushed back out to the stage
    // edges. Dividing by ratio turns stage pixels into header units: 100 at ratio 1.25 is 80. The
    // shift is relative to the current x, so a second run on the same header would move the
    // buttons again.
    if (auto back = _header->getChildByName("backButton")) back->setX(back->x() - offset / ratio);
    for (const char* name : {"settingsButton", "moreButton", "indicator", "helpBubble"})
        if (auto child = _header->getChildByName(name)) child->setX(child->x() + offset / ratio);
    if (_header->numChildren() > 0) {
        // Relies on the band being the header's first child. With the numbers above it becomes 800
        // units wide at x -80, which covers the full 1000 pixels from the left edge.
        auto band = _header->getChildAt(0);
        band->setWidth(UIUtils::stageWidth() / ratio);
        band->setX(-offset / ratio);
    }
}

// --- VIP status

void ProfileScreen::setupVipStatus() {
    // The own profile uses the live game state; for others a missing summary counts as not VIP.
    _isVipProfile = _isOwnProfile ? Game::isVip() : (_profileSummary && _profileSummary->vipActive());
    auto picture = _information ? std::dynamic_pointer_cast<MovieClip>(_information->getDescendant("pictureInfo.picture"))
                                : nullptr;
    if (!_isVipProfile) {
        // A bot's picture keeps the frame it has.
        if (picture && !_isBot) picture->gotoAndStop("normal");
        return;
    }
    if (picture) {
        picture->gotoAndStop("vipBorder");
        if (auto shine = std::dynamic_pointer_cast<MovieClip>(picture->getChildByName("shine"))) shine->gotoAndPlay(2);
    }
    if (_background) {
        // Tells apart the user's own VIP profile, two VIP players, and a VIP profile seen by a
        // user who is not VIP.
        std::string state = ProfileBackground::ONLY_PROFILE_VIP_STATE;
        if (_isOwnProfile)
            state = ProfileBackground::CURRENT_USER_VIP_STATE;
        else if (Game::isVip())
            state = ProfileBackground::BOTH_VIP_STATE;
        // Converted once; later calls leave the VIP background, and so its first state, in place.
        if (!_background->isVip()) _background->convertToVipBackground(state);
    }
    // Applies the effects once for a VIP profile even if no scroll event has come yet. Without a
    // scroll controller the position counts as 0.
    if (!_scrollEffectsApplied) {
        _scrollEffectsApplied = true;
        onScrollChange();
    }
}

// --- Layout and scrolling

void ProfileScreen::updateLayout() {
    // Can be called from the description before all panels exist, and then does nothing.
    if (!_information || !_interaction || !_gameData) return;
    _interaction->setY(_information->height() + PANEL_GAP);
    const double interactionBottom = _interaction->y() + _interaction->height();
    // The tooltip, when present, sits between interaction and game data, and the game data moves
    // down by its height plus one more gap.
    if (_tooltip) {
        _tooltip->setY(interactionBottom + PANEL_GAP);
        _gameData->setY(_tooltip->y() + _tooltip->height() + PANEL_GAP);
    } else {
        _gameData->setY(interactionBottom + PANEL_GAP);
    }
    // The panels have moved, so the controller must not go on using the content size it measured
    // earlier.
    if (_scroll) _scroll->invalidateContentCache();
}

void ProfileScreen::setupScrollController() {
    if (!_content) return;
    // Ends the previous listener's lifetime before the same member is used for the new one, and
    // the old controller is detached before a new one takes over the content. This makes the
    // method repeatable.
    _scrollLife.end();
    if (_scroll) _scroll->removeScrollControll();
    // Puts the content back right below the header, since an earlier scroll may have moved it.
    _content->setY(headerBottom());
    _scroll = std::make_shared<ScrollController>();
    // The page's window ends where the safe area does (above a phone's home indicator), so that
    // its last rows scroll up into view.
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 headerBottom(), true, MobileDeviceUtil::getPossibleBottomOffset(),
                                                 SCROLL_PADDING);
    _scroll->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this] { onScrollChange(); }, _scrollLife);
    if (_background && _background->isVip()) {
        // Extends the scroll area upwards by VIP_PULL and downwards by the padding. Adding
        // VIP_PULL back in the scroll call leaves the view at the content's former top, not in the
        // added space. Missing bounds are treated as an empty rectangle.
        Rectangle rect = _scroll->contentBounds().value_or(Rectangle{});
        rect.y -= VIP_PULL;
        rect.height += VIP_PULL + SCROLL_PADDING;
        _scroll->setContentRect(rect, false);
        _scroll->scrollToXY(0, rect.y + VIP_PULL, false);
    }
    // Brings picture and background in line with the new controller's position without waiting for
    // a scroll event.
    onScrollChange();
}

void ProfileScreen::onScrollChange() { applyScrollEffects(_scroll ? _scroll->scrollPosition().y : 0); }

void ProfileScreen::applyScrollEffects(double y) {
    const double ratio = UIUtils::widthScaleRatio;
    if (_information)
        if (auto group = _information->getChildByName("pictureInfo")) {
            // Full size up to 5, then shrinking evenly to nothing at 60: y 32.5 gives 27.5 / 55 =
            // 0.5. Both ends meet the fixed values, so the picture doesn't jump.
            const double scale = y <= 5 ? 1 : (y <= 60 ? (60 - y) / 55 : 0);
            group->setScaleX(scale);
            group->setScaleY(scale);
        }
    if (!_background) return;
    const double h = headerBottom();
    // The background shrinks as the page scrolls up and never gets shorter than the header's
    // bottom edge. At ratio 1 with h 100, y 0 gives 180, y 80 gives 100, and a pull to -100 gives
    // 280. The last division converts stage pixels to the scaled background's units.
    _background->setHeight(std::max(h, h - y * ratio + 80 * ratio) / ratio);
    // Invisible above -10 and opaque below -400, with an even fade between: y -205 gives 1 - 195 /
    // 390 = 0.5.
    const double alpha = y > -10 ? 0 : (y < -400 ? 1 : 1 - (y + 400) / 390);
    _background->setAlpha(alpha);
}

}  // namespace qx
