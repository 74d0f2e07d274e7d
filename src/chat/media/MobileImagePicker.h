#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/ImageDisplayAttachment.h"
#include "core/async/TriggerFuture.h"
#include "core/native/IImagePicker.h"
#include "core/native/IImagePickerBridge.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"

namespace qx {

// The image picker over the device's native picker. Each request replaces the picker's pending
// result; until its answer arrives the picker listens to the bridge, so that every waiting
// picker hears each answer. Missing permissions stop a request before the native picker opens:
// on iOS with the settings popup, elsewhere at once.
class MobileImagePicker final : public IImagePicker {
public:
    static constexpr int MAX_IMAGE_WIDTH = IImagePicker::MAX_IMAGE_WIDTH;
    static constexpr int MAX_IMAGE_HEIGHT = IImagePicker::MAX_IMAGE_HEIGHT;
    static constexpr const char* RECENT_PERMISSION_WARNING = "PermissionError when loading recent images";

    explicit MobileImagePicker(std::shared_ptr<IImagePickerBridge> bridge, int maxWidth = MAX_IMAGE_WIDTH,
                               int maxHeight = MAX_IMAGE_HEIGHT);

    std::shared_ptr<IImagePicker> getInstance(int maxWidth = MAX_IMAGE_WIDTH, int maxHeight = MAX_IMAGE_HEIGHT) override;
    FuturePtr takePhoto(bool crop = false) override;
    FuturePtr pickImage(bool crop = false, std::optional<ScreenRect> anchor = std::nullopt) override;
    FuturePtr getRecentImages(int count) override;
    std::optional<std::vector<std::uint8_t>> fileBytes() const override;
    std::shared_ptr<ImageDisplayAttachment> imageData() const override { return _imageData; }

    // The decoded picture of the last choice; null before one.
    BitmapDataPtr bitmapData() const { return _imagePickerData ? _imagePickerData->bitmapData : nullptr; }
    // Whether a request waits for the native picker.
    bool isWaiting() const { return !_subscriptions.empty(); }
    int maxWidth() const { return _maxWidth; }
    int maxHeight() const { return _maxHeight; }

private:
    enum class Source { Camera, Gallery };

    FuturePtr startPick(Source source, bool crop, std::optional<ScreenRect> anchor);
    // Whether the native picker may open; otherwise fails the pending result (maybe after the
    // settings popup).
    bool mayOpen(Source source, const TriggerFuturePtr& finished);
    void settle(const TriggerFuturePtr& finished, const Either& result);
    void onImageChosen(const TriggerFuturePtr& finished, const PickedImagePtr& image);
    void onPermissionError(const TriggerFuturePtr& finished, const char* reason, const std::string& text);
    void onError(const TriggerFuturePtr& finished, const std::string& text);
    void unsubscribe();

    std::shared_ptr<IImagePickerBridge> _bridge;
    int _maxWidth;
    int _maxHeight;
    std::string _provider;
    PickedImagePtr _imagePickerData;
    ImageDisplayAttachmentPtr _imageData;
    TriggerFuturePtr _finished;
    std::vector<ScopedConnection> _subscriptions;
    Lifetime _life;
};

}  // namespace qx
