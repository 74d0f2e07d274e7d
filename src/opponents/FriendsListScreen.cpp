/*
 * Shows the player's friends as a scrolling list grouped by letter, and starts a challenge with
 * the friend whose row is tapped. What is on stage lives from one build() to the next teardown():
 * entering the stage builds, leaving it tears down, and a rotation does both while carrying the
 * scroll offset over. Friend rows and letter headers come from one pool, so a row's setup has to
 * overwrite what its last use left. Pictures arrive later through callbacks and are matched to
 * their row by a counter per picture holder, which goes up when the row returns to the pool.
 */
#include "opponents/FriendsListScreen.h"

#include <algorithm>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/native/IQXFacebook.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "opponents/FBListItemHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "server/IQuizController.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/AlphabetizedScrollList.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(FriendsListScreen, "opponents", [](const std::vector<qx::Value>& args) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::FriendsListScreen>(args.empty() ? qx::Value() : args[0]));
});

namespace qx {

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;

// The screen keeps a list of its own, so friends added to or removed from the caller's list show
// up after update() and not before. Anything but a list counts as empty.
Value copyOf(const Value& friends) {
    const Value::List* items = friends.asList();
    return items ? Value::list(*items) : Value::list();
}

// "A" to "Z": everything else goes under the blank header after them.
Value letterGroups() {
    Value groups = Value::list();
    for (char c = 'A'; c <= 'Z'; ++c) groups.push(std::string(1, c));
    return groups;
}

void setLabel(const MovieClipPtr& clip, const char* field, const std::string& key, bool upper = false, bool center = true) {
    auto text = clip ? clip->getDescendantAs<TextField>(field) : nullptr;
    ITranslationManager* translations = UIUtils::translationManager();
    if (text && translations) translations->setText(text, key, {}, true, center, upper);
}

}  // namespace

FriendsListScreen::FriendsListScreen(const Value& friends) : _friends(copyOf(friends)) {
    _pool = std::make_shared<Pool>(
        [this]() -> DisplayObjectPtr {
            auto row = ClipLibrary::instance().create(FBListItemHelper::LINKAGE_NAME);
            FBListItemHelper::setup(row);
            // Taken from the first row made, before a name is written into it; writeName() puts it
            // back before each name it writes.
            if (!_defaultNameFormat)
                if (auto name = row->getDescendantAs<TextField>("friendsName")) _defaultNameFormat = name->defaultTextFormat();
            return row;
        },
        [this](DisplayObjectPtr& row) { releaseRow(row); });
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

FriendsListScreen::~FriendsListScreen() {
    // The callback holds a bare this, so it must not stay registered after the screen, even when
    // the screen dies without having left the stage.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_list) _list->dispose();
}

// The new friends reach a live list at once, except an empty set: that is stored, and the rows
// stay until the next build() reads it. Before the screen is on stage the friends are just kept.
void FriendsListScreen::update(const Value& friends) {
    _friends = copyOf(friends);
    if (_list && _friends.size() > 0) _list->setDataProvider(_friends);
}

void FriendsListScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _lifetime);
}

void FriendsListScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void FriendsListScreen::onAdded() { build(); }

void FriendsListScreen::onRemoved() { teardown(); }

// Starts with teardown(), so it can run on an already built screen. Header and footer have to
// exist before makeList(), which measures both to find the room between them.
void FriendsListScreen::build() {
    teardown();
    removeChildren();
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
    }
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { goBack(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    if (auto stage = UIUtils::stage()) stage->setColor(WHITE);
    makeHeader();
    makeFooter();
    makeList();
    // Header and footer are drawn above the list.
    addChild(_header);
    addChild(_footer);
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        const double bottom = MobileDeviceUtil::getPossibleBottomOffset();
        addChild(UIUtils::createIPhoneXPaddingShape(UIUtils::stageHeight() - bottom, UIUtils::stageWidth(), bottom, WHITE));
    }
}

