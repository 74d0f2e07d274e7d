/*
 * Uploads a picture file as a multipart form post. uploadImage() checks address, fields and
 * picture first, then builds the whole body in memory and sends it. Early failures are reported
 * through the loop, later statuses straight from the transport's handlers. Each running upload
 * keeps its connection in _uploads under its own id until it ends, so several can run side by
 * side.
 */
#include "core/native/desktop/DesktopUploadBridge.h"

#include "core/native/desktop/DesktopPictureFile.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "platform/Random.h"
#include "platform/net/IHttpTransport.h"

namespace qx {

namespace {

using Upload = IGoogleCloudStorageUpload;

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// The upload fields as names and texts; none when the text is no JSON object.
std::optional<std::vector<std::pair<std::string, std::string>>> fieldsOf(const std::string& params) {
    // An empty text or a JSON null means no fields and the upload goes on; broken JSON, an array
    // or a number gives nullopt, which makes it fail.
    std::vector<std::pair<std::string, std::string>> fields;
    if (params.empty()) return fields;
    const Either parsed = Json::parse(params);
    if (parsed.isLeft()) return std::nullopt;
    const Value& object = parsed.getRight();
    if (object.isNull()) return fields;
    const ValueObject* entries = object.asObject();
    if (!entries) return std::nullopt;
    // Texts go in as they are, other values as JSON: {"key":"a","n":5} gives key=a and n=5.
    for (const auto& [name, value] : *entries)
        fields.emplace_back(name, value.isText() ? value.toText() : Json::stringify(value));
    return fields;
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    // Both separators count, so Windows paths work too; a path without any is the name itself.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string DesktopUploadBridge::multipartBody(const std::string& boundary,
                                               const std::vector<std::pair<std::string, std::string>>& fields,
                                               const std::string& fileName, const std::string& contentType,
                                               const std::vector<std::uint8_t>& bytes) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + FILE_FIELD + "\"; filename=\"" +
            fileName + "\"\r\nContent-Type: " + contentType + "\r\n\r\n";
    body.append(bytes.begin(), bytes.end());
    // The line break before the closing boundary belongs to the delimiter, not to the file, so the
    // picture's bytes arrive unchanged.
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

void DesktopUploadBridge::uploadImage(const std::string& localURL, const std::string& uploadURL,
                                      const std::string& uploadParams, double maxWidth, double maxHeight,
                                      IGoogleCloudStorageUpload::StatusCallback callback) {
    // Statuses come later on the loop, as a native upload's do.
    const auto report = [this, callback](std::string status, Value value = {}) {
        Loop::current().callLater(0, [callback, status, value] { if (callback) callback(status, value); }, _life);
    };
    const auto fields = fieldsOf(uploadParams);
    const PickedImagePtr picture = DesktopPictureFile::readFitted(localURL, maxWidth, maxHeight);
    // All three are checked before anything is sent, and each failure gives the same status.
    if (!isWebAddress(uploadURL) || !fields || !picture) return report(Upload::FILE_UPLOAD_ERROR);

    std::string boundary = "qxUpload";
    // Random digits make it unlikely that the boundary occurs inside a field or the picture, where
    // it would end the part early.
    for (int i = 0; i < 4; ++i) boundary += std::to_string(Random::current().nextInt(1000000));
    // A picture name ending like its bytes' type; the fitted picture may have become a PNG.
    const std::string type = DesktopPictureFile::contentType(picture->fileBytes);
    std::string name = fileNameOf(localURL);
    // The old ending stays in place: photo.jpg shrunk to a PNG is sent as photo.jpg.png.
    if (type == "image/png" && name.find(".png") == std::string::npos) name += ".png";

    HttpRequest request;
    request.url = uploadURL;
    request.body = multipartBody(boundary, *fields, name, type, picture->fileBytes);
    request.contentType = "multipart/form-data; boundary=" + boundary;

    const int id = _nextId++;
    // Shared, because the handlers fill and read these after this method has returned.
    auto reply = std::make_shared<std::string>();
    auto status = std::make_shared<int>(0);
    const Guard guard = _life.guard();
    // Erasing waits for the loop because it drops the connection whose handler is still running.
    // The guard is checked since the callback, called just before, may have destroyed the bridge.
    const auto end = [this, guard, id] {
        if (!guard.expired()) Loop::current().callLater(0, [this, id] { _uploads.erase(id); }, _life);
    };
    HttpHandlers handlers;
    handlers.status = [status](int code) { *status = code; };
    handlers.uploadProgress = [callback](std::int64_t sent, std::int64_t total) {
        // A total of 0 or less is skipped, which avoids dividing by zero; 250 of 1000 bytes
        // reports 0.25.
        if (callback && total > 0) callback(Upload::FILE_UPLOAD_PROGRESS, Value(double(sent) / double(total)));
    };
    handlers.progress = [reply](std::string_view bytes, std::int64_t, std::int64_t) { reply->append(bytes); };
    handlers.complete = [callback, reply, end] {
        if (callback) callback(Upload::FILE_UPLOAD_DONE, Value(*reply));
        end();
    };
    handlers.ioError = [callback, status, end](const HttpIoError&) {
        // 413 is HTTP's answer for a body that is too large. The code stays 0 when no status came,
        // which reports the general error.
        if (callback) callback(*status == 413 ? Upload::FILE_TOO_BIG : Upload::FILE_UPLOAD_ERROR, Value());
        end();
    };
    handlers.securityError = [callback, end](const std::string&) {
        if (callback) callback(Upload::FILE_UPLOAD_ERROR, Value());
        end();
    };
    _uploads[id] = IHttpTransport::current().send(request, std::move(handlers));
}

}  // namespace qx
