#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/display/BitmapData.h"

namespace qx {

// Decodes the bytes of a PNG, JPEG or GIF file (a GIF's first frame) into a picture on a later
// pass of the loop. Bytes in no known picture format are the I/O error UNKNOWN_TYPE_ERROR_ID;
// content that carries code (a code module) is a security error, whatever allowCode says:
// downloaded code is never run. Nothing is logged.
class ImageDecoder {
public:
    // The platform's number of content that no decoder recognises.
    static constexpr int UNKNOWN_TYPE_ERROR_ID = 2124;
    static constexpr const char* UNKNOWN_TYPE_TEXT = "Error #2124: Loaded file is an unknown type.";
    static constexpr const char* CODE_REFUSED_TEXT = "Loaded content carries code, which is refused.";

    // The kinds of content told apart by their first bytes.
    enum class Format { Unknown, Png, Jpeg, Gif, CodeModule };

    // What a decode reports: exactly one of these, unless cancelled first.
    struct Handlers {
        std::function<void(const BitmapDataPtr& picture)> complete;
        std::function<void(int id, const std::string& text)> ioError;
        std::function<void(const std::string& text)> securityError;
    };

    ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // The kind of content by its signature.
    static Format formatOf(const std::vector<std::uint8_t>& bytes);
    // Starts decoding a copy of the bytes; a decode in progress is dropped first.
    void decode(std::vector<std::uint8_t> bytes, bool allowCode, Handlers handlers);
    // Drops the decode in progress; nothing is reported.
    void cancel();
    // Whether a decode is in progress.
    bool isDecoding() const { return _pending.active(); }

private:
    void run(bool allowCode);

    std::vector<std::uint8_t> _bytes;
    Handlers _handlers;
    Timer _pending;
};

}  // namespace qx
