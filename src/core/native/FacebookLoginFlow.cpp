/*
 * Settles one login attempt: the first answer picks a callback by outcome and uses up all three,
 * so the flow's hold on whatever they capture ends with that call.
 */
#include "core/native/FacebookLoginFlow.h"

#include <utility>

namespace qx {

FacebookLoginFlow::FacebookLoginFlow(IFacebook::Callback successCallback, IFacebook::Callback cancelledCallback,
                                     IFacebook::ErrorCallback errorCallback)
    : _success(std::move(successCallback)), _cancelled(std::move(cancelledCallback)), _error(std::move(errorCallback)) {}

void FacebookLoginFlow::answer(bool success, bool cancelled, const std::string& errorText) {
    if (_answered) return;
    // Set before any callback runs, so an answer made from inside one returns at the check above.
    _answered = true;
    // Taken out first: a callback may start the next flow on the same service.
    auto onSuccess = std::exchange(_success, nullptr);
    auto onCancelled = std::exchange(_cancelled, nullptr);
    auto onError = std::exchange(_error, nullptr);
    // Success wins when both flags are set; a chosen callback that is empty ends the flow
    // silently.
    if (success) {
        if (onSuccess) onSuccess();
    } else if (cancelled) {
        if (onCancelled) onCancelled();
    } else if (onError) {
        onError(errorText.empty() ? std::string(GENERIC_ERROR) : errorText);
    }
}

}  // namespace qx
