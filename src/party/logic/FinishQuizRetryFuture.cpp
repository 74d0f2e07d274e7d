/*
 * Decides on a retry by negating PartyService's lookup of the error.
 */
#include "party/logic/FinishQuizRetryFuture.h"

#include "party/logic/PartyService.h"

namespace qx {

bool FinishQuizRetryFuture::shouldRetryOnError(const Value& error) { return !PartyService::isInAllErrors(error); }

}  // namespace qx
