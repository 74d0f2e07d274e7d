/*
 * Shows the player's and the opponent's picture side by side and, on a tap, exchanges their places
 * and hands out the playlist records of the side that comes into view. swap() refuses further
 * taps, starts the move, flips the side flag and takes the records from the session user, from the
 * kept list or from a fetch. Success and failure both end in unlockLater(), which accepts taps
 * again after a delay. moveDiscs() works out which disc goes where from the side flag, so it has
 * to run before that flag changes.
 */
#include "playlists/UserSwapContainer.h"

#include "core/native/DeviceUtil.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/MouseEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

bool hasLabel(const MovieClip& clip, const std::string& label) {
    for (const auto& frameLabel : clip.currentLabels())
        if (frameLabel.name == label) return true;
    return false;
}

}  // namespace

UserSwapContainer::UserSwapContainer(std::string opponentId, std::string opponentFbId) : _opponentId(std::move(opponentId)) {
    // 1.
    _myDisc = makeDisc("", SessionProxy::instance().getUserId().value_or(""));
    // The parameter has already been moved into the member, so the id is read from there.
    _opponentDisc = makeDisc(opponentFbId, _opponentId);
    const double scale = DeviceUtil::isTablet() ? 2 : 1;
    for (const MovieClipPtr& disc : {_myDisc, _opponentDisc}) {
        disc->setScaleX(scale);
        disc->setScaleY(scale);
        disc->setFilters({std::make_shared<DropShadowFilter>(0, 45, 0x000000, 1, 11, 11, 0.24)});
    }
    // The width is read after scaling, so the gap stays 20 on tablets too. Adding the player's
    // disc last draws it in front at the start.
    _opponentDisc->setX(_myDisc->width() + DISC_GAP);
    addChild(_opponentDisc);
    addChild(_myDisc);
    // 3.
    setMouseChildren(false);
    addEventListener(MouseEvent::CLICK, [this] { swap(); }, _lifetime);
}

UserSwapContainer::~UserSwapContainer() = default;

MovieClipPtr UserSwapContainer::makeDisc(const std::string& fbId, const std::string& userId) {
    MovieClipPtr disc = ClipLibrary::instance().create(DISC_LINKAGE);
    // An empty clip takes the place of a missing one, so the code that follows can use the disc
    // without null checks.
    if (!disc) disc = std::make_shared<MovieClip>();
    disc->gotoAndStop(1);
    const auto holder = disc->getChildByName("holder");
    const UIUtils::PictureLoader draw = UIUtils::loadPicture(PICTURE_SIZE);
    PictureManager::loadOtherUserPicture(
        fbId, userId, [draw](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) { draw(picture, container); },
        holder);
    return disc;
}

void UserSwapContainer::swap() {
    if (!_takesTaps) return;
    UIUtils::playClick();
    // The lock outlasts the 0.5 s move, so the next accepted tap reads the x of discs at rest.
    _takesTaps = false;
    moveDiscs();
    _isOpponentShown = !_isOpponentShown;
    // 4.
    if (!_isOpponentShown) {
        const std::shared_ptr<User> user = SessionProxy::instance().getUser();
        onRecords(user ? user->getUserPlaylistInfos(true) : Records{});
        return;
    }
    if (_opponentPlaylistInfos) {
        onRecords(*_opponentPlaylistInfos);
        return;
    }
    // Leaves frame 1, which is what later lets onRecords() play the reveal.
    _opponentDisc->gotoAndPlay(QUICK_LOAD);
    IProfileController* profiles = IProfileController::installed();
    FuturePtr fetch = profiles ? profiles->getOpponentPlaylistInfos(_opponentId) : Future::failed(Value("no profile controller"));
    Guard guard = _fetchLife.guard();
    fetch->onSuccess([this, guard](const Value& list) {
        if (guard.expired()) return;
        Records records;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (auto record = list.at(i).as<UserPlaylistInfo>()) records.push_back(record);
        // An empty list is kept as well and stops further fetches. A failed fetch stores nothing,
        // so the next swap asks again.
        _opponentPlaylistInfos = records;
        onRecords(records);
    });
    fetch->onError([this, guard](const Value&) {
        if (!guard.expired()) onFetchFailed();
    });
}

void UserSwapContainer::moveDiscs() {
    const double onShowX = discOnShow()->x();
    const MovieClipPtr& other = _isOpponentShown ? _myDisc : _opponentDisc;
    const double otherX = other->x();
    Tween::to(discOnShow(), SWAP_DURATION, {{"x", otherX}}, {.ease = "strongOut", .owner = _lifetime.guard()});
    Tween::to(other, SWAP_DURATION, {{"x", onShowX}}, {.ease = "strongOut", .owner = _lifetime.guard()});
    // The disc coming into view is drawn in front.
    addChild(other);
}

void UserSwapContainer::onRecords(const Records& records) {
    // 5.
    const MovieClipPtr& disc = discOnShow();
    // A disc still on frame 1 has shown no loading, as with the player's own, and one already on
    // its reveal label does not replay it.
    if (disc->currentFrame() != 1 && disc->currentLabel() != REVEAL && hasLabel(*disc, REVEAL)) disc->gotoAndPlay(REVEAL);
    swapSignal.dispatch(records);
    unlockLater();
}

void UserSwapContainer::onFetchFailed() {
    // Back to the player's side, whose stars the items still show.
    moveDiscs();
    _isOpponentShown = false;
    _opponentDisc->gotoAndStop(1);
    unlockLater();
}

void UserSwapContainer::unlockLater() {
    Loop::current().callLater(static_cast<TimeMs>(UNLOCK_DELAY * 1000), [this] { _takesTaps = true; }, _lifetime);
}

void UserSwapContainer::destroy() {
    // A reply arriving after this finds its guard expired and touches neither the discs nor the
    // signal.
    _fetchLife.end();
    _lifetime.end();
    Tween::killTweensOf(_myDisc);
    Tween::killTweensOf(_opponentDisc);
    swapSignal.removeAll();
}

}  // namespace qx
