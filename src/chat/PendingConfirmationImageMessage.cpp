/*
 * Stands in the chat list for a picture while it uploads. createForSending fills the item from the
 * attachment and subscribes it to the progressor; on success onSent takes over the sent message's
 * data and files the local picture in the asset cache under its new address.
 */
#include "chat/PendingConfirmationImageMessage.h"

#include "app/Game.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/util/ByteArray.h"

namespace qx {

PendingConfirmationImageMessage::PendingConfirmationImageMessage() = default;

PendingConfirmationImageMessage::~PendingConfirmationImageMessage() = default;

PendingConfirmationImageMessagePtr PendingConfirmationImageMessage::createForSending(
    const ImageDisplayAttachmentPtr& attachment, const ProgressorPtr& uploadProgress, const Value& appData) {
    auto item = std::make_shared<PendingConfirmationImageMessage>();
    item->_uploadProgress = uploadProgress;
    item->_imageAttachment = attachment;
    if (attachment) {
        // The casts drop fractions before fitting, so 100.9 goes in as 100.
        const auto [w, h] = fittedSize(static_cast<int>(attachment->width), static_cast<int>(attachment->height));
        Value content = Value::object({{"width", w}, {"height", h}, {"url", attachment->localPath}});
        if (!attachment->provider.empty()) content.set("provider", attachment->provider);
        item->setMessageData(content);
        item->setLocalURL(vono_sdk, attachment->localPath);
    }
    item->setProgress(vono_sdk, 0);
    if (!appData.isNull()) item->mergeAppData(vono_sdk, appData);
    item->setDefaultsForSending(vono_sdk);
    if (uploadProgress) {
        // The progressor does not keep the item alive: the item owns it.
        std::weak_ptr<PendingConfirmationImageMessage> weak = item;
        // The item's lifetime bounds this subscription; the success callback below has none and
        // relies on the weak pointer alone.
        uploadProgress->onProgress.add(
            [weak](double p) {
                if (auto self = weak.lock()) self->updateUploadProgress(p);
            },
            item->_lifetime);
        uploadProgress->onSuccess([weak](const Value& sent) {
            if (auto self = weak.lock()) self->onSent(sent);
        });
    }
    return item;
}

void PendingConfirmationImageMessage::retry(const FuturePtr& attempt) {
    // Set before the dispatch, so a listener that calls completion() gets the new attempt.
    _uploadProgress = attempt;
    onRetry.dispatch();
}

void PendingConfirmationImageMessage::onSent(const Value& sent) {
    // A result that is not an image message leaves the item as it was.
    auto message = sent.as<VonoImageMessage>();
    if (!message) return;
    // Comes before the checks below, so the item gets the sent content even when there is nothing
    // to cache.
    setMessageData(message->rawData());
    const Value url = message->url();
    if (!url.isText() || !_imageAttachment) return;
    Game* game = Game::current();
    AssetCacheManager* cache = game ? game->assetCacheManager().get() : nullptr;
    if (!cache) return;
    // Stays null except for a picture pasted from a GIF address, whose file bytes are cached along
    // with the bitmap.
    ByteArrayPtr gifBytes;
    if (message->provider().toText() == ImageDisplayAttachment::GIF_URL_PROVIDER)
        gifBytes = std::make_shared<ByteArray>(_imageAttachment->fileBytes);
    cache->cacheUploadedImage(url.toText(), _imageAttachment->bitmapData, CachedAssetType::CHAT_IMAGE, gifBytes);
}

}  // namespace qx