// Can run on a screen that was not built yet or is already torn down, as each part is checked
// first. Ending _stageLife drops the click listeners bound to it; the next build() binds its new
// ones to the same object.
void FriendsListScreen::teardown() {
    _stageLife.end();
    if (_list) {
        // Moved out of the member first, so code that runs during dispose() finds _list already
        // null.
        auto list = std::move(_list);
        list->dispose();
        UIUtils::removeFromParent(list);
    }
    if (_header)
        if (auto back = _header->getChildByName("backButton")) back->removeAllEventListeners();
    if (_footer) _footer->removeAllEventListeners();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void FriendsListScreen::makeHeader() {
    if (_header) UIUtils::removeFromParent(_header);
    _header = ClipLibrary::instance().create(HEADER_LINKAGE_NAME);
    _header->setName("header");
    const double scale = UIUtils::widthScaleRatio;
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    setLabel(_header, "headerText", "FB_FRIENDS_HEADER", true);
    if (auto back = _header->getChildByName("backButton")) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { goBack(); }, _stageLife);
    }
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth();
        // The header is centred at its design width, then its background and back button are
        // pulled out to the stage's edge in header units. With a stage of 1200, a scale of 1.5 and
        // a header x of 120, the background gets width 800 and x -80, and the button moves 80 to
        // the left.
        _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * scale) / 2);
        if (auto background = _header->getChildByName("background")) {
            background->setWidth(stageWidth / scale);
            background->setX(-_header->x() / scale);
        }
        if (auto back = _header->getChildByName("backButton")) back->setX(back->x() - _header->x() / scale);
    }
}

void FriendsListScreen::makeFooter() {
    if (_footer) UIUtils::removeFromParent(_footer);
    _footer = ClipLibrary::instance().create(FOOTER_LINKAGE_NAME);
    _footer->setName("footer");
    const double scale = UIUtils::widthScaleRatio;
    _footer->setScaleX(scale);
    _footer->setScaleY(scale);
    // Needs the scale set above, because height() then gives the footer's size on the stage; the
    // footer ends where the bottom inset begins.
    _footer->setY(UIUtils::stageHeight() - _footer->height() - MobileDeviceUtil::getPossibleBottomOffset());
    if (DeviceUtil::isTablet()) _footer->setX((UIUtils::stageWidth() - _footer->width()) / 2);
    ButtonHelper::setupButton(_footer);
    setLabel(_footer, "text", "INVITE_TOOLTIP_TITLE");
    _footer->addEventListener(
        MouseEvent::CLICK,
        [] {
            playClick();
            auto registry = NativeServiceRegistry::instance();
            if (registry && registry->facebook()) registry->facebook()->inviteFacebookFriends();
        },
        _stageLife);
}

void FriendsListScreen::makeList() {
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    // The list is scaled, so its window is in unscaled units. A stage height of 1920 with the
    // header ending at 180, a footer of 150, an inset of 30 and a scale of 1.5 leaves (1920 - 360)
    // / 1.5 = 1040.
    const double top = _header->y() + _header->height();
    const double height =
        (UIUtils::stageHeight() - (top + _footer->height() + MobileDeviceUtil::getPossibleBottomOffset())) / scale;
    const Rectangle window{0, 0, UIUtils::stageWidth() / scale, std::max(0.0, height)};
    auto asRow = [](const DisplayObjectPtr& row) { return std::dynamic_pointer_cast<MovieClip>(row); };
    // Created empty: the letter groups and row bounds are set before setDataProvider() brings the
    // friends in. The same pool is passed for friend rows and for headers.
    _list = std::make_shared<AlphabetizedScrollList>(
        Value::list(), window,
        [](const Value& item) {
            auto facebookFriend = item.as<FacebookFriend>();
            return facebookFriend ? facebookFriend->getFullName() : std::string();
        },
        _pool,
        [this, asRow](const DisplayObjectPtr& row, const Value& item, bool load) {
            if (auto clip = asRow(row)) setupFbElement(clip, item.as<FacebookFriend>(), load);
        },
        _pool,
        [this, asRow](const DisplayObjectPtr& row, const std::string& letter) {
            if (auto clip = asRow(row)) setupLetterHeader(clip, letter);
        });
    _list->setGroupBy(letterGroups());
    // Letter headers and friend rows differ in height, so the row is asked for its current state.
    // The window is captured by value because the function outlives makeList().
    _list->setListItemBounds([window](const DisplayObjectPtr& row) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(row);
        const double h = clip ? FBListItemHelper::getCurrentHeight(*clip) : FBListItemHelper::FRIEND_STATE_HEIGHT;
        return Rectangle{0, 0, window.width, h};
    });
    _list->setDataProvider(_friends);
    _list->setScaleX(scale);
    _list->setScaleY(scale);
    _list->setY(top);
    _list->addEventListener(
        ScrollListEvent::CLICK,
        [this](ScrollListEvent& e) {
            const Value& descriptor = e.data();
            if (!descriptor.isObject() || descriptor["type"].toText() != AlphabetizedScrollList::ELEMENT) return;
            elementClickedAction(descriptor["data"].as<FacebookFriend>(), e.listElement());
        },
        _stageLife);
    addChild(_list);
}

