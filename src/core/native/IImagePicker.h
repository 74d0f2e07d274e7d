#pragma once

namespace qx {

// Camera, photo library and recent images (its operations belong to the chat feature).
class IImagePicker {
public:
    virtual ~IImagePicker() = default;
};

}  // namespace qx
