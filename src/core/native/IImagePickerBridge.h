#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/PickedImage.h"
#include "core/native/ScreenRect.h"
#include "platform/Signal.h"

namespace qx {

// The device's one native image picker: permission statuses, the settings page, the camera,
// the gallery and the recent pictures. It answers through its signals; every picker waiting on
// it hears every answer.
class IImagePickerBridge {
public:
    enum class PermissionStatus { Authorized, NotDetermined, Denied, Other };

    virtual ~IImagePickerBridge() = default;

    virtual PermissionStatus cameraPermissionStatus() = 0;
    virtual PermissionStatus galleryPermissionStatus() = 0;
    // Opens the app's page in the device settings.
    virtual void openSettings() = 0;
    virtual void showCamera(int maxWidth, int maxHeight, bool crop) = 0;
    virtual void showGallery(int maxWidth, int maxHeight, bool crop, std::optional<ScreenRect> anchor) = 0;
    virtual void loadRecentImages(int count, int maxWidth, int maxHeight) = 0;

    // A picture was chosen.
    Signal<PickedImagePtr> imageChosen;
    // The player closed the picker without choosing.
    Signal<> cancelled;
    // The system refused access while the picker ran (the error text).
    Signal<std::string> cameraPermissionError;
    Signal<std::string> galleryPermissionError;
    // Any other failure (the error text).
    Signal<std::string> error;
    Signal<std::vector<PickedImagePtr>> recentImagesLoaded;
    Signal<> recentImagesPermissionError;
};

}  // namespace qx
