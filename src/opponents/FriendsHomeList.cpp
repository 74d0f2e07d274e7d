/*
 * Builds the home screen's Facebook area and rebuilds it as login state, orientation and
 * suggestions change. takeSuggestion() stores friends from the pool and dispatches needUpdate();
 * the stored list then waits for the next createFacebookArea(), which turns it into elements, uses
 * it up and attaches the sideways scroller. The strip's scroller and the page's are partners of
 * each other, and clear() unlinks them when given the same page scroller. destroy() lets go of the
 * strip's scroller, so an existing link has to be cleared before it.
 */
#include "opponents/FriendsHomeList.h"

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IQXFacebook.h"
#include "core/native/NativeServiceRegistry.h"
#include "opponents/PlayingFacebookFriendElement.h"
#include "opponents/SuggestedOpponentService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

namespace {

// Writes the key's text, fitted to the field; upper-cased when asked.
void friendsHomeListSetText(const MovieClipPtr& clip, const char* name, const std::string& key, bool upperCase = false) {
    auto field = clip->getDescendantAs<TextField>(name);
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field)
        translations->setText(field, key, {}, true, false, upperCase);
}

void moveX(const MovieClipPtr& clip, const char* name, double dx) {
    if (auto child = clip->getDescendant(name)) child->setX(child->x() + dx);
}

void widen(const MovieClipPtr& clip, const char* name, double dx, double grow) {
    if (auto child = clip->getChildByName(name)) {
        child->setX(child->x() + dx);
        child->setWidth(child->width() + grow);
    }
}

// The stage width in design units: a stage of 1200 at a ratio of 1.5 gives 800. A ratio of zero or
// below falls back to the default width instead of dividing by it.
double designStageWidth() {
    return UIUtils::widthScaleRatio > 0 ? UIUtils::stageWidth() / UIUtils::widthScaleRatio : UIUtils::DEFAULT_WIDTH;
}

bool facebookLoggedIn() {
    auto registry = NativeServiceRegistry::instance();
    return registry && registry->facebook() && registry->facebook()->isLogIn();
}

// The area's centre: the design canvas's middle on a phone, the stage's on a tablet, moved
// right on a landscape tablet.
double areaX() {
    if (!DeviceUtil::isTablet()) return UIUtils::DEFAULT_WIDTH / 2;
    double x = designStageWidth() / 2;
    if (DeviceUtil::isLandscape()) x += FriendsHomeList::LANDSCAPE_SHIFT;
    return x;
}

bool landscapeTablet() { return DeviceUtil::isTablet() && DeviceUtil::isLandscape(); }

}  // namespace

FriendsHomeList::FriendsHomeList() {
    if (SuggestedOpponentService* pool = SuggestedOpponentService::instance())
        _poolCompleted = pool->completed().add([this] { takeSuggestion(); }, _lifetime);
}

FriendsHomeList::~FriendsHomeList() {
    if (_stripScroller) _stripScroller->removeScrollControll();
}

void FriendsHomeList::init() { takeSuggestion(); }

// Replaces a suggestion that was not shown yet. It is stored before the dispatch, because a
// listener may lay out at once and read it. Without a pool the list is present but empty, which
// renderFacebookFriends() does not draw.
void FriendsHomeList::takeSuggestion() {
    SuggestedOpponentService* pool = SuggestedOpponentService::instance();
    _newSuggestion = pool ? pool->getRotatedFriends(SUGGESTION_SIZE) : std::vector<FacebookFriendPtr>{};
    _needUpdate.dispatch();
}

