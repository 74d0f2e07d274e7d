/*
 * Holds two server-supplied values in one lazily made proxy and announces changes through keyed
 * updates. The setters store first and then trigger the update, so getAttr already yields the new
 * value for that key. The registered factory makes the proxy early and gives the game its purge
 * and listener count.
 */
#include "pvp/MatchProxy.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

std::unique_ptr<MatchProxy>& proxy() {
    static std::unique_ptr<MatchProxy> p;
    return p;
}

const InstanceResets::Registration matchProxyResetRegistration(InstanceResets::Game, &MatchProxy::resetInstance);

// The game object makes the proxy at start-up and purges it at logout.
const bool matchProxyRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("matchProxy", [](Game&) {
    MatchProxy::instance();
    GameServiceFactories::Made made;
    // The lambda looks the proxy up on each call instead of keeping a reference, which would
    // dangle after resetInstance.
    made.purge = [] { MatchProxy::instance().purge(); };
    made.listenerCount = [] { return MatchProxy::instance().getCount(); };
    return made;
});

}  // namespace

MatchProxy& MatchProxy::instance() {
    // Token is private to MatchProxy, so outside code cannot name it to construct a second proxy
    // despite the public constructor.
    auto& p = proxy();
    if (!p) p = std::make_unique<MatchProxy>(Token());
    return *p;
}

void MatchProxy::resetInstance() { proxy().reset(); }

Value MatchProxy::getBestMatchesDetails() {
    if (!_bestMatchesDetails.isList()) _bestMatchesDetails = Value::list();
    return _bestMatchesDetails;
}

void MatchProxy::setBestMatchesDetails(const Value& value) {
    // This check comes before the store, so listeners are not told again about a list they already
    // have.
    if (value.sameAs(_bestMatchesDetails)) return;
    _bestMatchesDetails = value;
    triggerUpdate(onUpdateBestMatchesDetails);
}

void MatchProxy::setNewChallengesDetails(const Value& value) {
    _newChallengesDetails = value;
    triggerUpdate(onUpdateNewChallengesDetails);
}

void MatchProxy::purge() {
    AbstractProxy::purge();
    setNewChallengesDetails(Value::list());
    setBestMatchesDetails(Value());
}

Value MatchProxy::getAttr(const std::string& key) const {
    if (key == onUpdateBestMatchesDetails) return _bestMatchesDetails;
    if (key == onUpdateNewChallengesDetails) return _newChallengesDetails;
    return Value();
}

}  // namespace qx
