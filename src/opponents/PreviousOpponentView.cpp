/*
 * Fills a list row from one opponent's details at construction, then handles its picture
 * separately as the list moves the row in and out of view. _pictureUrl carries the picture's
 * state: no value means not asked for, an empty string means asked for without getting an address,
 * BOT_PICTURE stands for the practice bot, and anything else is an address the row observes in the
 * asset cache. setInWindow drives the changes between these states, and both destroy and the
 * destructor withdraw the observer.
 */
#include "opponents/PreviousOpponentView.h"

#include <utility>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/util/DateHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IBotService.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

// Null when no game is current; the callers then skip the cache step.
AssetCacheManager* assetCache() {
    Game* game = Game::current();
    return game ? game->assetCacheManager().get() : nullptr;
}

// Does nothing when the child is missing or is not a movie clip, so the rest of the row is still
// built.
void goTo(const MovieClipPtr& art, const char* name, const char* label) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(art->getChildByName(name))) clip->gotoAndStop(label);
}

// Looks at direct children only, and a null object counts as holding none.
bool holdsBitmap(const DisplayObjectPtr& object) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container) return false;
    for (int i = 0; i < container->numChildren(); ++i)
        if (std::dynamic_pointer_cast<Bitmap>(container->getChildAt(i))) return true;
    return false;
}

}  // namespace

PreviousOpponentView::PreviousOpponentView(OpponentDetailsPtr opponentDetails)
    : _opponentDetails(std::move(opponentDetails)) {
    _art = ClipLibrary::instance().create(LINKAGE_NAME);
    addChild(_art);
    // 1.
    if (auto ribbon = std::dynamic_pointer_cast<MovieClip>(_art->getChildByName("ribbonBadge"))) {
        ribbon->stop();
        ribbon->setVisible(false);
    }
    if (auto status = std::dynamic_pointer_cast<MovieClip>(_art->getChildByName("status"))) status->stop();
    // 2.
    if (auto name = _art->getDescendantAs<TextField>("opponentName"))
        name->setText(_opponentDetails ? _opponentDetails->getName().value_or("") : "");
    if (auto challenge = _art->getChildByName("challengeTextfield")) challenge->setVisible(false);
    if (auto amount = _art->getChildByName("amount")) amount->setVisible(false);
    if (auto arrow = _art->getChildByName("arrow")) arrow->setVisible(true);
    // 3.
    ITranslationManager* translations = UIUtils::translationManager();
    auto location = _art->getDescendantAs<TextField>("location");
    if (_opponentDetails && _opponentDetails->getIsOnline()) {
        if (translations && location) translations->setText(location, "PROFILE_ONLINE_STATUS", {}, true, false);
        goTo(_art, "status", "online");
    } else {
        // A row without details also lands here, with a timestamp of 0.
        const double lastConnection =
            _opponentDetails ? static_cast<double>(_opponentDetails->getLastConnectionTimestamp()) : 0;
        if (translations && location)
            translations->setText(location, "PROFILE_OFFLINE_STATUS_AGO",
                                  Value::object({{"duration", DateHelper::getDisplayedTimeFromTimestamp(lastConnection)}}),
                                  true, false);
        goTo(_art, "status", "offline");
    }
    // 4.
    setMouseChildren(false);
    // The handlers are looked up when the event fires, so they can be set after construction and
    // cleared by destroy.
    addEventListener(MouseEvent::MOUSE_DOWN, [this] { if (_onPress) _onPress(*this); }, _lifetime);
    addEventListener(MouseEvent::CLICK, [this] { if (_onTap) _onTap(*this); }, _lifetime);
    goTo(_art, "picture", "smallStroke");
    _art->setCacheAsBitmap(true);
}

PreviousOpponentView::~PreviousOpponentView() { releasePicture(); }

// Checks both places requestPicture may load into: the inner child named picture, or the frame
// when there is no such child.
bool PreviousOpponentView::hasLoadedPicture() const {
    auto frame = std::dynamic_pointer_cast<DisplayObjectContainer>(_art->getChildByName("picture"));
    return frame && (holdsBitmap(frame->getChildByName("picture")) || holdsBitmap(frame));
}

void PreviousOpponentView::setInWindow(bool visible) {
    setVisible(visible);
    if (visible) {
        // The list calls this on each frame, so a set _pictureUrl is what keeps a visible row from
        // asking again.
        if (!_pictureUrl) requestPicture();
        return;
    }
    // A download cancelled while hidden is asked for again when the row comes back.
    if (_pictureUrl && *_pictureUrl != BOT_PICTURE && !hasLoadedPicture()) {
        // The release reads _pictureUrl to find the address it observes, so the reset must come
        // second.
        releasePicture();
        _pictureUrl.reset();
    }
}

void PreviousOpponentView::requestPicture() {
    if (!_opponentDetails) return;
    const std::string facebookId = _opponentDetails->getFacebookId().value_or("");
    const std::string userId = _opponentDetails->getOpponentId().value_or("");
    auto frame = std::dynamic_pointer_cast<DisplayObjectContainer>(_art->getChildByName("picture"));
    if (!frame) return;
    IBotService* bots = IBotService::installed();
    if (bots && bots->isPracticeBot({facebookId, userId})) {
        if (auto bot = ProfilePicture::replaceWithBot(frame)) {
            bot->setX(bot->x() - 10);
            bot->setY(bot->y() - 10);
            if (auto status = std::dynamic_pointer_cast<MovieClip>(bot->getChildByName("status")))
                status->gotoAndStop("online");
        }
        // Stored even if no bot clip came back, and kept when the row is hidden, so this branch is
        // not repeated on later frames.
        _pictureUrl = BOT_PICTURE;
        return;
    }
    DisplayObjectPtr holder = frame->getChildByName("picture");
    _pictureUrl = UIUtils::loadProfilePictureInContainer(facebookId, userId, holder ? holder : DisplayObjectPtr(frame),
                                                         &CachedAssetType::PROFILE_MEDIUM);
    // An empty string records that the request was made; with no value left here, the next frame
    // in the window would ask again.
    if (!_pictureUrl) _pictureUrl = std::string();
    if (!_pictureUrl->empty())
        if (AssetCacheManager* cache = assetCache()) cache->addFileLoaderObserver(*_pictureUrl, _pictureWait.guard());
}

void PreviousOpponentView::releasePicture() {
    // Only a real address has an observer to remove, which also makes a call after destroy
    // harmless.
    if (!_pictureUrl || _pictureUrl->empty() || *_pictureUrl == BOT_PICTURE) return;
    if (AssetCacheManager* cache = assetCache()) cache->removeFileLoaderObserver(*_pictureUrl, _pictureWait.guard());
    _pictureWait.end();
}

// The caller must hold the row in a shared_ptr: shared_from_this needs one, and the members are
// still used after the parent has let the row go.
void PreviousOpponentView::destroy() {
    UIUtils::removeFromParent(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    releasePicture();
    _pictureUrl.reset();
    _onPress = nullptr;
    _onTap = nullptr;
}

}  // namespace qx
