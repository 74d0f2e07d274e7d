#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/badges/PartyBadge.h"
#include "party/hub/PartyNotificationBadgeView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// The party types with their display toggle and reminder bell; leaving saves both lists.
class PartyNotificationSettingsScreen : public MobilePartyHeaderScreen, public ITransitionScreen {
public:
    static constexpr const char* TRACKING_NAME = "party notification settings";
    static constexpr const char* PANEL_LINKAGE = "PartyFilterPanel";
    static constexpr const char* INFO_LINKAGE = "FilteringHowtoMC";
    static constexpr const char* SEEN_NOTIF_POPUP = "seenPartyNotifPopup";
    // Margin and gap between panels.
    static constexpr double ROW_SPACING = 30;

    PartyNotificationSettingsScreen();
    ~PartyNotificationSettingsScreen() override;

    std::string headerType() const override;
    std::string headerText() const override;
    bool hasBackButton() const override { return true; }
    std::string getTrackingName() const override { return TRACKING_NAME; }
    void destroy() override;

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // Builds or rebuilds the panels and sets them from the player's lists.
    void setPartyTypesToNotify();

    const std::vector<std::unique_ptr<PartyNotificationBadgeView>>& panels() const { return _panels; }
    const std::shared_ptr<Sprite>& scrollContainer() const { return _scrollContainer; }
    // Which types the screen means to notify.
    const std::map<std::string, bool>& notifyCache() const { return _notifyCache; }
    // Whether leaving has begun (the screen is on its way back).
    bool isLeaving() const { return _leaving; }

protected:
    void init() override;
    void setup() override;
    void teardown() override;

private:
    void build();
    void buildPanels();
    void removePanel(PartyNotificationBadgeView& panel);
    void updateScrollBounds();
    void refreshBells();
    void onPanelClicked(PartyNotificationBadgeView& panel);
    void onNotifyToggled(PartyNotificationBadgeView& panel);
    void finishSwitchingOn(const std::string& type);
    void onBack();
    FuturePtr notificationsOffSequence();
    FuturePtr deviceStep();
    void leave();
    void rebuild();

    std::shared_ptr<Sprite> _scrollContainer;
    std::shared_ptr<ScrollController> _scroller;
    std::shared_ptr<Shape> _bottomEdge;
    MovieClipPtr _info;
    double _listTop = 0;
    bool _typesComputed = false;
    std::vector<PartyBadgePtr> _partyTypes;
    std::vector<std::unique_ptr<PartyNotificationBadgeView>> _panels;
    std::map<std::string, bool> _notifyCache;
    bool _wasEnabled = false;
    bool _leaving = false;
    ScopedConnection _back;
    ScopedConnection _foreground;
    ScopedConnection _deviceWait;
    ScopedConnection _orientation;
    // Ends the callbacks of one build (setup's answers, the sequence's steps).
    Lifetime _shown;
    Lifetime _life;
};

}  // namespace qx
