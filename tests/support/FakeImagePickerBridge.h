#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/IImagePickerBridge.h"

namespace qx::test {

// A native image picker whose permission statuses a test sets and whose answers it sends
// through the bridge's signals; it records what it was asked to show.
class FakeImagePickerBridge : public IImagePickerBridge {
public:
    struct Shown {
        int maxWidth = 0;
        int maxHeight = 0;
        bool crop = false;
        std::optional<ScreenRect> anchor;
    };

    PermissionStatus cameraStatus = PermissionStatus::Authorized;
    PermissionStatus galleryStatus = PermissionStatus::Authorized;
    std::vector<Shown> cameras;
    std::vector<Shown> galleries;
    // The counts asked for recent pictures, with the maxima.
    std::vector<Shown> recentLoads;
    int settingsOpened = 0;

    PermissionStatus cameraPermissionStatus() override { return cameraStatus; }
    PermissionStatus galleryPermissionStatus() override { return galleryStatus; }
    void openSettings() override { ++settingsOpened; }
    void showCamera(int maxWidth, int maxHeight, bool crop) override { cameras.push_back({maxWidth, maxHeight, crop, {}}); }
    void showGallery(int maxWidth, int maxHeight, bool crop, std::optional<ScreenRect> anchor) override {
        galleries.push_back({maxWidth, maxHeight, crop, anchor});
    }
    void loadRecentImages(int count, int maxWidth, int maxHeight) override {
        recentLoads.push_back({maxWidth, maxHeight, false, ScreenRect{0, 0, double(count), 0}});
    }

    // A picture of that size with a few bytes, as the native picker would return it.
    static PickedImagePtr picture(int width, int height, std::uint32_t color = 0xFF3366CC) {
        return std::make_shared<PickedImage>(std::make_shared<BitmapData>(width, height, false, color),
                                             std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xD9});
    }
    void choose(int width = 40, int height = 30) { imageChosen.dispatch(picture(width, height)); }
};

}  // namespace qx::test