DisplayObjectPtr FriendsListScreen::pictureHolder(const MovieClipPtr& row) {
    auto frame = row ? std::dynamic_pointer_cast<DisplayObjectContainer>(row->getChildByName("friendsPicture")) : nullptr;
    return frame ? frame->getChildByName("picture") : nullptr;
}

// With doLoad false the name and picture are left alone and just the look, label and tap state are
// refreshed. convertToFriendState() comes first, since the pool may hand over a row that was last
// a letter header.
void FriendsListScreen::setupFbElement(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend, bool doLoad) {
    if (!row || !facebookFriend) return;
    FBListItemHelper::convertToFriendState(row);
    if (doLoad) {
        writeName(row, *facebookFriend);
        if (auto holder = pictureHolder(row))
            PictureManager::loadFacebookUserPicture(facebookFriend, facebookFriend->getOpponentId(), pictureCallback(holder),
                                                    holder);
    }
    if (auto frame = std::dynamic_pointer_cast<MovieClip>(row->getChildByName("friendsPicture")))
        frame->gotoAndStop(facebookFriend->getIsVip() ? "vip" : "normal");
    const bool running = facebookFriend->getIsPlayingAgainstUser();
    const bool theirTurn = running && facebookFriend->getIsUserWaitingForHisTurn();
    if (theirTurn) {
        row->gotoAndStop(FBListItemHelper::THEIR_TURN_LOOK);
        setLabel(row, "text", "HEADING_THEIR_TURN", false, false);
    } else if (running) {
        row->gotoAndStop(FBListItemHelper::YOUR_TURN_LOOK);
        setLabel(row, "text", "TAKE_YOUR_TURN", false, false);
    } else {
        row->gotoAndStop(FBListItemHelper::CHALLENGE_LOOK);
        setLabel(row, "text", "CHALLENGE_NOW", false, false);
    }
    // Written in both directions, because a reused row may have been disabled for its last friend.
    row->setMouseEnabled(!theirTurn);
    row->setCacheAsBitmap(true);
    ButtonHelper::setupTintHitState(row);
}

void FriendsListScreen::writeName(const MovieClipPtr& row, const FacebookFriend& facebookFriend) {
    auto name = row->getDescendantAs<TextField>("friendsName");
    if (!name) return;
    if (_defaultNameFormat) name->setDefaultTextFormat(*_defaultNameFormat);
    FontManager::setFormatedText(name, facebookFriend.getFullName());
    name->setAutoSize(TextAutoSize::Left);
}

void FriendsListScreen::setupLetterHeader(const MovieClipPtr& row, const std::string& letter) {
    if (!row) return;
    FBListItemHelper::convertToLetterState(row);
    if (auto text = row->getDescendantAs<TextField>("letter")) text->setText(letter);
    row->setCacheAsBitmap(true);
}

