#pragma once

namespace qx {

// The reasons a picker request fails with. A failure may also carry no reason (a permission
// missing before the native picker opened) or, for recent pictures, the native error text.
struct ImagePickerFailure {
    static constexpr const char* CANCELLED = "CANCELLED";
    static constexpr const char* CAMERA_PERMISSION = "CAMERA_PERMISSION";
    static constexpr const char* GALLERY_PERMISSION = "GALLERY_PERMISSION";
    static constexpr const char* RECENT_IMAGES_PERMISSION = "RECENT_IMAGES_PERMISSION";
    static constexpr const char* PICKER_ERROR = "PICKER_ERROR";
};

}  // namespace qx
