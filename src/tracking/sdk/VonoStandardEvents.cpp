/*
 * Turns each standard event into a record of named fields and passes it to the tracking service's
 * trackEvent. The calls keep no state besides the service reference, so they can come in any
 * order, but the service must outlive this object.
 */
#include "tracking/sdk/VonoStandardEvents.h"

#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {
// Keeps the order of the flows; no flows give an empty list, so "ins" and "outs" are present in
// every transaction record.
Value flowList(const std::vector<ExchangeFlow>& flows) {
    Value list = Value::list();
    for (const auto& flow : flows) list.push(flow.toObject());
    return list;
}
}  // namespace

VonoStandardEvents::VonoStandardEvents(TrackingService& tracking) : _tracking(tracking) {}

void VonoStandardEvents::pageView(const std::string& pageName, const std::string& pageSource) {
    _tracking.trackEvent(std::string(PAGE_VIEW), Value::object({{"pageName", pageName}, {"pageSource", pageSource}}));
}

void VonoStandardEvents::exchangeTransaction(const ExchangeTransaction& transaction,
                                             const std::vector<ExchangeFlow>& ins,
                                             const std::vector<ExchangeFlow>& outs, Value data) {
    // The default argument, or anything else that isn't an object, is replaced by an empty object,
    // because the fields below are set by name.
    if (!data.isObject()) data = Value::object();
    data.set("transaction", transaction.toObject());
    data.set("ins", flowList(ins));
    data.set("outs", flowList(outs));
    _tracking.trackEvent(std::string(ECONOMIC_TRANSACTION), data);
}

void VonoStandardEvents::loginAttempt(const std::string& loginMethod) {
    _tracking.trackEvent(std::string(LOGIN_ATTEMPT), Value::object({{"loginMethod", loginMethod}}));
}

void VonoStandardEvents::loginSuccess(const std::string& loginMethod, const std::string& userId) {
    _tracking.trackEvent(std::string(LOGIN_SUCCESS), Value::object({{"loginMethod", loginMethod}, {"userId", userId}}));
}

void VonoStandardEvents::loginError(const std::string& loginMethod, const std::string& loginErrorMessage) {
    _tracking.trackEvent(std::string(LOGIN_ERROR),
                         Value::object({{"loginMethod", loginMethod}, {"loginErrorMessage", loginErrorMessage}}));
}

}  // namespace qx
