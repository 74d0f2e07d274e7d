#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Connection.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class TextField;

// The common part of the double-coins bottom buttons of the result screen: the drawn clip and
// the countdown to the end of the player's double coins that one of its text fields shows.
// The count starts with the first addition to the stage, reads the server clock on every
// 1000 ms tick and stops when less than one whole second is left; the first removal from the
// stage ends it for good. The screen that uses the clip sets its labels, looks and taps.
class GoldRushCountdownButton : public Sprite {
public:
    static constexpr const char* GOLD_RUSH_CAROUSEL_ENDING = "GOLD_RUSH_CAROUSEL_ENDING";
    static constexpr double TICK_MS = 1000;

    ~GoldRushCountdownButton() override;

    // Creates the timer and shows the countdown at once; the clip calls it on its first
    // addition to the stage.
    void startCountdown();

    // The drawn clip.
    const MovieClipPtr& view() const { return _view; }
    // The field that shows the countdown; null when the art has none.
    std::shared_ptr<TextField> countdownField() const;
    // Whether the timer runs.
    bool isCounting() const { return _goldRushTimer.active(); }

protected:
    GoldRushCountdownButton(std::string_view linkageName, std::string countdownFieldPath);

private:
    void updateOfferTimer();
    void onFirstRemoval();

    MovieClipPtr _view;
    std::string _countdownFieldPath;
    Timer _goldRushTimer;
    ScopedConnection _addedToStage;
    ScopedConnection _removedFromStage;
    bool _removed = false;
};

}  // namespace qx
