/*
 * Sizes a chat picture into a thumbnail box, gets the picture and puts it, its rounded mask and,
 * for animated GIFs, a play button into the chat bubble. The constructor fixes the box, so
 * fillBubble can reserve the space before a picture exists. Pictures arrive by two ways that meet
 * in onBitmapLoaded: setupContent forces in the local one of a pending upload, and setup asks the
 * image cache for others. Raising _load makes the callbacks of earlier setup calls stale, and a
 * lifetime guard is checked before a callback touches the slot.
 */
#include "chat/ui/ImageChatSlot.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "chat/PendingConfirmationImageMessage.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "ui/generic/LoadingAnimationFactory.h"

namespace qx {

namespace {

AssetCacheManager* assetCache() {
    Game* game = Game::current();
    return game ? game->assetCacheManager().get() : nullptr;
}

// Only pictures on the web are loaded: another player chose the address.
bool isWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
           url.compare(scheme.size(), 3, "://") == 0;
}

std::string errorText(const Value& error) { return error.isText() ? error.text() : Json::stringify(error); }

}  // namespace

// The message goes to the base without a move because the cast for _imageMessage reads it
// afterwards. Another kind of message leaves _imageMessage null and the box 0 by 0.
ImageChatSlot::ImageChatSlot(bool isUser, VonoMessagePtr message, std::string name, std::string opponentName,
                             bool isVip, std::string facebookId, std::string userId, std::string opponentId)
    : ChatSlot(isUser, message, std::move(name), std::move(opponentName), isVip, std::move(facebookId),
               std::move(userId), std::move(opponentId)),
      _imageMessage(std::dynamic_pointer_cast<VonoImageMessage>(message)) {
    if (_imageMessage) {
        // With 0.0 as the first argument, max turns NaN as well as negative sizes into 0.
        _width = std::max(0.0, _imageMessage->width().toNumber());
        _height = std::max(0.0, _imageMessage->height().toNumber());
    }
    double longest = std::max(_width, _height);
    // A 1024 by 768 picture is first capped to 512 by 384; the display scale then becomes 300 /
    // 512, so it is shown 300 by 225. At size 0 neither branch runs, which keeps the divisions
    // away from zero.
    if (longest > MAX_SIZE) {
        const double scale = MAX_SIZE / longest;
        _width *= scale;
        _height *= scale;
        longest = std::max(_width, _height);
    }
    if (longest > THUMB_SIZE) _displayScale = THUMB_SIZE / longest;
}

ImageChatSlot::~ImageChatSlot() {
    if (_wheelTimer) _wheelTimer->pause();
}

bool ImageChatSlot::isPendingUpload() const {
    return std::dynamic_pointer_cast<PendingConfirmationImageMessage>(_imageMessage) != nullptr;
}

Rectangle ImageChatSlot::fillBubble(Sprite& /*bubble*/, double startY) { return {0, startY, shownWidth(), shownHeight()}; }

void ImageChatSlot::setupContent() {
    auto pending = std::dynamic_pointer_cast<PendingConfirmationImageMessage>(_imageMessage);
    if (!pending) return;
    const ImageDisplayAttachmentPtr& attachment = pending->imageAttachment();
    // Forced, because the local picture has to appear while the content is built, whether or not
    // the slot is active.
    if (attachment && attachment->bitmapData)
        onBitmapLoaded(std::make_shared<Bitmap>(attachment->bitmapData, true), true);
    if (FuturePtr completion = pending->completion()) {
        Guard alive = _life.guard();
        // The capture copies the shared pointer behind the reference, so the attachment outlives
        // this call; gifPlayer is read only once the completion has a result.
        completion->onResult([this, alive, attachment](const Either&) {
            if (alive.expired() || !attachment || !attachment->gifPlayer) return;
            addPlayButton();
        });
    }
}

