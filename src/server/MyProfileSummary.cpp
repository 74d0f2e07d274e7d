/*
 * Merges server data into the signed-in player's profile and writes it back out as a value object.
 * Updates may be partial: a key that is absent leaves its field as it was, and the base class
 * handles its share first in both directions. The auth token can also come from the current
 * session's user when the data brings none.
 */
#include "server/MyProfileSummary.h"

#include <algorithm>
#include <cstdint>

#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserHelpers.h"

namespace qx {

namespace {

// Anything that is not a list gives an empty result.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    if (!list.isList()) return out;
    for (const Value& item : *list.asList()) out.push_back(item.toText());
    return out;
}

using user_helpers::listOf;

}  // namespace

void MyProfileSummary::update(const Value& data) {
    ProfileSummary::update(data);
    if (data.has("canEditUsername")) _canEditUsername = data.get("canEditUsername").toBool();
    if (data.has("disabledNotifCategories")) {
        // Null means unset, and toObject then leaves the key out; an empty list is kept as a list.
        const Value& categories = data.get("disabledNotifCategories");
        if (categories.isNull())
            _disabledNotifCategories.reset();
        else
            _disabledNotifCategories = textsOf(categories);
    }
    if (data.has("emails")) _emails = textsOf(data.get("emails"));
    // The self-comparison rejects NaN. Seconds become milliseconds, so 1700000000 is held as
    // 1700000000000, and toObject divides by 1000 again.
    if (const double seconds = data.get("installDate").toNumber(); seconds != 0 && seconds == seconds)
        _installDate = seconds * 1000.0;
    if (data.has("isNewAppUser")) _isNewAppUser = data.get("isNewAppUser").toBool();
    if (data.has("privacySettings")) {
        const Value& privacy = data.get("privacySettings");
        // Copied deeply, so later changes to the incoming data do not reach the profile.
        _privacySettings = privacy.isObject() ? privacy.deepCopy() : Value::object();
    }
    if (readText(data, "authToken", _authToken)) return;
    if (_authToken || !IGameHost::installed() || !SessionProxy::exists()) return;
    if (auto user = SessionProxy::instance().currentUser(); user && !user->serverToken().empty())
        _authToken = user->serverToken();
}

Value MyProfileSummary::toObject() const {
    Value out = ProfileSummary::toObject();
    out.set("canEditUsername", _canEditUsername);
    out.set("isNewAppUser", _isNewAppUser);
    out.set("emails", listOf(_emails));
    if (_disabledNotifCategories) out.set("disabledNotifCategories", listOf(*_disabledNotifCategories));
    out.set("privacySettings", _privacySettings.deepCopy());
    out.set("installDate", static_cast<std::int32_t>(static_cast<std::int64_t>(_installDate / 1000.0)));
    if (_authToken) out.set("authToken", *_authToken);
    return out;
}

// Puts the address first without duplicating it: adding b to [a, b] gives [b, a]. The front entry
// is what swapPrimaryEmail treats as primary.
void MyProfileSummary::addEmail(const std::string& email) {
    std::erase(_emails, email);
    _emails.insert(_emails.begin(), email);
}

}  // namespace qx
