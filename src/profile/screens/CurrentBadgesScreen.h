#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "server/ProfileDetails.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/navigation/IProfileListScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class BadgeListView;
class MoreHeader;
class PartyBadgeViewExtended;
class ProfileDetailsLoaderView;
class ScrollController;

// The badge collection of one profile, the player's own or another's, under the standard
// header: every badge of the catalogue in the special, collectible and rare sections. On the
// own profile a tap on a badge opens its crafting screen; coming back lays the badges out again,
// so a crafted level shows at once.
class CurrentBadgesScreen : public SafeEventDispatcher,
                            public ITransitionScreen,
                            public IDestroyable,
                            public IPageTracking,
                            public IProfileListScreen {
public:
    // The clip whose titles and descriptions the badge list fills.
    static constexpr const char* CONTAINER_LINKAGE = "profile_BadgeContainer";
    // Empty space after the last row.
    static constexpr double SCROLL_PADDING = 90;

    CurrentBadgesScreen();
    ~CurrentBadgesScreen() override;

    // Whose badges (a profile id object, or the id); takes the cached details, if any.
    void setProfileDetails(const Value& profileId) override;

    std::string getTrackingName() const override { return "profile badges"; }
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;
    void destroy() override;

    bool isMe() const;
    const std::string& profileId() const { return _profileId; }
    const ProfileDetailsPtr& profileDetails() const { return _details; }
    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const MovieClipPtr& container() const { return _container; }
    const std::shared_ptr<BadgeListView>& badgeList() const { return _badgeList; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }

private:
    void onAdded();
    void onRemoved();
    void build();
    void buildHeader();
    void render(const ProfileDetailsPtr& details);
    void layoutBadges();
    void setupScrolling();
    void openBadge(const std::shared_ptr<PartyBadgeViewExtended>& cell);
    void onOrientationChanged();
    void back();

    std::string _profileId;
    ProfileDetailsPtr _details;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _container;
    std::shared_ptr<BadgeListView> _badgeList;
    std::shared_ptr<ScrollController> _scroll;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    bool _built = false;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _badgeClicked;
    ScopedConnection _orientationListener;
    Lifetime _headerLife;
    Lifetime _lifetime;
};

}  // namespace qx
