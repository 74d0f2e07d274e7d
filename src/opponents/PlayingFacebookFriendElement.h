#pragma once

#include <memory>

#include "opponents/FacebookFriend.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

// One suggested friend of the home friends strip (art homeScreen_FacebookFriend): the friend's
// public Facebook picture in place of `picture` and the playing name in `fbUserName`. Touches
// reach the element itself, never its parts.
class PlayingFacebookFriendElement : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "homeScreen_FacebookFriend";

    PlayingFacebookFriendElement();

    // The friend shown; setting one of the same Facebook id changes nothing.
    const FacebookFriendPtr& model() const { return _model; }
    void setModel(const FacebookFriendPtr& facebookFriend);

    const MovieClipPtr& art() const { return _art; }
    // The picture clip that replaced the placeholder; null before a friend is shown.
    const MovieClipPtr& pictureClip() const { return _pictureClip; }

private:
    MovieClipPtr _art;
    MovieClipPtr _pictureClip;
    FacebookFriendPtr _model;
};

// An invite slot of the home friends strip (art HomeScreenFacebookInviteFriend). Touches reach
// the element itself.
class InviteFacebookFriendElement : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "HomeScreenFacebookInviteFriend";

    InviteFacebookFriendElement();

    const MovieClipPtr& art() const { return _art; }

private:
    MovieClipPtr _art;
};

}  // namespace qx
