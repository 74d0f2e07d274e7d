#include "core/native/desktop/DesktopGoogleCloudStorageUpload.h"

#include <algorithm>

namespace qx {

ScreenPoint DesktopGoogleCloudStorageUpload::getImageSize(double maxWidth, double maxHeight, double actualWidth,
                                                          double actualHeight) {
    if (maxWidth > 0 && maxHeight > 0 && (actualWidth > maxWidth || actualHeight > maxHeight)) {
        const double ratio = std::max(actualWidth / maxWidth, actualHeight / maxHeight);
        return {actualWidth / ratio, actualHeight / ratio};
    }
    return {actualWidth, actualHeight};
}

ProgressorPtr DesktopGoogleCloudStorageUpload::uploadWithFuture(const std::string&, const Value&) {
    auto upload = std::make_shared<TriggerProgressor>();
    upload->fail(Value(NOT_SUPPORTED));
    return upload;
}

}  // namespace qx
