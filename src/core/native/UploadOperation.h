#pragma once

#include <memory>
#include <string>

#include "core/async/Progressor.h"
#include "core/native/IGoogleCloudStorageUpload.h"

namespace qx {

// One upload of one file: progress from 0 to 1 that never goes back, then success with the
// upload endpoint's parsed reply when its `success` is true, else failure with its `error`,
// "FILE_UPLOAD_ERROR" for a reply that is no JSON, or the failure status itself.
class UploadOperation final : public Progressor {
public:
    // Takes one status of the native upload; unknown statuses and any after the end are ignored.
    void onStatus(const std::string& status, const Value& value);
    // The callback form of onStatus, holding the operation.
    IGoogleCloudStorageUpload::StatusCallback statusCallback();
    void fail(Value reason) { _fail(std::move(reason)); }
};

using UploadOperationPtr = std::shared_ptr<UploadOperation>;

}  // namespace qx
