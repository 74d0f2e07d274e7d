#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/logic/IPartyGameplayView.h"
#include "party/logic/IPostgameView.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Signal.h"
#include "platform/display/DisplayObject.h"

namespace qx {

class IQuizTimingConfig;
class Party;
class Playlist;

// The screen a party round is played on, as the round controller drives it, in this order:
// pregame (music, playlist, opponents, downloads, countdown), questions, postgame. The screen
// holds the views; the controller holds them weakly.
class IPartyRoundScreen {
public:
    virtual ~IPartyRoundScreen() = default;

    virtual void setQuizConfig(std::shared_ptr<IQuizTimingConfig> config) = 0;
    // Shows the pregame and starts its music.
    virtual void startPregameLoadingSound(const std::string& badgeId) = 0;
    // Completes once the playlist is shown.
    virtual FuturePtr revealPlaylist(const std::shared_ptr<Party>& party, const std::shared_ptr<Playlist>& playlist) = 0;
    // Binds the portraits to the round; completes once the opponents have dropped in.
    virtual FuturePtr revealOpponents(const PartyQuizPlaythroughPtr& playthrough) = 0;
    virtual void onSongsLoadingStart() = 0;
    virtual void onSongsLoadingEnd() = 0;
    // One percentage (0 to 100) per clip.
    virtual void updateDownloadingProgress(const std::vector<int>& percentages) = 0;
    // Whether the screen is on the display.
    virtual bool isActive() const = 0;
    // Completes when the countdown has ended; failed without the pregame.
    virtual FuturePtr showCountdown() = 0;
    // Hides the pregame and hands out the question phase.
    virtual std::shared_ptr<IPartyGameplayView> setupGameplayView() = 0;
    // Redraws the portraits after a completed question.
    virtual void updatePlayerViews() = 0;
    // While set, answer touches are ignored.
    virtual void setPaused(bool paused) = 0;
    // Drops the question phase and hands out the postgame.
    virtual std::shared_ptr<IPostgameView> setupPostgameView() = 0;
    // Fired once, with the screen, when it is destroyed.
    virtual Signal<DisplayObjectPtr>& onDestroy() = 0;
};

}  // namespace qx
