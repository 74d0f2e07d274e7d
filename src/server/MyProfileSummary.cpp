#include "server/MyProfileSummary.h"

#include <cmath>

#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

void MyProfileSummary::update(const Value& data) {
    ProfileSummary::update(data);
    if (const double installed = data.get("installDate").toNumber(); installed != 0) _installDate = std::trunc(installed);
    if (readText(data, "authToken", _authToken)) return;
    if (_authToken || !IGameHost::installed() || !SessionProxy::exists()) return;
    if (auto user = SessionProxy::instance().currentUser(); user && !user->serverToken().empty())
        _authToken = user->serverToken();
}

}  // namespace qx
