/*
 * Runs picture requests against the device's native picker and turns the bridge's signals into the
 * outcome of a future. A request drops the previous listeners, makes a fresh future, checks the
 * permission where there is one to check, subscribes, and only then starts the native side; the
 * first signal that answers settles the future and ends the listening. Each handler carries the
 * future of its own request, while _finished holds the latest one, so an answer can be told apart
 * from the request that is current. The last chosen picture stays readable after its request is
 * over.
 */
#include "chat/media/MobileImagePicker.h"

#include "app/AppEntrySteps.h"
#include "chat/media/ImagePickerFailure.h"
#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/display/Bitmap.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"
#include "core/util/Translations.h"

namespace qx {

namespace {

using Permission = IImagePickerBridge::PermissionStatus;

// The app entry gives the registry one picker with the default maxima over the platform's bridge.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_IMAGE_PICKER, [] {
    auto registry = NativeServiceRegistry::instance();
    // Without a registry or a bridge the step leaves the registry's picker as it is.
    if (!registry || !registry->imagePickerBridge()) return Value();
    registry->setImagePicker(std::make_shared<MobileImagePicker>(registry->imagePickerBridge()));
    return Value();
});

}  // namespace

MobileImagePicker::MobileImagePicker(std::shared_ptr<IImagePickerBridge> bridge, int maxWidth, int maxHeight)
    : _bridge(std::move(bridge)), _maxWidth(maxWidth), _maxHeight(maxHeight) {}

// The new picker shares the bridge but has its own future, subscriptions and last choice, so a
// request on one does not end the listening of the other.
std::shared_ptr<IImagePicker> MobileImagePicker::getInstance(int maxWidth, int maxHeight) {
    return std::make_shared<MobileImagePicker>(_bridge, maxWidth, maxHeight);
}

FuturePtr MobileImagePicker::takePhoto(bool crop) { return startPick(Source::Camera, crop, std::nullopt); }

FuturePtr MobileImagePicker::pickImage(bool crop, std::optional<ScreenRect> anchor) {
    return startPick(Source::Gallery, crop, anchor);
}

// Gives no value before the first choice, and none again after a choice that arrived without an
// image.
std::optional<std::vector<std::uint8_t>> MobileImagePicker::fileBytes() const {
    if (!_imagePickerData) return std::nullopt;
    return _imagePickerData->fileBytes;
}

FuturePtr MobileImagePicker::startPick(Source source, bool crop, std::optional<ScreenRect> anchor) {
    // The earlier request stops listening before the new future takes its place, so one picker
    // never listens for two requests.
    unsubscribe();
    auto finished = std::make_shared<TriggerFuture>();
    _finished = finished;
    if (!_bridge) {
        finished->fail(Value(ImagePickerFailure::PICKER_ERROR));
        return finished;
    }
    // The future has failed already or will fail once the settings popup is answered; the caller
    // gets it either way.
    if (!mayOpen(source, finished)) return finished;
    const bool camera = source == Source::Camera;
    // Remembered here because the chosen-image signal brings the picture but not where it came
    // from.
    _provider = std::string(camera ? ImageDisplayAttachment::CAMERA_PROVIDER : ImageDisplayAttachment::GALLERY_PROVIDER);
    // The handlers capture this picker by plain pointer, so each subscription is bound to its
    // lifetime by the guard.
    const Guard guard = _life.guard();
    _subscriptions.emplace_back(
        _bridge->imageChosen.add([this, finished](PickedImagePtr image) { onImageChosen(finished, image); }, guard));
    _subscriptions.emplace_back(_bridge->cancelled.add(
        [this, finished] { settle(finished, Left(Value(ImagePickerFailure::CANCELLED))); }, guard));
    if (camera)
        _subscriptions.emplace_back(_bridge->cameraPermissionError.add(
            [this, finished](std::string text) { onPermissionError(finished, ImagePickerFailure::CAMERA_PERMISSION, text); },
            guard));
    else
        _subscriptions.emplace_back(_bridge->galleryPermissionError.add(
            [this, finished](std::string text) {
                onPermissionError(finished, ImagePickerFailure::GALLERY_PERMISSION, text);
            },
            guard));
    _subscriptions.emplace_back(
        _bridge->error.add([this, finished](std::string text) { onError(finished, text); }, guard));
    // Opened after all subscriptions are in place, so that an answer given during the call itself
    // is heard.
    if (camera)
        _bridge->showCamera(_maxWidth, _maxHeight, crop);
    else
        _bridge->showGallery(_maxWidth, _maxHeight, crop, anchor);
    return finished;
}

