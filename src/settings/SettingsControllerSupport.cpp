/*
 * Gathers what is known of the player, device and app into one object and packs it into a signed
 * token. generateHashForZendesk builds a fresh context on each call, turns it into JSON, signs
 * that text with HMAC-SHA256 and wraps both in Base64.
 */
#include "settings/SettingsController.h"

#include "app/Game.h"
#include "app/config/GameConfig.h"
#include "app/config/SupportSettings.h"
#include "core/util/Base64.h"
#include "core/util/Digest.h"
#include "core/value/Json.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

Value SettingsController::supportContext() {
    Value session = Value::object();
    TrackingService::instance().applySessionStartParams(session);
    const auto me = ProfileService::me();
    std::shared_ptr<User> user;
    std::optional<std::string> userId;
    if (SessionProxy::exists()) {
        user = SessionProxy::instance().currentUser();
        userId = SessionProxy::instance().getUserId();
    }
    Value context = Value::object();
    context.set("qxusrn", me && me->username() ? Value(*me->username()) : Value());
    context.set("qxos", session.get("deviceOS"));
    context.set("qxdev", session.get("deviceModel"));
    context.set("qxver", std::string(GameConfig::APP_VERSION));
    context.set("qxid", userId ? Value(*userId) : Value());
    context.set("isvip", Game::isVip());
    context.set("isbuyer", user ? Value(user->cashSpent() > 0) : Value());
    context.set("lang", language());
    return context;
}

std::string SettingsController::generateHashForZendesk() {
    // The signature covers exactly this text, so the same string goes into the token as a JSON
    // string rather than as a nested object; stringifying the context a second time could yield
    // other bytes.
    const std::string data = Json::stringify(supportContext());
    const std::string sig = Digest::hmacSha256Hex(SupportSettings::SUPPORT_KEY, data);
    return Base64::encode(Json::stringify(Value::object({{"data", data}, {"sig", sig}})));
}

}  // namespace qx
