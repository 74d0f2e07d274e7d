/*
 * Stands in the chat list for a text while it is sent: createForSending copies text, app data and
 * stamp into a new item and keeps the send's future, which retry later swaps.
 */
#include "chat/PendingConfirmationMessage.h"

#include "core/sdk/VonoSdkKey.h"

namespace qx {

PendingConfirmationMessage::PendingConfirmationMessage() = default;

PendingConfirmationMessage::~PendingConfirmationMessage() = default;

PendingConfirmationMessagePtr PendingConfirmationMessage::createForSending(const std::string& text,
                                                                           const FuturePtr& completion,
                                                                           const Value& appData,
                                                                           const std::string& sentStamp) {
    auto item = std::make_shared<PendingConfirmationMessage>();
    item->_completion = completion;
    item->setRawData(vono_sdk, text);
    if (!appData.isNull()) item->mergeAppData(vono_sdk, appData);
    item->setDefaultsForSending(vono_sdk, sentStamp);
    return item;
}

void PendingConfirmationMessage::retry(const FuturePtr& attempt) {
    // Replaced before the dispatch, so listeners reading completion() see the new attempt.
    _completion = attempt;
    onRetry.dispatch();
}

}  // namespace qx
