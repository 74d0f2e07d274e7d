#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "party/hub/IPartyPackBanner.h"
#include "party/hub/IPartyProfileView.h"
#include "party/hub/PartyListItemView.h"
#include "party/hub/PartyListUpcomingItemView.h"
#include "party/logic/IPartyListScreen.h"
#include "party/logic/Party.h"
#include "party/logic/PartyLeague.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The party hub: below the party header bar, the pack banner and the live, ended and coming-up
// sections of the displayable parties (one row each, with a reminder bell), or the collect
// state while rewards wait. It keeps itself current with one clock per listed party and
// refreshes from the server each time it is shown. Registered as "PartyListScreen".
class PartyListScreen : public MobilePartyHeaderScreen, public ITransitionScreen, public IPartyListScreen {
public:
    static constexpr const char* LINKAGE_NAME = "PartyHomeScreenSprite";
    static constexpr const char* TRACKING_NAME = "party list";
    // The vertical gap of the layout.
    static constexpr double GAP = 15;
    static constexpr double HEADER_HEIGHT = 100;
    static constexpr const char* COLLECT_WARNING = "Collect button shouldn't be visible if I have nothing to collect";
    static constexpr const char* DISPOSED_WARNING = "Got live events update on disposed controller";

    PartyListScreen();
    ~PartyListScreen() override;