// Each call leaves one of the two clips attached and detaches the other. Phones keep both clips
// between calls; tablets build the shown one again, because the offsets of its parts depend on the
// orientation. The strip has to be in the parent before the scroller is set up, since the viewport
// is measured in the space of the parent's own parent, and the friends have to be rendered before
// the buttons' visibility is chosen from _elements.
DisplayObjectPtr FriendsHomeList::createFacebookArea(bool hasPlayablePvps, DisplayObjectContainer& parent,
                                                     ScrollController& scrollController,
                                                     const RenderFunction& renderFunction) {
    const bool tablet = DeviceUtil::isTablet();
    if (facebookLoggedIn()) {
        // 1.
        if (_connectButton) UIUtils::removeFromParent(_connectButton);
        // 2. A tablet builds the strip for the current orientation, with the last friends.
        if (tablet && _strip) dropStrip();
        // 3.
        if (!_strip) _strip = buildStrip();
        // 4.
        if (auto inviteButton = _strip->getChildByName("inviteButton")) ButtonHelper::setupButton(inviteButton);
        _strip->setVisible(true);
        if (_strip->parent() != &parent) UIUtils::removeFromParent(_strip);
        parent.addChildAt(_strip, 0);
        // 5.
        renderFacebookFriends(renderFunction);
        // 6.
        if (auto divider = _strip->getChildByName("topDivider")) divider->setVisible(hasPlayablePvps);
        // 7.
        const bool hasElements = !_elements.empty();
        if (auto inviteButton = _strip->getChildByName("inviteButton")) inviteButton->setVisible(!hasElements);
        if (auto noFriends = _strip->getChildByName("noFbFriends")) noFriends->setVisible(!hasElements);
        auto seeAll = _strip->getChildByName("seeAllButton");
        // Invite slots count as elements too: one suggested friend on a phone makes 1 + 3 = 4, so
        // the see-all button shows and the invite button hides. The row is empty until a
        // suggestion with friends has been drawn into this strip.
        if (seeAll) seeAll->setVisible(hasElements);
        if (hasElements) {
            if (auto seeAllClip = std::dynamic_pointer_cast<MovieClip>(seeAll)) {
                friendsHomeListSetText(seeAllClip, "txt", "SEE_ALL_LABEL");
                ButtonHelper::setupTextActingLikeButton(seeAllClip, seeAllClip->getDescendantAs<TextField>("txt"), true);
            }
            createFacebookScroll(parent.parent(), scrollController);
        }
        // 8.
        return _strip;
    }
    // 1.
    if (_strip) UIUtils::removeFromParent(_strip);
    // 2.
    if (tablet && _connectButton) {
        UIUtils::removeFromParent(_connectButton);
        _connectButton.reset();
    }
    // 3.
    if (!_connectButton) _connectButton = buildConnectButton();
    // Kept between builds of the list: its texts follow a change of language.
    writeConnectButtonTexts(_connectButton);
    // 4.
    if (auto divider = _connectButton->getChildByName("topDivider")) divider->setVisible(hasPlayablePvps);
    // 5.
    if (!_connectButton->parent()) parent.addChildAt(_connectButton, 0);
    // 6.
    return _connectButton;
}

MovieClipPtr FriendsHomeList::buildConnectButton() {
    MovieClipPtr button = ClipLibrary::instance().create(CONNECT_LINKAGE_NAME);
    writeConnectButtonTexts(button);
    if (landscapeTablet()) {
        widen(button, "topDivider", -2 * LANDSCAPE_SHIFT, 2 * LANDSCAPE_SHIFT);
        widen(button, "bottomDivider", 0, 2 * LANDSCAPE_SHIFT);
        // areaX() has moved the whole button 150 to the right here, so moving the icon and texts
        // 150 to the left puts them back around the stage's middle.
        for (const char* name : {"fbIcon", "facebookConnect", "facebookConnectSubtitle"})
            moveX(button, name, -LANDSCAPE_SHIFT);
    }
    button->setX(areaX());
    button->setMouseChildren(false);
    UIUtils::stopChildrenAtFirstFrame(*button);
    button->stop();
    button->setCacheAsBitmap(true);
    ButtonHelper::setupAlphaButton(button, nullptr, ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE);
    return button;
}

void FriendsHomeList::writeConnectButtonTexts(const MovieClipPtr& button) {
    friendsHomeListSetText(button, "facebookConnect", "CONNECT_WITH_FB");
    Game* game = Game::current();
    const bool hasFacebookId = game && !game->getUserFacebookId().empty();
    friendsHomeListSetText(button, "facebookConnectSubtitle", hasFacebookId ? "TO_PLAY_WITH_FRIENDS" : "GET_COINS_AND_TICKETS");
}

