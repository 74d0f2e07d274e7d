#pragma once

#include "core/native/IImagePickerBridge.h"
#include "platform/Lifetime.h"

namespace qx {

// The desktop's picker: the gallery is a file chooser, the picture fitted to the maxima; there
// is no camera (an error answers) and there are no recent pictures (an empty list answers).
// Every answer comes later on the loop.
class DesktopImagePickerBridge final : public IImagePickerBridge {
public:
    static constexpr const char* NO_CAMERA = "No camera on this device";
    static constexpr const char* UNREADABLE_PICTURE = "The chosen file is no picture";

    PermissionStatus cameraPermissionStatus() override { return PermissionStatus::Authorized; }
    PermissionStatus galleryPermissionStatus() override { return PermissionStatus::Authorized; }
    void openSettings() override {}
    void showCamera(int maxWidth, int maxHeight, bool crop) override;
    void showGallery(int maxWidth, int maxHeight, bool crop, std::optional<ScreenRect> anchor) override;
    void loadRecentImages(int count, int maxWidth, int maxHeight) override;

private:
    Lifetime _life;
};

}  // namespace qx
