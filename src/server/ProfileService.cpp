#include "server/ProfileService.h"

#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/StackTrace.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &ProfileService::resetInstance);

std::unique_ptr<ProfileService>& current() {
    static std::unique_ptr<ProfileService> service;
    return service;
}

std::string callStack() {
    std::string out;
    for (const std::string& frame : StackTrace::frames(2, 8)) out += "\n\tat " + frame;
    return out;
}

}  // namespace

ProfileService& ProfileService::instance() {
    if (!current()) current() = std::make_unique<ProfileService>();
    return *current();
}

void ProfileService::resetInstance() { current().reset(); }

MyProfileSummaryPtr ProfileService::me() { return current() ? current()->_me : nullptr; }

ProfileSummaryPtr ProfileService::getCachedProfile(const std::string& id) const {
    auto it = _cache.find(id);
    return it == _cache.end() ? nullptr : it->second;
}

ProfileSummaryPtr ProfileService::processProfileData(const Value& userData, bool forceMe) {
    const Value& idValue = userData.get("userId");
    if (idValue.isNull()) {
        if (userData.has("id"))
            Logger::warn("trying to process wrong kind of data in processProfileData: " + callStack());
        return _me;
    }
    const std::string id = idValue.toText();
    ProfileSummaryPtr& entry = _cache[id];
    if (forceMe && entry && !std::dynamic_pointer_cast<MyProfileSummary>(entry)) {
        // The plain summary's fields go over to the own summary that replaces it.
        auto mine = std::make_shared<MyProfileSummary>();
        mine->ProfileSummary::operator=(*entry);
        entry = mine;
    }
    if (!entry) {
        const bool isMe = forceMe || (IGameHost::installed() && SessionProxy::instance().getUserId() == id);
        entry = isMe ? std::make_shared<MyProfileSummary>() : std::make_shared<ProfileSummary>();
    }
    ProfileSummaryPtr summary = entry;
    summary->update(userData);
    if (summary->pictureUrl() && IGameHost::installed()) SessionProxy::instance().addPicUrl(id, *summary->pictureUrl());
    if (auto mine = std::dynamic_pointer_cast<MyProfileSummary>(summary)) {
        const bool first = !_me;
        _me = mine;
        if (first) _onGotMe->complete(Value(mine));
    }
    return summary;
}

void ProfileService::saveMeData() {
    // The own summary has no stored form yet; nothing to write.
}

}  // namespace qx