MovieClipPtr FriendsHomeList::buildStrip() {
    MovieClipPtr strip = ClipLibrary::instance().create(STRIP_LINKAGE_NAME);
    strip->setX(areaX());
    if (landscapeTablet()) {
        widen(strip, "topDivider", -2 * LANDSCAPE_SHIFT, 2 * LANDSCAPE_SHIFT);
        widen(strip, "bottomDivider", 0, 2 * LANDSCAPE_SHIFT);
        // The strip itself sits 150 further right, so -300 leaves the heading 150 left of its
        // portrait place relative to the middle, while -150 leaves the no-friends text and the
        // invite button where they were.
        moveX(strip, "fbFriends", -2 * LANDSCAPE_SHIFT);
        moveX(strip, "noFbFriends", -LANDSCAPE_SHIFT);
        moveX(strip, "inviteButton", -LANDSCAPE_SHIFT);
    }
    if (auto inviteButton = std::dynamic_pointer_cast<MovieClip>(strip->getChildByName("inviteButton"))) {
        friendsHomeListSetText(inviteButton, "textfield", "INVITE_TOOLTIP_TITLE");
        // Added once per strip, here and not in createFacebookArea(), which runs on each layout
        // and would pile up listeners on a kept strip.
        inviteButton->addEventListener(MouseEvent::CLICK, [] { invite(); }, _lifetime);
    }
    friendsHomeListSetText(strip, "fbFriends", "FACEBOOK_FRIENDS_PLAYING", true);
    friendsHomeListSetText(strip, "noFbFriends", "YOU_DONT_HAVE_FRIENDS_PLAYING_QUAVIX", true);
    return strip;
}

// Needs a strip. The scroller is detached before the content it drives is released, and the
// friends are read from _elements before that is cleared. A pending suggestion wins over the
// friends shown; otherwise they become the pending suggestion and are drawn again without asking
// the pool.
void FriendsHomeList::dropStrip() {
    if (_stripScroller) _stripScroller->removeScrollControll();
    if (auto inviteButton = _strip->getChildByName("inviteButton")) inviteButton->removeAllEventListeners();
    UIUtils::removeFromParent(_strip);
    _strip.reset();
    _content.reset();
    // The new strip shows the friends of the last suggestion again.
    if (!_newSuggestion) {
        std::vector<FacebookFriendPtr> shown;
        for (const DisplayObjectPtr& element : _elements)
            if (auto friendElement = std::dynamic_pointer_cast<PlayingFacebookFriendElement>(element))
                shown.push_back(friendElement->model());
        _newSuggestion = std::move(shown);
    }
    _elements.clear();
}

// A missing or empty suggestion changes nothing in the row; one with friends replaces the whole
// row. It is used up either way, so later layouts keep the existing elements until the next
// takeSuggestion() or dropStrip().
void FriendsHomeList::renderFacebookFriends(const RenderFunction& renderFunction) {
    // 2. An empty suggestion never empties a strip that shows friends.
    if (_newSuggestion && !_newSuggestion->empty()) {
        const bool tablet = DeviceUtil::isTablet();
        const bool landscape = landscapeTablet();
        // 1.1
        if (_content) {
            _content->removeChildren();
            UIUtils::removeFromParent(_content);
        }
        _elements.clear();
        // 1.2
        _content = std::make_shared<Sprite>();
        _content->setY(CONTENT_Y);
        // Undoes the strip's own x, so the content starts at the parent's left edge. At a design
        // width of 800 in landscape the strip is at 550 and the content at -400 - 150 = -550, and
        // the elements follow at 116, 291, 466 and so on.
        double contentX = -UIUtils::DEFAULT_WIDTH / 2;
        if (tablet) contentX = -designStageWidth() / 2 - (landscape ? LANDSCAPE_SHIFT : 0);
        _content->setX(contentX);
        _strip->addChild(_content);
        // 1.3
        for (const FacebookFriendPtr& facebookFriend : *_newSuggestion) {
            auto element = std::make_shared<PlayingFacebookFriendElement>();
            _content->addChild(element);
            element->setModel(facebookFriend);
            if (renderFunction) renderFunction(element);
            ButtonHelper::setupTintHitState(element);
            _elements.push_back(element);
        }
        // 1.4
        const std::size_t slots = landscape ? LANDSCAPE_SLOTS : PORTRAIT_SLOTS;
        // Two friends get two slots on a phone and three on a landscape tablet; a full suggestion
        // of ten gets none.
        while (_elements.size() < slots) {
            auto slot = std::make_shared<InviteFacebookFriendElement>();
            _content->addChild(slot);
            ButtonHelper::setupTintHitState(slot);
            slot->addEventListener(MouseEvent::CLICK, [] { invite(); }, _lifetime);
            _elements.push_back(slot);
        }
        // 1.5
        for (std::size_t k = 0; k < _elements.size(); ++k)
            _elements[k]->setX(ELEMENT_START + ELEMENT_PITCH * static_cast<double>(k));
        // 1.6
        UIUtils::applyOpaqueBackground(*_strip, 0xFFFFFF);
    }
    // 3.
    _newSuggestion.reset();
}