void ImageChatSlot::setup() {
    // A picture already in place, such as that of a pending upload kept through teardown, is not
    // loaded again.
    if (_bitmap || !_imageMessage || _destroyed) return;
    const std::string url = _imageMessage->url().toText();
    if (!isWebAddress(url)) {
        Logger::warn(LOAD_FAILED, "the address is not an http or https address");
        return;
    }
    AssetCacheManager* cache = assetCache();
    if (!cache) return;
    // Both callbacks below remember this number; a later setup or teardown changes _load, and they
    // then do nothing.
    const int load = ++_load;
    Guard alive = _life.guard();
    _wheelTimer = FutureTimer::delay(WHEEL_DELAY_MS);
    _wheelTimer->onSuccess([this, alive, load] {
        // The guard comes first because the other conditions read members of a slot that may be
        // gone.
        if (alive.expired() || load != _load || _bitmap || _loadingWheel || !_chatBubble) return;
        _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
        if (!_loadingWheel) return;
        _loadingWheel->setX(shownWidth() / 2);
        _loadingWheel->setY(shownHeight() / 2);
        _chatBubble->addChild(_loadingWheel);
    });
    cache->loadImage(url, CachedAssetType::CHAT_IMAGE)->onResult([this, alive, load](const Either& result) {
        if (alive.expired() || load != _load) return;
        // The wheel goes before the result is examined, so a failed load does not leave it
        // turning.
        removeWheel();
        if (!result.isRight()) {
            Logger::warn(std::string(LOAD_FAILED).append(" ") + errorText(result.getLeft()));
            return;
        }
        BitmapDataPtr picture = result.getRight().as<BitmapData>();
        if (!picture) {
            Logger::warn(std::string(LOAD_FAILED).append(" the result is no picture"));
            return;
        }
        _origBitmap = std::make_shared<Bitmap>(picture, true);
        if (_active) onBitmapLoaded(_origBitmap);
    });
}

void ImageChatSlot::onBitmapLoaded(const std::shared_ptr<Bitmap>& bitmap, bool force) {
    if (!bitmap || (!force && !_active) || !_chatBubble) return;
    // Clearing first lets a repeated call replace the picture instead of stacking a second one
    // with its own mask and button.
    removePicture();
    removeWheel();
    _bitmap = bitmap;
    _bitmap->setX(0);
    _bitmap->setY(0);
    _bitmap->setWidth(shownWidth());
    _bitmap->setHeight(shownHeight());
    // The background's rounded rectangle gives the picture its rounded corners.
    _pictureMask = std::make_shared<Shape>();
    _pictureMask->graphics().beginFill(0);
    _pictureMask->graphics().drawRoundRect(0, 0, shownWidth(), shownHeight(), CORNER_SIZE, CORNER_SIZE);
    _pictureMask->graphics().endFill();
    _chatBubble->addChild(_bitmap);
    _chatBubble->addChild(_pictureMask);
    _bitmap->setMask(_pictureMask);
    // Asked once the picture is in the bubble, so that the play button lands on top of it.
    // removePicture has already dropped an older button, which would otherwise stop addPlayButton
    // at its first test.
    AssetCacheManager* cache = assetCache();
    if (cache && _imageMessage && cache->isGIFAnimationAvailable(_imageMessage->url().toText())) addPlayButton();
}

void ImageChatSlot::addPlayButton() {
    if (_playButton || !_chatBubble) return;
    _playButton = ClipLibrary::instance().create(PLAY_BUTTON_LINKAGE);
    if (!_playButton) return;
    _playButton->stop();
    _playButton->setX(shownWidth() / 2);
    _playButton->setY(shownHeight() / 2);
    _chatBubble->addChild(_playButton);
}

void ImageChatSlot::removePicture() {
    if (_chatBubble) {
        if (_bitmap) _chatBubble->removeChild(_bitmap);
        if (_pictureMask) _chatBubble->removeChild(_pictureMask);
        if (_playButton) _chatBubble->removeChild(_playButton);
    }
    // Done even without a bubble: _origBitmap can refer to the same bitmap, which would otherwise
    // keep its mask set.
    if (_bitmap) _bitmap->setMask(nullptr);
    _bitmap.reset();
    _pictureMask.reset();
    _playButton.reset();
}

void ImageChatSlot::removeWheel() {
    if (_wheelTimer) _wheelTimer->pause();
    _wheelTimer.reset();
    if (_loadingWheel && _chatBubble) _chatBubble->removeChild(_loadingWheel);
    _loadingWheel.reset();
}

void ImageChatSlot::teardown() {
    removeWheel();
    ++_load;  // a load still under way is not shown
    // A pending upload also loses its wheel and open loads, but keeps its picture, since
    // setupContent and not setup put it there.
    if (isPendingUpload()) return;
    removePicture();
    _origBitmap.reset();
}

void ImageChatSlot::destroy() {
    if (_destroyed) return;
    // teardown goes first, so the timer is paused and open loads are stale before the base does
    // its own part.
    teardown();
    ChatSlot::destroy();
}

}  // namespace qx
