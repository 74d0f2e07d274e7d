#pragma once

#include <memory>
#include <string>
#include <vector>

#include "party/badges/IBadgeListView.h"
#include "party/badges/PartyBadge.h"
#include "party/badges/PartyProfileView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The player's party profile: the profile header (picture in the league frame, displayed
// badge, level meter) over two tabs, the badge collection and the four leagues with a check
// mark on the player's league. A badge opens its detail and crafting screen. Registered by
// class name; the party manager opens it, on the leagues tab from the first-time league popup.
class BadgeScreen : public MobilePartyHeaderScreen, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE_NAME = "PartyProfileContent";
    static constexpr const char* TAB_LINKAGE = "PartyProfileTab_111";
    // Where the picture's entry starts, in design units.
    static constexpr double PICTURE_START_X = 207.6;
    // Room added below the scrolled content, in design units.
    static constexpr double SCROLL_EXTRA = 30;

    explicit BadgeScreen(bool startOnLeaguesTab = false);
    ~BadgeScreen() override;

    std::string headerType() const override;
    std::string headerText() const override;
    std::string getTrackingName() const override { return "party badge"; }
    void destroy() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // Hands the badges to the list and refits the scrolling.
    void setBadges(const std::vector<PartyBadgePtr>& badges);
    // Selects the leagues tab (without sound).
    void showLeaguesTab();
    PartyProfileView* profileView() const { return _profileView.get(); }
    Signal<PartyBadgePtr>& onDisplayBadgeSelected() { return _onDisplayBadgeSelected; }

    bool showingLeagues() const { return _leaguesShown; }
    const MovieClipPtr& content() const { return _content; }
    const std::shared_ptr<ScrollController>& scroller() const { return _scroller; }
    IBadgeListView* badgeList() const { return _badgeList.get(); }
    // The league whose check mark shows; none while none does.
    const PartyLeague* checkedLeague() const { return _checkedLeague; }

protected:
    void init() override;
    void setup() override;
    void teardown() override;

private:
    void buildContent();
    void selectBadgesTab(bool withSound);
    void selectLeaguesTab(bool withSound);
    void selectTab(bool leagues, bool withSound);
    void showLeague();
    void refitScrolling();
    void onOrientationChanged();
    MovieClipPtr part(const char* name) const;

    bool _startOnLeaguesTab;
    bool _firstSetup = true;
    bool _leaguesShown = false;
    MovieClipPtr _content;
    MovieClipPtr _badgeContainer;
    MovieClipPtr _leagueContainer;
    std::unique_ptr<PartyProfileView> _profileView;
    std::shared_ptr<IBadgeListView> _badgeList;
    std::shared_ptr<ScrollController> _scroller;
    double _pictureX = 0;
    const PartyLeague* _checkedLeague = nullptr;
    Signal<PartyBadgePtr> _onDisplayBadgeSelected;
    ScopedConnection _back;
    ScopedConnection _badgeSelected;
    ScopedConnection _partiesUpdated;
    ScopedConnection _orientation;
    Lifetime _contentLife;
    Lifetime _shown;
};

}  // namespace qx
