#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class QuizScreen;

// Builds everything the quiz screen shows, once, each object in the state in which the loading
// animation or the screen later reveals it, and tears it all down again in cleanUp.
class QuizScreenInitializer {
public:
    static constexpr const char* LEAD_INDICATOR = "quiz_LeadIndicator";
    static constexpr const char* VS_GRAPHIC = "quiz_VSGraphic";
    static constexpr const char* PLAYLIST_NAME = "loading_LoadingPlaylistName";
    static constexpr const char* SENT_BY = "LoadingSentByAnimation";
    static constexpr const char* LOADING_WHEEL = "loading_LoadingWheelAnimation";
    static constexpr const char* RETRIEVING_GAME = "LoadingRetrievingGame";
    static constexpr const char* TURN_IT_ON = "loading_FTUE_TurnItOn";
    static constexpr const char* GUESS_SONG_TOOLTIP = "QuizGuessSongTooltip";
    static constexpr const char* MULTIPLE_CHOICES = "quiz_MultipleChoices";
    static constexpr const char* DETAILS_TEXT = "GettingChallengeDetailsText";
    static constexpr const char* PROGRESS_BAR = "quiz_ProgressBar";
    static constexpr const char* POWER_UP_BUTTON = "quiz_PowerUpButton";
    static constexpr double PIE_SIZE = 278;
    // The VS graphic's top on tablets, in its own scaled units: below the playlist name, which
    // tablets show 135 down.
    static constexpr double TABLET_VS_Y = 295;

    struct ComboClip {
        const char* name;
        int firstFrame;
        int lastFrame;
    };
    static constexpr ComboClip COMBO_CLIPS[5] = {{"quiz_GoodJobAnimation", 23, 117},
                                                 {"quiz_GreatAnimation", 50, 130},
                                                 {"quiz_AmazingAnimation", 58, 124},
                                                 {"quiz_FantasticAnimation", 66, 117},
                                                 {"quiz_LegendaryAnimation", 63, 125}};

    QuizScreenInitializer() = default;
    ~QuizScreenInitializer();
    QuizScreenInitializer(const QuizScreenInitializer&) = delete;
    QuizScreenInitializer& operator=(const QuizScreenInitializer&) = delete;

    void init(const std::shared_ptr<QuizScreen>& quizScreen, bool isInFTUE);
    // The power-up button; called by init.
    void initializeFooter();
    void cleanUp();

    // On tablets in portrait: the shift that widening a button's background produced, times its scale.
    double answerButtonBgScaleDiff = 0;

    // The wheel's frame labels and their frames.
    const std::map<std::string, int>& wheelLabels() const { return _wheelLabels; }
    const MovieClipPtr& powerUpButtonClip() const { return _powerUpButton; }

private:
    void buildOpponentPhoto(QuizScreen& screen);
    void buildTopBar(QuizScreen& screen);
    void buildLoadingScene(QuizScreen& screen, bool isInFTUE);
    void buildWheel(QuizScreen& screen);
    void buildAnswers(QuizScreen& screen);
    void buildComboAnimations(QuizScreen& screen);

    std::weak_ptr<QuizScreen> _screen;
    MovieClipPtr _powerUpButton;
    std::map<std::string, int> _wheelLabels;
    std::vector<ScopedConnection> _listeners;
    Lifetime _life;
};

}  // namespace qx