void FriendsHomeList::invite() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->facebook()) registry->facebook()->inviteFacebookFriends();
}

void FriendsHomeList::unlinkScrollers(ScrollController& pageScroller) {
    if (!_stripScroller) return;
    _stripScroller->removePartnerScroller(pageScroller);
    pageScroller.removePartnerScroller(*_stripScroller);
    if (_linkedPageScroller == &pageScroller) _linkedPageScroller = nullptr;
}

// Runs on each layout that has elements and reuses one scroller. The old link and attachment are
// removed first, so repeated layouts do not add up partners. The content is attached last, once
// direction, scrollbars and both rectangles are settled.
void FriendsHomeList::createFacebookScroll(DisplayObjectContainer* viewportSpace, ScrollController& pageScroller) {
    if (!_content || !_strip) return;
    if (!_stripScroller) _stripScroller = std::make_shared<ScrollController>();
    // 1.
    unlinkScrollers(pageScroller);
    _stripScroller->removeScrollControll();
    // 2. Neither moves until the finger has travelled far enough; then the other lets go.
    _stripScroller->addPartnerScroller(pageScroller);
    pageScroller.addPartnerScroller(*_stripScroller);
    _linkedPageScroller = &pageScroller;
    // 3. The page's choice of a click blocker follows whether the home rows use snapshots.
    _stripScroller->setAddShapeToBlockCLickEvent(pageScroller.addShapeToBlockCLickEvent());
    _stripScroller->setDisplayName("HorizontalScroll");
    _stripScroller->setHorizontalScrollingEnabled(true);
    _stripScroller->setVerticalScrollingEnabled(false);
    _stripScroller->setDisplayHorizontalScrollbar(false);
    _stripScroller->setDisplayVerticalScrollbar(false);
    // 4.
    Rectangle contentRect = _content->getBounds(_content.get());
    // The top edge is set to -5 while the other three stay: bounds of x 116, y 0, 700 by 200
    // become y -5 with a height of 205.
    contentRect = Rectangle::fromEdges(contentRect.x, -5, contentRect.x + contentRect.width, contentRect.y + contentRect.height);
    if (DeviceUtil::isTablet()) {
        // The left edge moves out and the right one stays: x 116 and width 700 become x -34 and
        // width 850, both ending at 816.
        contentRect.x -= LANDSCAPE_SHIFT;
        contentRect.width += LANDSCAPE_SHIFT;
    }
    // 5.
    Rectangle viewport = _content->getBounds(viewportSpace ? static_cast<const DisplayObject*>(viewportSpace) : _strip.get());
    viewport.x = 0;
    viewport.width = designStageWidth();
    viewport.height = VIEWPORT_HEIGHT;
    // 6.
    _stripScroller->addScrollControll(_content, _strip, viewport, contentRect);
}

void FriendsHomeList::clear(ScrollController& scrollController) {
    unlinkScrollers(scrollController);
    if (_stripScroller) _stripScroller->removeScrollControll();
}

// Listeners of needUpdate() go first and the pool connection after, so a later pool build neither
// takes friends nor asks for a layout. The clips stay until the object itself goes.
void FriendsHomeList::destroy() {
    _needUpdate.removeAll();
    _poolCompleted.disconnect();
    if (_stripScroller) _stripScroller->removeScrollControll();
    _stripScroller.reset();
    _linkedPageScroller = nullptr;
}

}  // namespace qx