int FriendsListScreen::pictureReference(const DisplayObjectPtr& holder) const {
    const auto it = _pictureReferences.find(holder);
    return it == _pictureReferences.end() ? 0 : it->second;
}

std::function<void(const BitmapDataPtr&, const DisplayObjectPtr&)> FriendsListScreen::pictureCallback(
    const DisplayObjectPtr& holder) {
    // The counter is read when the load starts, not when it ends. The guard is tested before this
    // is used, since a picture can arrive after the screen is gone.
    const int reference = pictureReference(holder);
    const Guard alive = _lifetime.guard();
    return [this, alive, reference](const BitmapDataPtr& picture, const DisplayObjectPtr& container) {
        if (!alive.expired()) onPictureLoaded(reference, picture, container);
    };
}

// Example: friend A's load starts at counter 0, the row is released and the counter becomes 1,
// then friend B's load starts at 1. A's picture arrives with 0 and is dropped, B's is shown.
void FriendsListScreen::onPictureLoaded(int reference, const BitmapDataPtr& picture, const DisplayObjectPtr& holder) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
    // A reference older than the holder's counter: the row now shows another friend.
    if (!container || !picture || reference != pictureReference(holder)) return;
    std::shared_ptr<Bitmap> bitmap =
        container->numChildren() > 0 ? std::dynamic_pointer_cast<Bitmap>(container->getChildAt(0)) : nullptr;
    const bool made = !bitmap;
    if (made) bitmap = std::make_shared<Bitmap>();
    bitmap->setBitmapData(picture);
    bitmap->setSmoothing(true);
    bitmap->setWidth(PICTURE_SIZE);
    bitmap->setHeight(PICTURE_SIZE);
    // A reused bitmap is already a child of the holder, so the steps below ran when it was first
    // added.
    if (!made) return;
    if (auto frame = container->parent()) {
        if (auto defaultPicture = frame->getChildByName("defaultPic")) defaultPicture->setVisible(false);
        if (auto mask = frame->getChildByName("profilMask")) container->setMask(mask);
    }
    container->addChild(bitmap);
}

// Taking the bitmap out and raising the counter makes loads still under way for the old friend
// stale. Entries of holders that no longer exist are erased first, so the map does not grow with
// rows long gone.
void FriendsListScreen::releaseRow(DisplayObjectPtr& row) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(row);
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(pictureHolder(clip));
    if (!holder) return;
    holder->removeChildren();
    std::erase_if(_pictureReferences, [](const auto& entry) { return entry.first.expired(); });
    ++_pictureReferences[holder];
}

// Checks the their-turn state again although such rows take no mouse input: the friend's state may
// have changed since the row was set up. checkCanStartNewChallenge() can stop the tap; without a
// PvPController that check is skipped.
void FriendsListScreen::elementClickedAction(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr&) {
    if (!facebookFriend) return;
    playClick();
    if (facebookFriend->getIsPlayingAgainstUser() && facebookFriend->getIsUserWaitingForHisTurn()) return;
    PvPController* pvp = PvPController::instance();
    if (pvp && !pvp->checkCanStartNewChallenge(true)) return;
    playClick();
    if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeWithFacebookFriend(facebookFriend);
}

void FriendsListScreen::goBack() {
    playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void FriendsListScreen::playClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

// Off stage nothing is done. The offset is read before build() disposes the list that holds it,
// and goes into the new list unchanged, not recomputed for the new window height.
void FriendsListScreen::onOrientationChanged() {
    if (!stage()) return;
    const double position = _list && _list->scrollList() && _list->scrollList()->scrollController()
                                ? _list->scrollList()->scrollController()->scrollPosition().y
                                : 0;
    build();
    if (_list && _list->scrollList() && _list->scrollList()->scrollController())
        _list->scrollList()->scrollController()->scrollToXY(0, position);
}

}  // namespace qx
