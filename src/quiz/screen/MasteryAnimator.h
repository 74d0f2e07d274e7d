/*
 * Declares the animator together with the timings and clip names it works from. Callers may
 * preload the picture and take a mastery first; increaseUserMastery() then starts a chain of
 * private steps that continues through tween callbacks until the level-up ends or cleanUp() stops
 * it.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "playlists/MasteryItem.h"

namespace qx {

class AnimatedStar;
class Genre;
class QuizScreen;
struct Point;

// Flies mastery stars and bonus notes from the answered button to the player's current
// mastery star, fills it as each one lands and, once the level is complete, plays the level-up
// (at most once) and then lets the screen go on.
class MasteryAnimator {
public:
    static constexpr const char* STAR_CLIP = "quiz_ComboStar";
    static constexpr const char* NOTE_CLIP = "StreakNote";
    static constexpr const char* UNLOCK_CLIP = "quiz_LevelUpAnimation";
    static constexpr const char* SPARKLE_BURSTS[3] = {"sparkleBurst1Animation", "sparkleBurst2Animation",
                                                      "sparkleBurst3Animation"};
    static constexpr double UNLOCK_ANIMATION_DURATION = 3.5;
    static constexpr double FLIGHT_FACTOR = 0.5;
    // Gap between the starts of neighbouring stars: at 0.3 they leave at 0, 0.3 and 0.6.
    static constexpr double STAGGER = 0.3;
    static constexpr double FAST_FLIGHT_FACTOR = 0.3;
    static constexpr double FAST_STAGGER = 0.2;

    // The three values go to an AnimatedStar in this order.
    struct Spark {
        double duration;
        double delay;
        double rotation;
    };
    // Row k belongs to the clip's child "spark" + k. A level-up below mastering uses just the
    // first six rows, so their order matters.
    static constexpr Spark SPARKS[10] = {{0.8, 0, 0},      {1.2, 0, 0},     {1, 0, 0},       {0.8, 0.2, -180},
                                         {1, 0.2, 180},    {1.2, 0.2, -180}, {0.8, 0.1, 180}, {1, 0.1, 0},
                                         {1.2, 0.1, -180}, {0.8, 0.1, 0}};

    MasteryAnimator(const std::shared_ptr<QuizScreen>& quizScreen, bool fast);
    ~MasteryAnimator();
    // Running callbacks hold a plain this, so the object must stay where it is.
    MasteryAnimator(const MasteryAnimator&) = delete;
    MasteryAnimator& operator=(const MasteryAnimator&) = delete;

    // Takes a fresh tracked mastery from the screen.
    void initMastery();
    void increaseUserMastery(int starNumber, int bonusStarNumber, const std::shared_ptr<DisplayObject>& buttonClip,
                             bool isFirstNoteInvisible = false);
    void preloadPicture(const std::shared_ptr<Genre>& genre, double userXp);
    void cleanUp();

    // Empty before the first use and again from the start of a level-up.
    const std::optional<MasteryItem>& trackedMastery() const { return _mastery; }
    bool levelUpStarted() const { return _levelUpStarted; }
    const MovieClipPtr& unlockClip() const { return _unlockClip; }
    int visibleSparks() const;
    double flightFactor() const { return _flightFactor; }
    double stagger() const { return _stagger; }

private:
    std::shared_ptr<QuizScreen> liveScreen() const;
    void queueItem(QuizScreen& screen, int index, int total, int starNumber, const Point& start, const Point& target,
                   double flightTime);
    void landed(const std::shared_ptr<MovieClip>& item, int index, int total, bool isNote);
    void showSparkle(QuizScreen& screen, const MovieClip& item, int index);
    void checkForLevelUp();
    void createUnlockAnimation(QuizScreen& screen, bool mastered);
    void playSparks(bool mastered);
    void finishUnlockAnimation();

    std::weak_ptr<QuizScreen> _screen;
    double _flightFactor;
    double _stagger;
    std::optional<MasteryItem> _mastery;
    bool _firstItemHidden = false;
    bool _levelUpStarted = false;
    int _levelUpLevel = 0;
    // How far the player's panel moved left for the level-up, kept for the way back.
    double _slideDistance = 0;
    // Stays null until a preload delivers a picture.
    BitmapDataPtr _picture;
    MovieClipPtr _unlockClip;
    std::vector<std::unique_ptr<AnimatedStar>> _sparks;
    // Source of the guards given to tweens, timed calls, frame scripts and the picture callback.
    // Work started with a plain this needs one.
    Lifetime _life;
};

}  // namespace qx
