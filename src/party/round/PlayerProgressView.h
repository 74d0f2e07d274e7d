#pragma once

#include <array>
#include <memory>
#include <optional>

#include "party/logic/PartyPlayerQuizProgress.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"

namespace qx {

class TextField;

// One portrait of the round's avatar layer: the player's picture, name and score, standing at
// the height of the player's in-round rank (rank 1 highest) with a gradient ribbon hanging down
// to a common baseline. A portrait with a "blankAvatar" child can show it and flip to the
// picture. The portrait clip is composited as one layer.
class PlayerProgressView {
public:
    // The highest rank's y before the tablet adjustments.
    static constexpr double START_RANK_Y = 90;
    // How much higher than the lowest rank a phone's unranked portraits rest.
    static constexpr double UNRANKED_RAISE = 16;
    // The gradient's height while hidden, and its length below the height of rank 5.
    static constexpr double GRADIENT_HIDDEN_HEIGHT = 50;
    static constexpr double GRADIENT_EXTRA = 120;
    static constexpr double RANK_MOVE_TIME = 0.25;
    static constexpr double RANK_MOVE_STAGGER = 0.1;
    static constexpr double FLIP_HALF_TIME = 0.25;
    static constexpr double NAME_DROP_TIME = 0.75;

    // The rank heights (index 0 unranked, 1 to 5 the ranks) from a top y: computed by the first
    // view made, recomputed by reposition, shared by every view.
    static std::array<double, 6> computeRankHeights(double topY);
    static double rankHeight(int rank);
    static bool hasRankHeights() { return _rankHeights.has_value(); }
    // Forgets the table, as at program start.
    static void resetRankHeights() { _rankHeights.reset(); }

    PlayerProgressView(MovieClipPtr portrait, double topY);
    virtual ~PlayerProgressView();
    PlayerProgressView(const PlayerProgressView&) = delete;
    PlayerProgressView& operator=(const PlayerProgressView&) = delete;

    // Binds the portrait to a player of the round (null: none; the portrait keeps its look).
    virtual void setProgress(const PartyQuizPlaythroughPtr& playthrough, const PartyPlayerQuizProgressPtr& player);
    // Writes the score; once a question completes or a round resumes also moves to the rank.
    virtual void updateView();
    // Moves the portrait to the player's rank.
    virtual void updateRank();
    // Recomputes the shared rank heights, then redraws.
    void reposition(double topY);
    // Blank avatar to picture (only with a blank avatar).
    void doFlipAnimation();
    // Picture, name and score hidden, blank avatar shown (only with a blank avatar).
    void showBlankAvatar();
    virtual void hideRibbon();
    virtual void hideScoreAndRibbon();
    void hideName();
    // Stops and drops the view's timeline and tweens; a second call does nothing.
    virtual void dispose();

    const MovieClipPtr& sprite() const { return _portrait; }
    // The current picture clip.
    const DisplayObjectPtr& portraitClip() const { return _picture; }
    const PartyPlayerQuizProgressPtr& player() const { return _player; }
    int previousRank() const { return _previousRank; }
    const std::shared_ptr<TextField>& nameText() const { return _nameText; }
    const std::shared_ptr<TextField>& scoreText() const { return _scoreText; }
    const DisplayObjectPtr& gradient() const { return _gradient; }
    const DisplayObjectPtr& blankAvatar() const { return _blankAvatar; }
    const std::shared_ptr<Sprite>& flipContainer() const { return _flipContainer; }
    const Timeline& timeline() const { return _timeline; }

protected:
    bool disposed() const { return _disposed; }
    const PartyQuizPlaythroughPtr& playthrough() const { return _playthrough; }
    Lifetime& life() { return _life; }

private:
    void listenTo(const PartyQuizPlaythroughPtr& playthrough);

    static std::optional<std::array<double, 6>> _rankHeights;

    MovieClipPtr _portrait;
    DisplayObjectPtr _picture;
    std::shared_ptr<TextField> _nameText;
    std::shared_ptr<TextField> _scoreText;
    DisplayObjectPtr _gradient;
    DisplayObjectPtr _blankAvatar;
    std::shared_ptr<Sprite> _flipContainer;
    double _nameRestingY = 0;
    Timeline _timeline;
    PartyPlayerQuizProgressPtr _player;
    PartyQuizPlaythroughPtr _playthrough;
    ScopedConnection _stateListener;
    int _previousRank = 1;
    bool _disposed = false;
    Lifetime _life;
};

}  // namespace qx
