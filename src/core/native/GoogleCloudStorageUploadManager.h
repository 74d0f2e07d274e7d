#pragma once

#include <memory>

#include "core/native/IGoogleCloudStorageUpload.h"
#include "core/native/IUploadBridge.h"

namespace qx {

// Picture upload to cloud storage over the native upload side. uploadWithFuture turns the
// statuses into an outcome (an UploadOperation): progress reports, then success with the parsed reply when its
// `success` is true, else failure with its `error`, "FILE_UPLOAD_ERROR" for a reply that is no
// JSON, or the failure status itself. Without a bridge uploads fail at once.
class GoogleCloudStorageUploadManager final : public IGoogleCloudStorageUpload {
public:
    // The box uploadWithFuture fits pictures into.
    static constexpr double MAX_UPLOAD_SIZE = 2048;
    // The failure of uploadWithFuture without a bridge.
    static constexpr const char* UPLOAD_NOT_SUPPORTED = "Upload not supported on this platform";

    explicit GoogleCloudStorageUploadManager(std::shared_ptr<IUploadBridge> bridge);

    // Passes the bridge's statuses on unchanged; without a bridge reports "NOT_SUPPORTED" at
    // once, so that the caller's upload ends.
    void uploadImageToServer(const std::string& localURL, const std::string& uploadURL, const std::string& uploadParams,
                             double maxWidth, double maxHeight, StatusCallback callback) override;
    // The fitted size (fitImageSize).
    ScreenPoint getImageSize(double maxWidth, double maxHeight, double actualWidth, double actualHeight) override;
    // Uploads to uploadData.uploadUrl with uploadData.uploadFields as a JSON text, fitted into
    // 2048 by 2048; fails with UPLOAD_NOT_SUPPORTED without a bridge.
    ProgressorPtr uploadWithFuture(const std::string& localPath, const Value& uploadData) override;

    // The size of a picture after fitting: when larger than the maxima and both are above 0,
    // both sides divided by the larger of the two ratios; otherwise the actual size.
    static ScreenPoint fitImageSize(double maxWidth, double maxHeight, double actualWidth, double actualHeight);
    // The upload uploadWithFuture started last, of any manager; null before the first.
    static ProgressorPtr lastUpload() { return lastUploadSlot(); }

private:
    static ProgressorPtr& lastUploadSlot();

    std::shared_ptr<IUploadBridge> _bridge;
};

}  // namespace qx
