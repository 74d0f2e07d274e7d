/*
 * Keeps profile details and raw opponent entries in two tables keyed by id, both judged by age on
 * reading rather than removed by a timer. Storing details stamps them and notifies listeners, who
 * then look the details up themselves. A lookup with the collecting flag also empties both tables
 * once too many ids are held.
 */
#include "server/ProfileProxy.h"

#include <memory>

#include "platform/InstanceResets.h"
#include "platform/Loop.h"

namespace qx {

namespace {

std::unique_ptr<ProfileProxy>& profileProxyProxy() {
    static std::unique_ptr<ProfileProxy> p;
    return p;
}

const InstanceResets::Registration profileProxyResetRegistration(InstanceResets::Game, &ProfileProxy::resetInstance);

}  // namespace

ProfileProxy& ProfileProxy::instance() {
    auto& p = profileProxyProxy();
    if (!p) p = std::make_unique<ProfileProxy>(Token());
    return *p;
}

// Destroys the proxy, so references taken from instance() must not be kept across it.
void ProfileProxy::resetInstance() { profileProxyProxy().reset(); }

double ProfileProxy::now() { return Loop::current().epochMs() / 1000.0; }

ProfileDetailsPtr ProfileProxy::getProfileDetails(const std::string& profileId, bool gCollectionActivated) {
    // The clearing comes before the lookup, so with 51 ids held even a fresh entry for profileId
    // is dropped and null returned; 50 ids are still kept.
    if (gCollectionActivated && _details.size() > MAX_STORED_PROFILE_DETAILS) {
        _details.clear();
        _opponents.clear();
        ProfileDetails::emptySharedSongs();
    }
    auto it = _details.find(profileId);
    if (it == _details.end()) return nullptr;
    Entry& entry = it->second;
    // Details stored at 1000 s are returned at 2799 s and released at 2800 s.
    if (entry.details && now() - entry.storedAt < EXPIRY_SECONDS) return entry.details;
    entry.details.reset();
    return nullptr;
}

ProfileDetailsPtr ProfileProxy::getProfileDetailsFromProfileId(const ProfileId& profileId, bool gCollectionActivated) {
    if (!profileId.getOpponentId()) return nullptr;
    return getProfileDetails(*profileId.getOpponentId(), gCollectionActivated);
}

void ProfileProxy::setProfileDetails(const ProfileDetailsPtr& details) {
    if (!details || !details->getId()) return;
    _details[*details->getId()] = Entry{now(), details};
    triggerUpdate(std::string(PROFILE_DETAILS_KEY));
}

void ProfileProxy::removeProfileDetails(const std::string& profileId) { _details.erase(profileId); }

void ProfileProxy::setOpponentProfileDetailsList(const Value& reply) {
    const Value::List* opponents = reply.get("opponents").asList();
    if (!opponents) return;
    // One stamp for the whole list lets its entries expire together.
    const double stamp = now();
    for (const Value& entry : *opponents) {
        if (!entry.isObject() || entry.get("id").isNull()) continue;
        // The copy keeps the stamp out of the caller's reply.
        Value stored = entry.deepCopy();
        stored.set("timestamp", stamp);
        _opponents.insert_or_assign(entry.get("id").toText(), std::move(stored));
    }
}

Value ProfileProxy::getOpponentProfileDetailsList(const ProfileDetailsPtr& details) const {
    if (!details) return Value();
    // Details without opponents give an empty object, which differs from the null given when an
    // opponent's entry is lacking.
    Value out = Value::object();
    const double t = now();
    for (const OpponentDetailsPtr& opponent : details->getOpponents()) {
        const auto& id = opponent->getOpponentId();
        auto it = id ? _opponents.find(*id) : _opponents.end();
        if (it == _opponents.end()) return Value();
        if (t - it->second.get("timestamp").toNumber(0) >= EXPIRY_SECONDS) return Value();
        out.set(*id, it->second);
    }
    return out;
}

void ProfileProxy::purge() {
    AbstractProxy::purge();
    _details.clear();
    _opponents.clear();
    triggerUpdate(std::string(PROFILE_DETAILS_KEY));
}

Value ProfileProxy::getAttr(const std::string&) const { return Value(); }

}  // namespace qx
