#pragma once

#include <string>

#include "core/native/IGoogleCloudStorageUpload.h"

namespace qx {

// The native upload side: sends a picture file, scaled to fit, to a cloud-storage address.
class IUploadBridge {
public:
    virtual ~IUploadBridge() = default;

    // Uploads the picture at localURL, fitted into maxWidth by maxHeight, to uploadURL with the
    // form fields of uploadParams (a JSON text); reports progress, then one final status.
    virtual void uploadImage(const std::string& localURL, const std::string& uploadURL, const std::string& uploadParams,
                             double maxWidth, double maxHeight, IGoogleCloudStorageUpload::StatusCallback callback) = 0;
};

}  // namespace qx
