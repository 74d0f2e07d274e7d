#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/badges/PartyBadgeView.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/MobilePartyPopup.h"

namespace qx {

// Crafts two badges of one level and coins into one badge of the next level. The panel shows
// whether the player can craft (two or more badges of the level), the price and the coins;
// the server decides. A craft in flight ignores overlay taps; a failure ends in the error
// popup; a success plays the result animation with fireworks and offers the share and
// "awesome" buttons. Registered by class name; the screen manager shows it.
class PartyBadgeCraftingPopup : public MobilePartyPopup {
public:
    static constexpr const char* PANEL_LINKAGE = "PopUpPartyBadgeUpgrade";
    static constexpr const char* RESULT_LINKAGE = "UpgradingBadgesAnimation";
    // The frame (from 1) of the result animation at which the new badge appears.
    static constexpr int NEW_BADGE_FRAME = 50;

    PartyBadgeCraftingPopup(std::string badgeName, std::string badgeId, Value badgeLevelData, int fromLevel,
                            std::function<void()> onCrafted);
    ~PartyBadgeCraftingPopup() override;

    // The fireworks clip of a craft from that level.
    static std::string fireworksFor(int fromLevel);
    // The panel's growth for a craft from that level, in design units (0 when not above 0).
    static double extraHeight(int fromLevel, bool ready);
    // The title and text keys shown for a craft error type.
    static std::pair<std::string, std::string> errorTexts(const std::string& errorType);

    bool isReady() const { return _count >= 2; }
    bool isCrafting() const { return _crafting; }
    int count() const { return _count; }
    const MovieClipPtr& panel() const { return _panel; }
    // The result animation once a craft succeeded.
    const MovieClipPtr& result() const { return _result; }
    const MovieClipPtr& fireworks() const { return _fireworks; }
    const DisplayObjectPtr& shareButton() const { return _shareButton; }
    const DisplayObjectPtr& awesomeButton() const { return _awesomeButton; }

protected:
    void addedToStage() override;
    void onOrientationChanged() override;
    void trackCancelAndDismissPopup(Event* event) override;

private:
    void craft();
    void onCraftFailed(const Value& error);
    void onCrafted();
    void startFireworks();
    void placeResultButtons(double y);
    double buttonsRestY() const;
    void awesome();
    void share();

    std::string _badgeName;
    std::string _badgeId;
    int _fromLevel;
    int _count = 0;
    std::function<void()> _onCrafted;
    bool _crafting = false;
    MovieClipPtr _panel;
    MovieClipPtr _result;
    MovieClipPtr _fireworks;
    DisplayObjectPtr _shareButton;
    DisplayObjectPtr _awesomeButton;
    bool _canShare = false;
    std::vector<std::unique_ptr<PartyBadgeView>> _panelBadges;
    std::vector<std::unique_ptr<PartyBadgeView>> _resultBadges;
    ScopedConnection _craftTap;
    Connection _screenshot;
    Lifetime _alive;
};

}  // namespace qx
