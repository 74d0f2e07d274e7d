#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/loading/FileLoader.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GifDecoder.h"

namespace qx {

// An animated GIF load (at most MAX_BYTES): once the stream is in, a GIF decoder decodes a copy
// of the bytes and the load completes with a GifPlayer of its frames. A started load, decoding
// included, runs to its end.
class AnimatedGIFLoader : public FileLoader {
public:
    static constexpr std::int64_t MAX_BYTES = 5000000;
    static constexpr const char* DECODE_ERROR_TITLE = "AnimatedGIFLoader.onLoadGIFError";

    // The decoding policy and code arguments are taken as a picture load's and not used.
    AnimatedGIFLoader(std::string path, std::string type = FILESTREAM_ASYNC, int priority = DEFAULT_PRIORITY,
                      std::string decodingPolicy = "onDemand", bool allowCode = true,
                      std::optional<TypeConstraint> resultType = TypeConstraint::of<DisplayObject>(),
                      HttpRequest::Fields customHeaders = {});
    ~AnimatedGIFLoader() override;

    void finish() override;
    // The GIF player, once ready.
    const DisplayObjectPtr& content() const { return _content; }

protected:
    void onStreamComplete() override;
    void onDisposing() override;

private:
    std::unique_ptr<GifDecoder> _decoder;
    DisplayObjectPtr _content;
};

}  // namespace qx
