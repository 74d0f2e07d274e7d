/*
 * Fits picture sizes through the shared upload manager's calculation and refuses uploads, as there
 * is nothing here to carry them out.
 */
#include "core/native/desktop/DesktopGoogleCloudStorageUpload.h"

#include "core/native/GoogleCloudStorageUploadManager.h"

namespace qx {

ScreenPoint DesktopGoogleCloudStorageUpload::getImageSize(double maxWidth, double maxHeight, double actualWidth,
                                                          double actualHeight) {
    return GoogleCloudStorageUploadManager::fitImageSize(maxWidth, maxHeight, actualWidth, actualHeight);
}

ProgressorPtr DesktopGoogleCloudStorageUpload::uploadWithFuture(const std::string&, const Value&) {
    // The progressor has already failed when the caller gets it, and the path and data are not
    // looked at.
    auto upload = std::make_shared<TriggerProgressor>();
    upload->fail(Value(NOT_SUPPORTED));
    return upload;
}

}  // namespace qx
