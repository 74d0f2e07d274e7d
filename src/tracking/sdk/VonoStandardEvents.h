#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value/Value.h"
#include "tracking/sdk/ExchangeFlow.h"
#include "tracking/sdk/ExchangeTransaction.h"

namespace qx {

class TrackingService;

// The standard events every app of the SDK shares, reached as Vono::tracking()->events(): each
// operation builds one record and hands it to TrackingService::trackEvent (never forced).
class VonoStandardEvents final {
public:
    static constexpr std::string_view FOCUSED_IN = "focusedIn";
    static constexpr std::string_view FOCUSED_OUT = "focusedOut";
    static constexpr std::string_view PAGE_VIEW = "pageView";
    static constexpr std::string_view ECONOMIC_TRANSACTION = "economicTransaction";
    static constexpr std::string_view LOGIN_ATTEMPT = "loginAttempt";
    static constexpr std::string_view LOGIN_SUCCESS = "loginSuccess";
    static constexpr std::string_view LOGIN_ERROR = "loginError";

    // Events of the tracking service (not owned; it owns this object).
    explicit VonoStandardEvents(TrackingService& tracking);
    VonoStandardEvents(const VonoStandardEvents&) = delete;
    VonoStandardEvents& operator=(const VonoStandardEvents&) = delete;

    // "pageView" with pageName and pageSource.
    void pageView(const std::string& pageName, const std::string& pageSource);
    // "economicTransaction": transaction, ins and outs written into data (or a new object), so
    // the caller's other fields travel with them; same-named caller fields are overwritten.
    void exchangeTransaction(const ExchangeTransaction& transaction, const std::vector<ExchangeFlow>& ins,
                             const std::vector<ExchangeFlow>& outs, Value data = Value());
    // "loginAttempt" with loginMethod.
    void loginAttempt(const std::string& loginMethod);
    // "loginSuccess" with loginMethod and userId (which the envelope then keeps).
    void loginSuccess(const std::string& loginMethod, const std::string& userId);
    // "loginError" with loginMethod and loginErrorMessage.
    void loginError(const std::string& loginMethod, const std::string& loginErrorMessage);

private:
    TrackingService& _tracking;
};

}  // namespace qx
