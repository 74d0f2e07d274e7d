/*
 * Sends pictures through the native bridge and reports back by raw statuses or by a future.
 * uploadImageToServer hands the caller's callback to the bridge, while uploadWithFuture hands over
 * the status callback of a new UploadOperation and returns that operation. The size fitting is
 * plain arithmetic that neither upload path calls; both pass their maxima on to the bridge.
 */
#include "core/native/GoogleCloudStorageUploadManager.h"

#include <algorithm>
#include <exception>

#include "core/native/UploadOperation.h"
#include "core/value/Json.h"

namespace qx {


GoogleCloudStorageUploadManager::GoogleCloudStorageUploadManager(std::shared_ptr<IUploadBridge> bridge)
    : _bridge(std::move(bridge)) {}

void GoogleCloudStorageUploadManager::uploadImageToServer(const std::string& localURL, const std::string& uploadURL,
                                                          const std::string& uploadParams, double maxWidth,
                                                          double maxHeight, StatusCallback callback) {
    if (_bridge) {
        _bridge->uploadImage(localURL, uploadURL, uploadParams, maxWidth, maxHeight, std::move(callback));
        return;
    }
    if (callback) callback(NOT_SUPPORTED, Value());
}

ScreenPoint GoogleCloudStorageUploadManager::getImageSize(double maxWidth, double maxHeight, double actualWidth,
                                                          double actualHeight) {
    return fitImageSize(maxWidth, maxHeight, actualWidth, actualHeight);
}

ScreenPoint GoogleCloudStorageUploadManager::fitImageSize(double maxWidth, double maxHeight, double actualWidth,
                                                          double actualHeight) {
    if (maxWidth > 0 && maxHeight > 0 && (actualWidth > maxWidth || actualHeight > maxHeight)) {
        // Dividing both sides by the larger ratio keeps the proportions and brings both within
        // their limits: 4096 by 1024 in a 2048 box has ratios 2 and 0.5, giving 2048 by 512.
        const double ratio = std::max(actualWidth / maxWidth, actualHeight / maxHeight);
        return {actualWidth / ratio, actualHeight / ratio};
    }
    return {actualWidth, actualHeight};
}

ProgressorPtr& GoogleCloudStorageUploadManager::lastUploadSlot() {
    static ProgressorPtr slot;
    return slot;
}

ProgressorPtr GoogleCloudStorageUploadManager::uploadWithFuture(const std::string& localPath, const Value& uploadData) {
    auto upload = std::make_shared<UploadOperation>();
    // Stored before the bridge check, so an upload that fails at once is also the last upload; the
    // slot keeps it alive until the next call replaces it.
    lastUploadSlot() = upload;
    if (!_bridge) {
        upload->fail(Value(UPLOAD_NOT_SUPPORTED));
        return upload;
    }
    try {
        _bridge->uploadImage(localPath, uploadData.get("uploadUrl").toText(),
                             Json::stringify(uploadData.get("uploadFields")), MAX_UPLOAD_SIZE, MAX_UPLOAD_SIZE,
                             upload->statusCallback());
    } catch (const std::exception& e) {
        // A standard exception thrown while preparing or starting the upload becomes a failure of
        // the returned operation.
        upload->fail(Value(std::string(e.what())));
    }
    return upload;
}

}  // namespace qx