// On iOS an undetermined status may go on, and any status besides that and Authorized leads to the
// popup. Elsewhere only a gallery that is neither authorized nor denied is stopped.
bool MobileImagePicker::mayOpen(Source source, const TriggerFuturePtr& finished) {
    const bool camera = source == Source::Camera;
    const Permission status = camera ? _bridge->cameraPermissionStatus() : _bridge->galleryPermissionStatus();
    if (DeviceUtil::isiOS()) {
        if (status == Permission::Authorized || status == Permission::NotDetermined) return true;
    } else {
        // Android lets a denied gallery open (the system asks again); the camera always opens.
        if (camera || status == Permission::Authorized || status == Permission::Denied) return true;
        finished->fail();
        return false;
    }
    ScreenManager* s = ScreenManager::installedManager();
    if (!s) {
        finished->fail();
        return false;
    }
    const auto text = [](const char* key) { return Translations::getText(key); };
    FuturePtr answer = s->showTwoButtonPopupWithFuture(
        text(camera ? "CAMERA_SETTINGS_POPUP_TITLE" : "GALLERY_SETTINGS_POPUP_TITLE"),
        text(camera ? "CAMERA_SETTINGS_POPUP_MESSAGE" : "GALLERY_SETTINGS_POPUP_MESSAGE"),
        text("APP_NOTIF_SETTINGS_POPUP_YES_BTN"), text("DEVICE_NOTIF_SETTINGS_POPUP_NO_BTN"));
    // The popup can stay open for long, so its callback holds the bridge weakly and does not touch
    // the picker: the future still fails if the picker has gone meanwhile.
    std::weak_ptr<IImagePickerBridge> bridge = _bridge;
    answer->onResult([finished, bridge](const Either& result) {
        if (result.isRight())
            if (auto native = bridge.lock()) native->openSettings();
        // The request fails whichever button was pressed; after a visit to the settings a new
        // request is needed.
        finished->fail();
    });
    return false;
}

FuturePtr MobileImagePicker::getRecentImages(int count) {
    unsubscribe();
    auto finished = std::make_shared<TriggerFuture>();
    _finished = finished;
    _provider = std::string(ImageDisplayAttachment::RECENTS_PROVIDER);
    if (!_bridge) {
        finished->fail(Value(ImagePickerFailure::PICKER_ERROR));
        return finished;
    }
    const Guard guard = _life.guard();
    _subscriptions.emplace_back(_bridge->recentImagesLoaded.add(
        [this, finished](std::vector<PickedImagePtr> images) {
            // Null entries are left out, and a list that ends up empty still counts as success.
            Value list = Value::list();
            for (const auto& image : images)
                if (image) list.push(Value(std::static_pointer_cast<Object>(image)));
            settle(finished, Right(list));
        },
        guard));
    _subscriptions.emplace_back(_bridge->recentImagesPermissionError.add(
        [this, finished] {
            // Checked before logging, not just in settle, so that a signal for an answered request
            // leaves no log entry.
            if (finished->isComplete()) return;
            Logger::warn(RECENT_PERMISSION_WARNING);
            settle(finished, Left(Value(ImagePickerFailure::RECENT_IMAGES_PERMISSION)));
        },
        guard));
    _subscriptions.emplace_back(_bridge->error.add(
        [this, finished](std::string text) {
            if (finished->isComplete()) return;
            Logger::caughtError(Error(text, ErrorType::ERROR_IMAGE_PICKER.id()), true);
            // The caller gets the native text itself here, where onError gives the fixed
            // PICKER_ERROR reason.
            settle(finished, Left(Value(text)));
        },
        guard));
    // Recent pictures are asked for with the class maxima; this picker's own _maxWidth and
    // _maxHeight apply to the camera and the gallery.
    _bridge->loadRecentImages(count, MAX_IMAGE_WIDTH, MAX_IMAGE_HEIGHT);
    return finished;
}

// Only the current request may end the listening, so an answer to an older one cannot cut off its
// successor. Listening ends before the future completes, so callbacks run by the completion find
// the picker no longer waiting.
void MobileImagePicker::settle(const TriggerFuturePtr& finished, const Either& result) {
    if (finished == _finished) unsubscribe();
    if (!finished->isComplete()) finished->completeEither(result);
}

// The choice is stored before the future completes, so that callbacks can read fileBytes,
// imageData and bitmapData at once. A null image still succeeds: the attachment is then 0 x 0 and
// the bitmap has no picture data.
void MobileImagePicker::onImageChosen(const TriggerFuturePtr& finished, const PickedImagePtr& image) {
    if (finished->isComplete()) return;
    _imagePickerData = image;
    const BitmapDataPtr data = image ? image->bitmapData : nullptr;
    auto attachment = std::make_shared<ImageDisplayAttachment>(
        "", data ? data->width() : 0, data ? data->height() : 0, _provider, data);
    if (image) attachment->fileBytes = image->fileBytes;
    _imageData = attachment;
    settle(finished, Right(Value(std::static_pointer_cast<Object>(std::make_shared<Bitmap>(data, true)))));
}

// The reason goes to the caller; the native text goes to the log alone.
void MobileImagePicker::onPermissionError(const TriggerFuturePtr& finished, const char* reason, const std::string& text) {
    if (finished->isComplete()) return;
    Logger::customError(ErrorType::ERROR_IMAGE_PICKER, std::string(reason) + ": " + text);
    settle(finished, Left(Value(reason)));
}

void MobileImagePicker::onError(const TriggerFuturePtr& finished, const std::string& text) {
    if (finished->isComplete()) return;
    Logger::caughtError(Error(std::string(ImagePickerFailure::PICKER_ERROR) + ": " + text,
                              ErrorType::ERROR_IMAGE_PICKER.id()),
                        true);
    settle(finished, Left(Value(ImagePickerFailure::PICKER_ERROR)));
}

void MobileImagePicker::unsubscribe() { _subscriptions.clear(); }

}  // namespace qx
