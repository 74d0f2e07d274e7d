#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/logic/Party.h"
#include "party/logic/PartyQuizMod.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"
#include "tracking/IPageContextTracking.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TextFieldProperties.h"
#include "ui/navigation/MobilePartyHeaderScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

// One boost row of the boost choice: its title, icon and cost, chosen (frame 2) or choosable
// (frame 1); a tap anywhere on the row is re-dispatched as its own CLICK.
class ShopItemView : public EventDispatcher {
public:
    static constexpr const char* CLICK = "ShopItemView.click";

    ShopItemView(std::shared_ptr<const PartyQuizMod> boost, MovieClipPtr sprite);
    ~ShopItemView() override;

    const std::string& itemId() const { return _boost->id(); }
    const std::shared_ptr<const PartyQuizMod>& boost() const { return _boost; }
    bool isSelected() const { return _selected; }
    const MovieClipPtr& sprite() const { return _sprite; }

    void setAsSelected(bool hideCloseButton = false);
    void setAsSelectable();
    // Scales the select button up and back (queued on the row's own timeline); a chosen row
    // does not pulse.
    void pulseButton();

private:
    void writeCost();

    std::shared_ptr<const PartyQuizMod> _boost;
    MovieClipPtr _sprite;
    bool _selected = false;
    Timeline _pulse;
    ScopedConnection _click;
};

// The choice of the pre-game boosts of a party round: one row per boost with its cost, a
// provisional power-up balance in the header, and Play, which hands the chosen ids to the party
// manager. A newer player gets a guided tutorial (the PartyBoostsTutorial clip) that gives the
// five power-ups both boosts cost. Registered by class name; the party manager opens it.
class ChoosePowerupsScreen : public MobilePartyHeaderScreen, public ITransitionScreen, public IPageContextTracking {
public:
    static constexpr const char* LINKAGE_NAME = "PartyBoostSelectionSprite";
    static constexpr const char* TUTORIAL_LINKAGE_NAME = "PartyBoostsTutorial";
    static constexpr const char* TRACKING_NAME = "party choose powerup";
    static constexpr const char* TUTORIAL_SEEN_FLAG = "boostTutorialSeen";
    static constexpr TimeMs PULSE_INTERVAL_MS = 4000;

    // Where the tutorial stands; it only ever moves forward.
    enum class TutorialStep { Off, Intro, WaitingForTap, Counting, WaitingForWindow, WindowOpen, Ended };

    explicit ChoosePowerupsScreen(PartyPtr party);
    ~ChoosePowerupsScreen() override;

    void setParty(PartyPtr party, bool isBoostTutorial = false);
    void setItemBought(const std::string& itemId);
    void setItemCancelled(const std::string& itemId);
    // Writes the count into the header counter and, while it exists, the tutorial counter.
    void setPowerupBalance(int numPowerups);
    // Writes the count into the tutorial clip's counter.
    void setNumPowerups(int num);

    std::string getTrackingName() const override { return TRACKING_NAME; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    std::uint32_t bgColor() const override { return BGCOLOR_WHITE; }

    void prepareForTransitionIn() override;
    void prepareForTransitionOut() override;
    void prepareForTransitionAsComplete() override {}

    void destroy() override;

    // --- For tests ---
    const MovieClipPtr& clip() const { return _clip; }
    const MovieClipPtr& tutorialClip() const { return _tutorial; }
    const std::vector<std::unique_ptr<ShopItemView>>& rows() const { return _rows; }
    bool isBoostTutorial() const { return _isBoostTutorial; }
    TutorialStep tutorialStep() const { return _step; }
    int tutorialPowerups() const { return _tutorialPowerups; }
    int provisionalBalance() const { return _balance; }
    std::vector<std::string> chosenIds() const;
    bool pulsing() const { return _pulseTimer.active(); }
    // Runs the orientation rebuild at once.
    void rebuildForOrientation() { onOrientationChanged(); }

protected:
    std::string headerType() const override { return IPartyHeaderView::TYPE_STATS_POWERUPS; }
    bool autoUpdatePowerups() const override { return false; }
    void init() override;
    void setup() override;
    void teardown() override;

private:
    void createClip();
    void decideTutorial();
    void layout();
    void applyTabletLayout();
    void buildRows();
    void recomputeBalance();
    void onRowClicked(ShopItemView& row);
    void onPlay();
    void onDescriptions();

    void startTutorial();
    void armTutorialButton();
    void onPowerupFlash();
    void onStepTwoDone();
    void openWindow();
    void pulse();
    void endTutorial();
    void removeTutorial();
    void onOrientationChanged();
    ShopItemView* row(const std::string& id) const;

    PartyPtr _party;
    MovieClipPtr _clip;
    std::vector<std::unique_ptr<ShopItemView>> _rows;
    std::map<std::string, std::shared_ptr<const PartyQuizMod>> _chosen;
    int _balance = 0;
    bool _isBoostTutorial = false;
    bool _laidOut = false;
    int _tutorialPowerups = 0;
    TutorialStep _step = TutorialStep::Off;
    MovieClipPtr _tutorial;
    std::optional<TextFieldProperties> _counterLayout;
    Timer _pulseTimer;
    Timer _windowTimer;
    Timer _secondPulse;
    Timeline _tutorialTimeline;
    double _boost0X = 0;
    double _playSpan = 0;
    bool _playWidened = false;
    PowerUpUIManager::SetCount _balanceCallback;
    ScopedConnection _back;
    ScopedConnection _orientation;
    ScopedConnection _play;
    ScopedConnection _descriptions;
    ScopedConnection _onAddedBalance;
    ScopedConnection _greatTap;
    std::vector<ScopedConnection> _rowClicks;
    std::vector<ScopedConnection> _tutorialSignals;
    std::shared_ptr<DisplayObject> _paddingShape;
    Lifetime _life;
};

}  // namespace qx
