#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "server/AbstractProxy.h"

namespace qx {

class DisplayObjectContainer;
class MovieClip;
class ProfileDetails;

// Gets a player's profile details for a screen: from the profile-details cache when it holds
// them, else by a fetch while a loading wheel turns in the screen's container. The wheel and
// the cache listener end when the details arrive, when the fetch fails (the failure callback
// hears of it, else an error is logged) or when the container leaves the stage.
class ProfileDetailsLoaderView {
public:
    using Callback = std::function<void(const std::shared_ptr<ProfileDetails>&)>;
    using FailureCallback = std::function<void(const Value& error)>;

    ProfileDetailsLoaderView(std::string profileId, std::shared_ptr<DisplayObjectContainer> container, Callback callback,
                             FailureCallback onFailure = {});
    ~ProfileDetailsLoaderView();
    ProfileDetailsLoaderView(const ProfileDetailsLoaderView&) = delete;
    ProfileDetailsLoaderView& operator=(const ProfileDetailsLoaderView&) = delete;

    // Delivers the details to the callback, at once or after the fetch. Called once.
    void load();

    // The wheel while it is shown.
    const std::shared_ptr<MovieClip>& wheel() const { return _wheel; }
    bool isWaiting() const { return _wheel != nullptr; }

private:
    void onDetailsStored();
    void onFetchFailed(const Value& error);
    void stopWaiting();

    std::string _profileId;
    std::weak_ptr<DisplayObjectContainer> _container;
    Callback _callback;
    FailureCallback _onFailure;
    std::shared_ptr<ProfileDetails> _details;
    std::shared_ptr<MovieClip> _wheel;
    AbstractProxy::ListenerPtr _listener;
    Connection _removedFromStage;
    Lifetime _lifetime;
};

}  // namespace qx
