#pragma once

#include <optional>
#include <string>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

// Pictures the players uploaded, kept in the state and served back from "content/uploads/".
class UploadedPictures {
public:
    static constexpr const char* PATH = "content/uploads/";
    // The most bytes one picture may have.
    static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;

    // Keeps the bytes under key; the address they are served from. Fails with "FILE_TOO_BIG"
    // or "INVALID_INPUT" for bytes that are no PNG, JPEG or GIF.
    static std::string keep(EndpointContext& c, const std::string& key, const std::string& bytes);
    // The kept bytes of key; none when nothing is kept under it.
    static std::optional<std::string> bytesOf(EndpointContext& c, const std::string& key);
    // Serves "content/uploads/<key>".
    static void addEndpoints(EndpointTable& table);
};

}  // namespace qx::localserver
