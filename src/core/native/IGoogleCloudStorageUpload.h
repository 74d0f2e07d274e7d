#pragma once

#include <functional>
#include <string>

#include "core/async/Progressor.h"
#include "core/value/Value.h"
#include "core/native/ScreenPoint.h"

namespace qx {

// Uploads pictures from local files to cloud storage at an address the game server hands out.
class IGoogleCloudStorageUpload {
public:
    // Reports an upload: a status text ("FILE_UPLOAD_PROGRESS", "FILE_UPLOAD_DONE", ...) and its value.
    using StatusCallback = std::function<void(const std::string& status, const Value& value)>;

    // The statuses of an upload: progress (the value a number), done (the value the reply's
    // JSON text), and the failures.
    static constexpr const char* FILE_UPLOAD_PROGRESS = "FILE_UPLOAD_PROGRESS";
    static constexpr const char* FILE_UPLOAD_DONE = "FILE_UPLOAD_DONE";
    static constexpr const char* FILE_UPLOAD_ERROR = "FILE_UPLOAD_ERROR";
    static constexpr const char* NOT_SUPPORTED = "NOT_SUPPORTED";
    static constexpr const char* FILE_TOO_BIG = "FILE_TOO_BIG";

    virtual ~IGoogleCloudStorageUpload() = default;

    // Uploads the picture, fitted into maxWidth by maxHeight, with the form fields of
    // uploadParams (a JSON text); progress reports, then one final status.
    virtual void uploadImageToServer(const std::string& localURL, const std::string& uploadURL,
                                     const std::string& uploadParams, double maxWidth, double maxHeight,
                                     StatusCallback callback) = 0;
    // The size of a picture after fitting: shrunk to fit when larger and both maxima are above 0.
    virtual ScreenPoint getImageSize(double maxWidth, double maxHeight, double actualWidth, double actualHeight) = 0;
    // Uploads the file to uploadData.uploadUrl with uploadData.uploadFields, fitted into 2048 by 2048.
    virtual ProgressorPtr uploadWithFuture(const std::string& localPath, const Value& uploadData) = 0;
};

}  // namespace qx
