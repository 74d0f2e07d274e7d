/*
 * Stands in for cloud uploads without sending anything: both upload calls append to public lists
 * in call order, and the test later settles them from there.
 */
#pragma once

#include <string>
#include <vector>

#include "core/native/IGoogleCloudStorageUpload.h"

namespace qx::test {

// An upload service that records uploads and hands out progressors the test completes.
class FakeGoogleCloudStorageUpload : public IGoogleCloudStorageUpload {
public:
    ~FakeGoogleCloudStorageUpload() override;
    struct Upload {
        std::string localPath;
        Value uploadData;
        TriggerProgressorPtr progressor;
    };
    std::vector<Upload> uploads;
    std::vector<StatusCallback> imageCallbacks;

    void uploadImageToServer(const std::string&, const std::string&, const std::string&, double, double,
                             StatusCallback callback) override {
        // Keeps only the callback and never runs it here, so the test must invoke it to report a
        // status.
        imageCallbacks.push_back(std::move(callback));
    }
    // Ignores the first two arguments: (100, 100, 640, 480) gives 640 by 480.
    ScreenPoint getImageSize(double, double, double actualWidth, double actualHeight) override {
        return {actualWidth, actualHeight};
    }
    ProgressorPtr uploadWithFuture(const std::string& localPath, const Value& uploadData) override {
        // The record and the caller share one new progressor, so completing uploads[0].progressor
        // reaches the first caller.
        uploads.push_back({localPath, uploadData, std::make_shared<TriggerProgressor>()});
        return uploads.back().progressor;
    }
};

}  // namespace qx::test
