#pragma once

#include <functional>
#include <memory>

#include "core/async/TriggerFuture.h"
#include "shop/Playlist.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks the player to join a re-released playlist's mastery race for 5 power-ups, which resets
// the player's mastery on it. "JOIN" completes the future; "SEE_REWARDS" runs the see-rewards
// action; the overlay and the back key close it with nothing following. It shows the power-up
// balance while open.
class JoinRacePopup final : public TwoButtonPopup {
public:
    static constexpr const char* LINKAGE = "PopUpJoinRace";
    static constexpr const char* TRACKING_NAME = "join race popup";
    static constexpr const char* TOP_GRAPHIC_FRAME = "mastered";
    static constexpr double TEXT_MAX_HEIGHT = 110;
    static constexpr int TEXT_MAX_LINES = 3;
    static constexpr int SHRINK_STEPS = 10;

    JoinRacePopup(TriggerFuturePtr future, PlaylistPtr playlist, std::function<void()> seeRewards);
    ~JoinRacePopup() override;

protected:
    MovieClipPtr getView() override;
    void addedToStage() override;
    void setTextFieldsAndResize() override;
    void onButtonClick(const DisplayObjectPtr& button) override;

private:
    // Sizes a text to its content; past 3 lines it is held at 110 units with a smaller font. The
    // growth of its height.
    double sizeText(const std::shared_ptr<TextField>& field, const std::string& text);

    TriggerFuturePtr _future;
    PlaylistPtr _playlist;
    std::function<void()> _seeRewards;
    bool _seeRewardsChosen = false;
    std::shared_ptr<class MasteryStarsHelper> _stars;
};

}  // namespace qx
