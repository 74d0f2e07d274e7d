#pragma once

#include <memory>
#include <string>

#include "chat/ISendingMessage.h"
#include "chat/services/VonoTextMessage.h"

namespace qx {

class PendingConfirmationMessage;
using PendingConfirmationMessagePtr = std::shared_ptr<PendingConfirmationMessage>;

// The list item of a text being sent: sender, "created" status and sent time as for sending; no
// chat and no id.
class PendingConfirmationMessage final : public VonoTextMessage, public ISendingMessage {
public:
    PendingConfirmationMessage();
    ~PendingConfirmationMessage() override;

    // sentStamp: the stamp of the send it stands for (the device clock when empty).
    static PendingConfirmationMessagePtr createForSending(const std::string& text, const FuturePtr& completion,
                                                          const Value& appData = {}, const std::string& sentStamp = {});

    FuturePtr completion() const override { return _completion; }
    void retry(const FuturePtr& attempt) override;

private:
    FuturePtr _completion;
};

}  // namespace qx
