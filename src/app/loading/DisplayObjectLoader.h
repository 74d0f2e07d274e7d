#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/loading/FileLoader.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/ImageDecoder.h"

namespace qx {

// A picture load: once the stream is in, the platform's image decoder turns the bytes into a
// Bitmap (a GIF's first frame), and the load completes with it. Content that carries code is
// always refused. Only the loading code makes these; the app holds them as FileLoader.
class DisplayObjectLoader : public FileLoader {
public:
    DisplayObjectLoader(std::string path, std::string type = FILESTREAM_ASYNC, int priority = DEFAULT_PRIORITY,
                        std::string decodingPolicy = "onDemand", bool allowCode = true,
                        std::optional<TypeConstraint> resultType = TypeConstraint::of<DisplayObject>(),
                        HttpRequest::Fields customHeaders = {});
    ~DisplayObjectLoader() override;

    void finish() override;

    const std::string& decodingPolicy() const { return _decodingPolicy; }
    bool allowCode() const { return _allowCode; }
    // The decoded picture, once ready.
    const DisplayObjectPtr& content() const { return _content; }

protected:
    void onStreamComplete() override;
    void onDisposing() override;

private:
    std::string _decodingPolicy;
    bool _allowCode;
    std::unique_ptr<ImageDecoder> _decoder;
    DisplayObjectPtr _content;
};

}  // namespace qx
