#pragma once

#include "core/native/IGoogleCloudStorageUpload.h"

namespace qx {

// Picture upload without a native upload side: uploads do nothing or fail with
// "Upload not supported on this platform"; the fitting of sizes works as everywhere.
class DesktopGoogleCloudStorageUpload final : public IGoogleCloudStorageUpload {
public:
    // The failure of uploadWithFuture.
    static constexpr const char* NOT_SUPPORTED = "Upload not supported on this platform";

    // Does nothing.
    void uploadImageToServer(const std::string&, const std::string&, const std::string&, double, double,
                             StatusCallback) override {}
    // Shrinks to fit when larger and both maxima are above 0, keeping the aspect ratio.
    ScreenPoint getImageSize(double maxWidth, double maxHeight, double actualWidth, double actualHeight) override;
    // Fails with NOT_SUPPORTED.
    ProgressorPtr uploadWithFuture(const std::string& localPath, const Value& uploadData) override;
};

}  // namespace qx
