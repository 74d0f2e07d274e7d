#pragma once

#include <memory>

#include "core/async/RetryFuture.h"

namespace qx {

class FinishQuizRetryFuture;
using FinishQuizRetryFuturePtr = std::shared_ptr<FinishQuizRetryFuture>;

// The sending of a round's result: repeated at once after a failure while retries remain, unless
// the server refused it with one of the party codes that are never retried (ALL_ERRORS).
class FinishQuizRetryFuture : public RetryFuture {
public:
    using RetryFuture::RetryFuture;

protected:
    bool shouldRetryOnError(const Value& error) override;
};

}  // namespace qx
