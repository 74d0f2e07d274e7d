/*
 * Answers picker requests through the signals of the bridge, using a file dialog for the gallery
 * and fixed replies for the camera and recent pictures. Replies are tied to _life, so none is
 * dispatched once the bridge is gone.
 */
#include "core/native/desktop/DesktopImagePickerBridge.h"

#include "core/native/desktop/DesktopPictureFile.h"
#include "platform/FileDialog.h"
#include "platform/Loop.h"

namespace qx {

void DesktopImagePickerBridge::showCamera(int, int, bool) {
    Loop::current().callLater(0, [this] { error.dispatch(NO_CAMERA); }, _life);
}

void DesktopImagePickerBridge::showGallery(int maxWidth, int maxHeight, bool, std::optional<ScreenRect>) {
    const Guard guard = _life.guard();
    FileDialog::openImageFile("Choose a picture", [this, guard, maxWidth, maxHeight](std::optional<std::string> path) {
        // The dialog may be answered after the bridge has been destroyed, so the guard is tested
        // before any member is touched.
        if (guard.expired()) return;
        if (!path) {
            cancelled.dispatch();
            return;
        }
        if (PickedImagePtr picture = DesktopPictureFile::readFitted(*path, maxWidth, maxHeight))
            imageChosen.dispatch(picture);
        else
            error.dispatch(UNREADABLE_PICTURE);
    });
}

void DesktopImagePickerBridge::loadRecentImages(int, int, int) {
    Loop::current().callLater(0, [this] { recentImagesLoaded.dispatch({}); }, _life);
}

}  // namespace qx
