#pragma once

#include "core/async/Future.h"
#include "platform/Signal.h"

namespace qx {

// A chat list item that stands for a send under way.
class ISendingMessage {
public:
    virtual ~ISendingMessage() = default;

    // The result of the current attempt.
    virtual FuturePtr completion() const = 0;
    // Replaces completion with the result of a new attempt and dispatches onRetry.
    virtual void retry(const FuturePtr& attempt) = 0;

    Signal<> onRetry;
};

}  // namespace qx
