#pragma once

#include <functional>
#include <string>

#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Whether to pick an existing picture (yes) or take a new photo (no), under the "photo" top
// graphic. A close by the overlay or the back key runs neither; the chosen callback runs before
// the popup is removed, so that it can wait for the removal.
class ChangeProfilePicturePopup : public TwoButtonPopup {
public:
    static constexpr const char* VIEW_LINKAGE = "profile_ChangePhotoPopUp";
    static constexpr const char* TOP_GRAPHIC_FRAME = "photo";

    ChangeProfilePicturePopup(std::function<void()> takePhotoCallback, std::function<void()> pickImageCallback,
                              const std::string& titleKey = "CHANGE_PHOTO_TITLE");

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;
    bool dismissPopup() override;

private:
    std::function<void()> _takePhotoCallback;
    std::function<void()> _pickImageCallback;
};

}  // namespace qx
