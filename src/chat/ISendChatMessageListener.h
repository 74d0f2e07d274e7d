#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/ImageDisplayAttachment.h"
#include "core/async/Future.h"

namespace qx {

class ISendingMessage;

// How the chat list and the comment box reach the chat screen that holds them. A null retrying
// item means a new message; a given one is handed the new send instead of a new pending item.
class ISendChatMessageListener {
public:
    virtual ~ISendChatMessageListener() = default;

    // The future of the send.
    virtual FuturePtr sendTextMessage(const std::string& text, const std::shared_ptr<ISendingMessage>& retrying = nullptr) = 0;
    // Completes with the send's progressor once the chat is known.
    virtual FuturePtr sendImageMessage(const ImageDisplayAttachmentPtr& attachment,
                                       const std::shared_ptr<ISendingMessage>& retrying = nullptr) = 0;
    // coveredHeight: stage pixels the comment box or the keyboard covers at the bottom.
    virtual void repositionList(double coveredHeight = 0) = 0;
    virtual void profileClicked(const std::string& userId) = 0;
    virtual void showLinks(const std::vector<std::string>& links) = 0;
};

}  // namespace qx
