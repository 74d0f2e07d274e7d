#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/ServerCallEvent.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// A free playlist for inviting Facebook friends who don't play, in three tiers: 5 friends, 10
// more, 15 more. The names invited so far are the player's "InvitedFacebookFriendsNameForPlaylist"
// flag; a completed tier claims the reward from the server and offers the playlist shop. The
// content is built once, after a flags fetch; coming back from the friend selector updates it.
class InviteFBFriendsForPlaylistInterstitial final : public InterstitialScreen {
public:
    static constexpr const char* CONTENT_LINKAGE = "InterstitialInviteFriendsFreePlaylist";
    static constexpr const char* INVITED_FLAG = "InvitedFacebookFriendsNameForPlaylist";
    static constexpr const char* SHOP_SOURCE = "interstitial";

    explicit InviteFBFriendsForPlaylistInterstitial(Value interstitial = {});
    ~InviteFBFriendsForPlaylistInterstitial() override;

    // The friends' full names, in order.
    static Value convertFbListToNameList(const std::vector<FacebookFriendPtr>& friends);
    // The server's reply to the claim.
    void onFreePlaylistAdded(const ServerCallEventPtr& event);
    // The friend selector's report: the friends just invited and all the friends it was given.
    void onFriendsInvited(const Value& invited, const Value& allFriends);

    // 5, 15 or 30; 0 before the content is built.
    int goal() const { return _goal; }
    // 0, 5 or 15: how many of the goal earlier tiers account for.
    int start() const { return _start; }
    const MovieClipPtr& content() const { return _content; }
    const MovieClipPtr& tierView() const { return _tierView; }
    const std::shared_ptr<TextField>& topText() const { return _topText; }
    const MovieClipPtr& inviteButton() const { return _inviteButton; }
    const MovieClipPtr& playlistButton() const { return _playlistButton; }
    const MovieClipPtr& loadingWheel() const { return _loadingWheel; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;

private:
    void build();
    void buildTierView(bool flagged, std::size_t invitedCount);
    void setRemainingText(int remaining);
    void showList(const std::vector<FacebookFriendPtr>& list);
    void onTierComplete(const std::vector<FacebookFriendPtr>& list);
    void onInvite();
    void onPlaylistButton();
    void centreContent();

    int _goal = 0;
    int _start = 0;
    MovieClipPtr _content;
    MovieClipPtr _tierView;
    std::shared_ptr<TextField> _topText;
    MovieClipPtr _inviteButton;
    MovieClipPtr _playlistButton;
    MovieClipPtr _loadingWheel;
    bool _setUp = false;
};

}  // namespace qx
