#pragma once

#include <string>
#include <vector>

#include "core/native/IUploadBridge.h"

namespace qx::test {

// A native upload side that records uploads; the test reports their statuses.
class FakeUploadBridge : public IUploadBridge {
public:
    ~FakeUploadBridge() override;
    struct Upload {
        std::string localURL;
        std::string uploadURL;
        std::string uploadParams;
        double maxWidth;
        double maxHeight;
        IGoogleCloudStorageUpload::StatusCallback callback;
    };
    std::vector<Upload> uploads;

    void uploadImage(const std::string& localURL, const std::string& uploadURL, const std::string& uploadParams,
                     double maxWidth, double maxHeight, IGoogleCloudStorageUpload::StatusCallback callback) override {
        uploads.push_back({localURL, uploadURL, uploadParams, maxWidth, maxHeight, std::move(callback)});
    }

    // Reports a status of the last upload.
    void report(const std::string& status, const Value& value = {}) {
        if (!uploads.empty() && uploads.back().callback) uploads.back().callback(status, value);
    }
};

}  // namespace qx::test