    std::string headerType() const override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    // Lays out the collect state, the banner and the three sections for the parties; deferred
    // behind a running filter tip.
    void setData(const std::vector<PartyPtr>& parties, int numToCollect);
    // Sets every row's bell from the current notification settings.
    void updateNotifications();
    // Asks the service for the parties (ignored while a refresh runs or off the display).
    void refreshEvents();
    // Rebuilds the list from the service's data.
    void onPartiesUpdated();
    // The filter tip, unless the player has seen it or one runs.
    void showFilteringTooltipifNecessary();
    // The first-time league popup when due, else the filter tip once the first data set came;
    // then the league background at rest, or the arrival of a league not introduced yet.
    void updatePartyLeague();
    // The league background at rest: the current league's, or the one below while the current
    // league has not been introduced.
    void setInitialPartyLeague();
    // The linkage name of a league's background; none for no league.
    static const char* leagueBackgroundClass(const PartyLeague* league);
    // The party profile header of the top section.
    const std::shared_ptr<IPartyProfileView>& profileView() const { return _profileView; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    void showTransitionFromBadgeScreen() override;
    // The exit to a party's details: completes with the colour block once played.
    FuturePtr doTransitionToDetails();
    // The exit to the reward claiming.
    FuturePtr doTransitionToClaimRewards();
    // Puts the layout back after an exit.
    void resetTransition();
    void destroy() override;
    void showLoadingWheel() override;
    void removeLoadingWheel() override;

    // --- For tests ---
    const MovieClipPtr& content() const { return _content; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    const ScrollControllerPtr& scroller() const { return _scroller; }
    const std::vector<std::unique_ptr<PartyListItemView>>& rows() const { return _rows; }
    const std::vector<std::unique_ptr<PartyListUpcomingItemView>>& upcomingRows() const { return _upcomingRows; }
    const std::map<std::string, std::unique_ptr<PartyTimeWatcher>>& timeWatchers() const { return _watchers; }
    const std::shared_ptr<IPartyPackBanner>& packBanner() const { return _banner; }
    const MovieClipPtr& liveNote() const { return _liveNote; }
    const MovieClipPtr& upcomingNote() const { return _upcomingNote; }
    const MovieClipPtr& tooltip() const { return _tooltip; }
    bool showingCollect() const { return _showingCollect; }
    bool loading() const { return _loading; }
    double contentTop() const { return _contentTop; }
    FuturePtr firstDataSet() const { return _firstDataSet; }
    const std::shared_ptr<Shape>& transitionShape() const { return _transitionShape; }
    const MovieClipPtr& topSection() const { return _topSection; }
    const MovieClipPtr& leagueBackground() const { return _leagueBackground; }
    const Timeline& leagueTimeline() const { return _leagueTimeline; }
    const Timeline& transitionTimeline() const { return _transitionTimeline; }
    // The display height in design units.
    static double displayHeight();

protected:
    void init() override;
    void setup() override;
    void teardown() override;
    double loadingWheelYPosition() const override;

private:
    void layoutSection(const MovieClipPtr& bar, const std::vector<PartyPtr>& parties, std::vector<PartyListItemView*>& pool,
                       double& y, bool showBarEvenWhenEmpty);
    void layoutNote(MovieClipPtr& note, int all, const char* manyKey, const char* oneKey, double& y);
    void layoutBanner(double& y);
    void removeBanner();
    void resizePools(int liveAndEnded, int upcoming);
    // Grows or shrinks one pool of rows to count, new rows made from the clip of that linkage.
    template <class View>
    void resizePool(std::vector<std::unique_ptr<View>>& rows, int count, const char* linkage);
    void connectRow(PartyListItemView& row);
    void createWatchers(const std::vector<PartyPtr>& parties);
    void showCollect();
    void hideCollect();
    void onCollect();
    void onRowClicked(PartyListItemView& row);
    void onBellClicked(PartyListItemView& row);
    void enablePartyType(const std::string& badgeId, const std::string& partyId);
    void ensureScroller();
    void updateScroller();
    void releaseScroller();
    void updateTopMask(double scrollY);
    void removeTooltip();
    void placeTabletTooltip(const DisplayObject& filter, DisplayObject* arrow);
    void destroyRows();
    void setupCollectElements();
    MovieClipPtr bar(const char* name) const;
    void buildProfileView();
    void onProfilePictureClicked();
    void fadeIn();
    // A new background of that class, masked to the top section's background and put just above
    // it; none when the art lacks the class.
    MovieClipPtr makeLeagueBackground(const char* linkage);
    void removeLeagueBackground();
    // Ends what the content holds (timelines, profile view, watchers, rows, header hooks).
    void endContent();
    DisplayObjectPtr topChild(const char* name) const;

    MovieClipPtr _content;
    MovieClipPtr _topSection;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<Sprite> _topMask;
    std::shared_ptr<Shape> _bottomLine;
    ScrollControllerPtr _scroller;
    MovieClipPtr _liveBar;
    MovieClipPtr _endedBar;
    MovieClipPtr _comingUpBar;
    MovieClipPtr _liveNote;
    MovieClipPtr _upcomingNote;
    MovieClipPtr _collectButton;
    MovieClipPtr _collectTrophy;
    MovieClipPtr _tooltip;
    std::vector<std::unique_ptr<PartyListItemView>> _rows;
    std::vector<std::unique_ptr<PartyListUpcomingItemView>> _upcomingRows;
    std::map<std::string, std::unique_ptr<PartyTimeWatcher>> _watchers;
    std::shared_ptr<IPartyPackBanner> _banner;
    std::shared_ptr<Shape> _transitionShape;
    PartyListItemView* _clickedRow = nullptr;
    PartyPtr _clickedParty;
    double _contentTop = 0;
    double _collectButtonY = 0;
    bool _firstTime = true;
    bool _loading = false;
    bool _showingCollect = false;
    bool _notificationsWereEnabled = false;
    bool _setupOrTransition = false;
    TriggerFuturePtr _firstDataSet = std::make_shared<TriggerFuture>();
    Timeline _collectTimeline;
    Timeline _tooltipTimeline;
    Timeline _transitionTimeline;
    Timeline _leagueTimeline;
    MovieClipPtr _leagueBackground;
    std::shared_ptr<IPartyProfileView> _profileView;
    double _pictureRestX = 0;
    double _pictureRestY = 0;
    double _pictureRestScale = 1;
    double _topBackgroundRestHeight = 0;
    bool _comingFromProfile = false;
    // The league step waiting for the service's next update.
    ScopedConnection _leagueRetry;
    // Layouts asked for while the tip runs, run after it.
    std::vector<std::function<void()>> _deferred;
    // Ends with the screen: late answers, watchers' listeners, the service's signal.
    Lifetime _life;
    // Ends at every teardown: what setup attached.
    Lifetime _shown;
    // Ends at every layout of the rows' taps.
    Lifetime _collectTaps;
    Lifetime _bannerListeners;
    // The rebuild after a party's change of state, and whether it refreshes first.
    Timer _stateChange;
    bool _refreshAfterStateChange = false;
    ScopedConnection _back;
    ScopedConnection _filterTap;
    ScopedConnection _orientation;
};

}  // namespace qx
