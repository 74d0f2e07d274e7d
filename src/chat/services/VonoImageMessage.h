#pragma once

#include <memory>
#include <utility>
#include <string>

#include "chat/services/VonoDataMessage.h"

namespace qx {

class VonoImageMessage;
using VonoImageMessagePtr = std::shared_ptr<VonoImageMessage>;

// A chat message of one picture: content {width, height, provider, url}.
class VonoImageMessage : public VonoDataMessage {
public:
    // Bounds of the size declared for a picture being sent; -1 keeps a picture's own size.
    static inline int maxWidth = -1;
    static inline int maxHeight = -1;

    explicit VonoImageMessage(std::string id = {});
    ~VonoImageMessage() override;

    // A new picture message in chat, prepared for upload of the file at localPath.
    static VonoImageMessagePtr createForSending(const std::shared_ptr<VonoChat>& chat, const std::string& localPath,
                                                int width, int height, const std::string& provider = {},
                                                const std::string& contentType = "image/jpeg");

    // A picture's size fitted into maxWidth by maxHeight (its own size while they are unset).
    static std::pair<double, double> fittedSize(int width, int height);

    // The declared size, and where the picture came from (null when absent).
    Value width() const { return rawData().get("width"); }
    Value height() const { return rawData().get("height"); }
    Value provider() const { return rawData().get("provider"); }
};

}  // namespace qx
