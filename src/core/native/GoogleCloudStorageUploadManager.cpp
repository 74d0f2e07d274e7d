#include "core/native/GoogleCloudStorageUploadManager.h"

#include <algorithm>
#include <optional>

#include "core/value/Json.h"

namespace qx {

namespace {

// The outcome of an upload's final status; nothing for a progress report or an unknown status.
std::optional<Either> outcomeOf(const std::string& status, const Value& value) {
    using U = IGoogleCloudStorageUpload;
    if (status == U::FILE_UPLOAD_DONE) {
        const Either parsed = Json::parse(value.toText());
        if (parsed.isLeft()) return Left(U::FILE_UPLOAD_ERROR);
        const Value& reply = parsed.getRight();
        if (reply.get("success") == Value(true)) return Right(reply);
        return Left(reply.get("error"));
    }
    if (status == U::FILE_UPLOAD_ERROR || status == U::NOT_SUPPORTED || status == U::FILE_TOO_BIG) return Left(status);
    return std::nullopt;
}

}  // namespace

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
        const double ratio = std::max(actualWidth / maxWidth, actualHeight / maxHeight);
        return {actualWidth / ratio, actualHeight / ratio};
    }
    return {actualWidth, actualHeight};
}

ProgressorPtr GoogleCloudStorageUploadManager::uploadWithFuture(const std::string& localPath, const Value& uploadData) {
    auto upload = std::make_shared<TriggerProgressor>();
    if (!_bridge) {
        upload->fail(Value(UPLOAD_NOT_SUPPORTED));
        return upload;
    }
    _bridge->uploadImage(localPath, uploadData.get("uploadUrl").toText(), Json::stringify(uploadData.get("uploadFields")),
                         MAX_UPLOAD_SIZE, MAX_UPLOAD_SIZE, [upload](const std::string& status, const Value& value) {
                             if (status == FILE_UPLOAD_PROGRESS) {
                                 upload->updateProgress(value.toNumber());
                                 return;
                             }
                             if (auto outcome = outcomeOf(status, value)) upload->completeEither(*outcome);
                         });
    return upload;
}

}  // namespace qx
