#pragma once

#include <functional>

#include "opponents/FriendsListScreen.h"
#include "ui/navigation/IFriendSelectorView.h"

namespace qx {

// The friends list that hands the tapped friend to its caller: every row reads "challenge"
// without a label, no game starts and no limit is checked; going back calls the close callback.
class SocialFeaturesFriendSelectorScreen : public FriendsListScreen, public IFriendSelectorView {
public:
    // Where the name sits in a row.
    static constexpr double NAME_Y = 32;

    explicit SocialFeaturesFriendSelectorScreen(const Value& friends = {}) : FriendsListScreen(friends) {}

    // IFriendSelectorView: the friends as update, and both callbacks.
    void setFriends(const Value& friendsArray, SelectionCallback selectionCallback,
                    std::function<void()> closeCallback) override;

    SelectionCallback selectionCallback;
    std::function<void()> closeCallback;

protected:
    void setupFbElement(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend, bool doLoad) override;
    void elementClickedAction(const FacebookFriendPtr& facebookFriend, const DisplayObjectPtr& row) override;
    void goBack() override;
};

}  // namespace qx
