/*
 * Turns the status texts of a native upload into the progress and the single outcome of a
 * Progressor. The function from statusCallback feeds onStatus, which sorts each status into
 * progress, completion or failure until the operation has ended.
 */
#include "core/native/UploadOperation.h"

#include "core/value/Json.h"

namespace qx {

void UploadOperation::onStatus(const std::string& status, const Value& value) {
    using U = IGoogleCloudStorageUpload;
    if (isComplete()) return;
    if (status == U::FILE_UPLOAD_PROGRESS) {
        _updateProgress(value.toNumber());
    } else if (status == U::FILE_UPLOAD_DONE) {
        const Either parsed = Json::parse(value.toText());
        if (parsed.isLeft()) return _fail(Value(U::FILE_UPLOAD_ERROR));
        const Value& reply = parsed.getRight();
        if (reply.get("success") == Value(true)) return _complete(reply);
        _fail(reply.get("error"));
    } else if (status == U::FILE_UPLOAD_ERROR || status == U::NOT_SUPPORTED || status == U::FILE_TOO_BIG) {
        _fail(Value(status));
    }
}

IGoogleCloudStorageUpload::StatusCallback UploadOperation::statusCallback() {
    // The operation must already be owned by a shared_ptr, or shared_from_this throws; the
    // captured pointer then keeps it alive as long as the callback exists.
    auto self = std::static_pointer_cast<UploadOperation>(shared_from_this());
    return [self](const std::string& status, const Value& value) { self->onStatus(status, value); };
}

}  // namespace qx
