#pragma once

#include <memory>
#include <string>
#include <vector>

#include "opponents/CurrentOpponentView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/ProfileDetails.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UnstackableScreen.h"
#include "ui/navigation/ICurrentOpponentsScreen.h"
#include "ui/navigation/IProfileListScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class ProfileDetailsLoaderView;
class ScrollController;

// The opponents of one profile under three tabs that order the same list: online first, by
// name, by music compatibility. The opponents' information (online state and compatibility)
// arrives apart from the profile and is merged in whenever it comes. The history keeps the
// profile, the information, the tab and the scroll position; the rebuilt screen fetches nothing.
class CurrentOpponentsScreen : public Sprite,
                               public ITransitionScreen,
                               public UnstackableScreen,
                               public IDestroyable,
                               public IPageTracking,
                               public ICurrentOpponentsScreen,
                               public IProfileListScreen {
public:
    static constexpr const char* ONLINE_STATE = "onSt";
    static constexpr const char* NAME_STATE = "naSt";
    static constexpr const char* MUSIC_COMPATIBILITY_STATE = "muCoSt";
    static constexpr const char* TABS_LINKAGE_NAME = "CurrentOpponentsTabs";
    static constexpr double ROW_PITCH = 110;

    CurrentOpponentsScreen();
    ~CurrentOpponentsScreen() override;

    // IProfileListScreen: whose opponents (a profile id object, or the player id).
    void setProfileDetails(const Value& profileId) override;
    // ICurrentOpponentsScreen: the opponents' information; shown at once once the list exists.
    void update(const Value& information) override;

    std::string getTrackingName() const override { return "current opponents"; }
    Value getData() const override;
    std::string getClass() const override { return "CurrentOpponentsScreen"; }
    void renderWithData(const Value& data) override;
    void destroy() override;
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // Orders the opponents for a tab's state by the information (null: none arrived).
    static void order(std::vector<OpponentDetailsPtr>& opponents, const std::string& state, const Value& information);

    // Selects a tab by its state and renders again.
    void selectState(const std::string& state);
    const std::string& currentState() const { return _currentState; }
    const std::vector<std::shared_ptr<CurrentOpponentView>>& rows() const { return _rows; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    const MovieClipPtr& tabs() const { return _tabs; }
    const std::string& profileId() const { return _profileId; }

private:
    void onAdded();
    void onRemoved();
    void makeParts();
    void onProfile(const ProfileDetailsPtr& profile);
    void render();
    void setupScrolling();
    void updateVisibleRows();
    void onRowTap(PreviousOpponentView& row);
    void back();

    std::string _profileId;
    ProfileDetailsPtr _profile;
    Value _information;
    std::string _currentState;
    double _savedScrollPosition = 0;
    bool _alreadyDrawn = false;
    std::shared_ptr<MoreHeader> _header;
    MovieClipPtr _tabs;
    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<ScrollController> _scroll;
    std::unique_ptr<ProfileDetailsLoaderView> _loader;
    std::vector<std::shared_ptr<CurrentOpponentView>> _rows;
    double _rowHeight = 0;
    std::weak_ptr<PreviousOpponentView> _pressedRow;
    int _pressedY = 0;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _frameListener;
    ScopedConnection _orientationListener;
    Lifetime _stageLife;
    Lifetime _lifetime;
};

}  // namespace qx
