#pragma once

#include <map>
#include <memory>

#include "core/native/IUploadBridge.h"
#include "platform/Lifetime.h"
#include "platform/net/HttpConnection.h"

namespace qx {

// The desktop's upload side: posts the fields and the picture file (fitted to the maxima) as
// a multipart form to the upload address through the platform's HTTP transport, reporting
// progress, then "FILE_UPLOAD_DONE" with the reply's text or a failure status.
class DesktopUploadBridge final : public IUploadBridge {
public:
    // The name of the form part that carries the file.
    static constexpr const char* FILE_FIELD = "file";

    void uploadImage(const std::string& localURL, const std::string& uploadURL, const std::string& uploadParams,
                     double maxWidth, double maxHeight, IGoogleCloudStorageUpload::StatusCallback callback) override;

    // The multipart body of the fields (name, text) and the file part.
    static std::string multipartBody(const std::string& boundary,
                                     const std::vector<std::pair<std::string, std::string>>& fields,
                                     const std::string& fileName, const std::string& contentType,
                                     const std::vector<std::uint8_t>& bytes);

private:
    std::map<int, HttpConnection> _uploads;
    int _nextId = 0;
    Lifetime _life;
};

}  // namespace qx
