#pragma once

#include <string>

#include "core/native/IFacebook.h"

namespace qx {

// The callbacks of one Facebook login flow and the choice among them when the SDK answers:
// every answered flow ends with exactly one of them, once.
class FacebookLoginFlow {
public:
    // The SDK's error text when the app is turned off on the social network's side.
    static constexpr const char* APPLICATION_TURNED_OFF = "APPLICATION_TURNED_OFF";
    // The error text of a failed flow whose answer carries none.
    static constexpr const char* GENERIC_ERROR = "GENERIC_ERROR";

    FacebookLoginFlow(IFacebook::Callback successCallback, IFacebook::Callback cancelledCallback,
                      IFacebook::ErrorCallback errorCallback);

    // Ends the flow with the SDK's answer: success when logged in, else cancelled when the
    // player cancelled, else the error callback with the error text (GENERIC_ERROR when it is
    // empty). The callbacks are dropped before the chosen one runs; later answers do nothing.
    void answer(bool success, bool cancelled, const std::string& errorText);
    // Whether the flow has been answered.
    bool isAnswered() const { return _answered; }

private:
    IFacebook::Callback _success;
    IFacebook::Callback _cancelled;
    IFacebook::ErrorCallback _error;
    bool _answered = false;
};

}  // namespace qx
