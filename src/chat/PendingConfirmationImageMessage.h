#pragma once

#include <memory>
#include <string>

#include "chat/ISendingMessage.h"
#include "chat/ImageDisplayAttachment.h"
#include "chat/services/VonoImageMessage.h"
#include "core/async/Progressor.h"
#include "platform/Lifetime.h"

namespace qx {

class PendingConfirmationImageMessage;
using PendingConfirmationImageMessagePtr = std::shared_ptr<PendingConfirmationImageMessage>;

// The list item of a picture being sent. It follows the progressor it was made with: progress,
// then the sent message's content and the picture cached under its address. A retry replaces
// completion only.
class PendingConfirmationImageMessage final : public VonoImageMessage, public ISendingMessage {
public:
    PendingConfirmationImageMessage();
    ~PendingConfirmationImageMessage() override;

    static PendingConfirmationImageMessagePtr createForSending(const ImageDisplayAttachmentPtr& attachment,
                                                               const ProgressorPtr& uploadProgress,
                                                               const Value& appData = {});

    FuturePtr completion() const override { return _uploadProgress; }
    void retry(const FuturePtr& attempt) override;

    const ImageDisplayAttachmentPtr& imageAttachment() const { return _imageAttachment; }

private:
    void onSent(const Value& sent);

    FuturePtr _uploadProgress;
    ImageDisplayAttachmentPtr _imageAttachment;
    Lifetime _lifetime;
};

}  // namespace qx
