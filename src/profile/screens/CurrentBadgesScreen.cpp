/*
 * Shows a profile's badges, with the work split between arriving on stage and receiving the
 * details. setProfileDetails comes first, as the id decides the title, whether badges can be
 * tapped and what the loader fetches. The first arrival builds the container, badge list and
 * header and starts the loader; render then puts the container on display and fills it. Scrolling
 * needs both the stage and a placed container, so onAdded and render each try to set it up. The
 * header is rebuilt whenever its title or the orientation changes.
 */
#include "profile/screens/CurrentBadgesScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadgeViewExtended.h"
#include "party/logic/PartyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "profile/BadgeListView.h"
#include "server/ProfileProxy.h"
#include "server/SessionProxy.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CurrentBadgesScreen, "profile", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::CurrentBadgesScreen>());
});
QX_REGISTER_INTERFACE(CurrentBadgesScreen, IProfileListScreen);

namespace qx {

CurrentBadgesScreen::CurrentBadgesScreen() {
    // The target test leaves out events that belong to a child and not to the screen itself.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _lifetime);
}

// Covers a screen that is destroyed without having been removed from the stage first: the back
// callback and the scrolling would otherwise stay in place.
CurrentBadgesScreen::~CurrentBadgesScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

void CurrentBadgesScreen::setProfileDetails(const Value& profileId) {
    _profileId = profileId.isObject() ? profileId.get("profileId").toText() : profileId.toText();
    // The details stay null if the id is empty or nothing is cached; render supplies them later.
    _details = _profileId.empty() ? nullptr : ProfileProxy::instance().getProfileDetails(_profileId);
}

// Without a session or a user id every profile counts as another player's.
bool CurrentBadgesScreen::isMe() const {
    const std::optional<std::string> me = SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
    return me && *me == _profileId;
}

void CurrentBadgesScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _lifetime);
}

void CurrentBadgesScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void CurrentBadgesScreen::onAdded() {
    // The view is built once. A later arrival only lays the badges out again, and only if the
    // details are known.
    if (!_built) build();
    else if (_details) layoutBadges();
    setupScrolling();
    // Any callback left from before is unregistered, so that one press of the back key goes back
    // one screen.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

// Safe to repeat, because both members are reset. The back key must not reach a screen that is off
// stage.
void CurrentBadgesScreen::onRemoved() {
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void CurrentBadgesScreen::build() {
    _built = true;
    _container = ClipLibrary::instance().create(CONTAINER_LINKAGE);
    // An empty clip stands in if the library has none, so the code below can rely on a container.
    if (!_container) _container = std::make_shared<MovieClip>();
    _container->stop();
    _badgeList = std::make_shared<BadgeListView>(_container, isMe());
    // Taps are connected for the player's own profile alone; other players' badges can only be
    // looked at.
    if (isMe())
        _badgeClicked = _badgeList->badgeClicked().add(
            [this](const std::shared_ptr<PartyBadgeViewExtended>& cell) { openBadge(cell); }, _lifetime);
    buildHeader();
    _container->setScaleX(UIUtils::widthScaleRatio);
    _container->setScaleY(UIUtils::widthScaleRatio);
    // The loader starts after the container, list and header exist, because render uses all three.
    // shared_from_this needs the screen to be owned by a shared_ptr, which is why this can't be
    // done in the constructor.
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        _profileId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, weak = std::weak_ptr<Object>(shared_from_this())](const ProfileDetailsPtr& details) {
            if (!weak.expired()) render(details);
        });
    _loader->load();
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
}

// The old header's listeners and display object go first, so repeated calls leave one header.
// Until another player's details are known, the title without a name is used.
void CurrentBadgesScreen::buildHeader() {
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::createForScreen([this] { back(); }, _headerLife);
    if (ITranslationManager* t = UIUtils::translationManager()) {
        if (isMe() || !_details)
            t->setText(_header->headerText(), "CURRENT_BADGES", {}, true, true, true);
        else
            t->setText(_header->headerText(), "PLAYER_BADGES", Value::object({{"player", _details->getName()}}), true, true,
                       true);
    }
    addChild(_header);
}

// Null details are ignored and the screen stays as it is.
void CurrentBadgesScreen::render(const ProfileDetailsPtr& details) {
    if (!details) return;
    _details = details;
    // The title is chosen when the header is built: another player's name shows once known.
    if (!isMe()) buildHeader();
    // The list starts at the header's lower edge: a header at y 40 with a height of 96 puts it at
    // 136.
    _container->setY(_header->y() + _header->height());
    // Index 0 puts the badges beneath the header, so they pass under it when scrolled.
    addChildAt(_container, 0);
    for (const char* part : {"title", "textfield"})
        if (auto own = _container->getChildByName(part)) own->setVisible(false);
    layoutBadges();
    // On the first arrival setupScrolling may have returned early because the container had no
    // parent yet, so it is tried again now.
    if (stage()) setupScrolling();
    if (DeviceUtil::isTablet()) onOrientationChanged();
}

void CurrentBadgesScreen::layoutBadges() {
    if (_badgeList && _details) _badgeList->setBadges(_details->getPartyBadgesList());
}

void CurrentBadgesScreen::setupScrolling() {
    if (!_container || !_container->parent()) return;
    // The old controller is released before a new one takes over the same container; otherwise
    // both would move it.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _container,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _header->y() + _header->height(), true, 0, SCROLL_PADDING);
}

void CurrentBadgesScreen::openBadge(const std::shared_ptr<PartyBadgeViewExtended>& cell) {
    // A cell without a badge has nothing to craft, so the tap is dropped without a click sound.
    if (!cell || !cell->badge()) return;
    UIUtils::playClick();
    PartyManager::showPartyBadgeCraftingScreen(cell->badge());
}

// The header comes first because the scroll area is measured from its lower edge. Without details
// only the header is renewed.
void CurrentBadgesScreen::onOrientationChanged() {
    buildHeader();
    if (!_details) return;
    layoutBadges();
    if (stage()) setupScrolling();
}

void CurrentBadgesScreen::back() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

// The stage resources go first, then the loader, so that no details are rendered into a destroyed
// list. With the listeners cleared last, a later removal from the stage no longer calls onRemoved.
void CurrentBadgesScreen::destroy() {
    onRemoved();
    _loader.reset();
    _badgeClicked.disconnect();
    if (_badgeList) _badgeList->destroy();
    _headerLife.end();
    clearEventListeners();
}

}  // namespace qx
