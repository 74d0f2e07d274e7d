#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "party/logic/IPartyGameplayView.h"
#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyChoice.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "quiz/screen/AnswerButtonPresenter.h"

namespace qx {

class Event;
class IQuizTimingConfig;
class MeProgressView;
class PowerUpButtonHelper;
class PowerUpHelper;
class ProgressBarView;
class TextField;

// The question phase of a party round on the gameplay clip: the four answer buttons of each
// question in a random order, the remove-two button, the strip of ten records, the feedback of
// each answer and the end-of-round turntable. The round controller drives it question by
// question; answers and remove-two taps come back through two signals. A gameplay clip whose
// answer art lacks a button is logged and leaves a view that does nothing (valid() false).
class PartyGameplayView : public IPartyGameplayView {
public:
    static constexpr int BUTTON_COUNT = 4;
    static constexpr unsigned MAX_CHAR_ANSWER_TEXT = 54;
    static constexpr double ANSWER_TIME_MS = 10000;
    static constexpr double SPEEDSTER_BONUS_TIME_MS = 3000;
    static constexpr const char* REMOVE_TWO = "inGameRemoveTwo";
    static constexpr const char* ANSWERS_CLIP = "quiz_MultipleChoices";
    static constexpr const char* POWER_UP_BUTTON_CLIP = "quiz_PowerUpButton";
    static constexpr const char* BONUS_CLIP = "BonusPointsAnimation";
    static constexpr const char* BUTTON_PROBLEM = "Problem with answer button event";

    explicit PartyGameplayView(MovieClipPtr gameplayClip);
    ~PartyGameplayView() override;
    PartyGameplayView(const PartyGameplayView&) = delete;
    PartyGameplayView& operator=(const PartyGameplayView&) = delete;

    // Whether the answer art had all four buttons.
    bool valid() const { return _valid; }

    void setQuizConfig(std::shared_ptr<IQuizTimingConfig> config);
    // The strip's y (the top of the gameplay area), x, horizontal scale, and its view.
    double topY() const;
    double progressX() const;
    double progressScale() const;
    ProgressBarView* progressView() const { return _progressView.get(); }

    // Keeps the round, resets the strip (showing a resumed round's answers) and hides it.
    void setPlaythrough(const PartyQuizPlaythroughPtr& playthrough);
    void setRemoveTwoEnabled(bool enabled) override;
    void setSpeedsterRatio(double ratio) override;
    // A tap on the remove-two button while power-up clicks are not suppressed.
    Signal<>& onRemoveTwoClicked() override { return _onRemoveTwoClicked; }
    // An answer committed, with its record.
    Signal<const PartyAnswer&>& onAnswerButtonClicked() override { return _onAnswerButtonClicked; }

    // Shows the question; completes once the buttons are in place and the strip has moved.
    FuturePtr showNextQuestion(const PartyQuestionPtr& question, int index) override;
    // The four buttons start listening for presses.
    void addMouseHandlers() override;
    // The controller's clock tick: the ring and the held answer's fill.
    void updateElapsedTime(double elapsedMs) override;
    // Greys two wrong choices.
    void showRemoveTwo() override;
    void enablePowerUpButton();
    // The end-of-round animation; completes 1 s after the turntable starts.
    FuturePtr animateFinish() override;
    // Fades the turntable out; completes after it.
    FuturePtr hideTurntable() override;
    // Lays the view out again after a tablet turned.
    void onOrientationChanged();
    void dispose();

    // While true presses on answer buttons are ignored.
    bool paused = false;
    // The player's portrait, for the fireworks.
    MeProgressView* meView = nullptr;

    // --- For the screen and tests
    const MovieClipPtr& sprite() const { return _clip; }
    const MovieClipPtr& answerContainer() const { return _answers; }
    MovieClipPtr answerButton(int index) const;
    const MovieClipPtr& powerUpButton() const { return _powerUpButton; }
    const MovieClipPtr& bonusAnimation() const { return _bonus; }
    const MovieClipPtr& turntable() const { return _turntable; }
    const std::vector<PartyChoice>& choices() const { return _choices; }
    int correctIndex() const { return _correctIndex; }
    const std::vector<std::string>& powerupsUsed() const { return _powerupsUsed; }
    bool powerupClicksSuppressed() const { return _suppressPowerupClicks; }
    bool answerHeld() const { return _isLongAnswer; }
    bool listeningForPresses() const;
    const AnswerButtonPresenter& presenter() const { return _answerPresenter; }
    const Timeline& timeline() const { return _timeline; }
    // Where button index rests in the answer container.
    Point restingPlace(int index) const;

private:
    void buildPowerUpButton();
    void layout();
    void layoutButtons();
    void placeTurntable();
    void prepareQuestion(const PartyQuestionPtr& question);
    void setupButton(int index, bool offStage);
    FuturePtr showFirstQuestion(int index);
    int indexOf(const DisplayObject* button) const;
    void onPress(int index);
    void onCommit(int index);
    void playFeedback(const PartyAnswer& answer, int index);
    void playBonusAnimation(int index);
    void removeMouseHandlers();
    void playSound(const char* name) const;
    double stageUnits() const;
    double offsetX() const;

    bool _valid = false;
    bool _disposed = false;
    MovieClipPtr _clip;
    MovieClipPtr _progressTimer;
    MovieClipPtr _turntable;
    double _turntableDrawnY = 0;
    MovieClipPtr _answers;
    std::array<MovieClipPtr, BUTTON_COUNT> _buttons{};
    std::array<Point, BUTTON_COUNT> _rest{};
    MovieClipPtr _powerUpButton;
    std::unique_ptr<PowerUpButtonHelper> _powerUpButtonHelper;
    std::unique_ptr<PowerUpHelper> _powerUpHelper;
    MovieClipPtr _bonus;
    std::unique_ptr<ProgressBarView> _progressView;
    AnswerButtonPresenter _answerPresenter;
    std::shared_ptr<IQuizTimingConfig> _quizTimingConfig;

    PartyQuestionPtr _currentQuestion;
    std::vector<PartyChoice> _choices;
    int _correctIndex = -1;
    std::vector<std::string> _powerupsUsed;
    bool _removeTwoEnabled = false;
    bool _suppressPowerupClicks = true;
    bool _isLongAnswer = false;
    PartyAnswer _lastAnswer;
    double _elapsedTime = 0;
    bool _shownAQuestion = false;
    bool _finishing = false;
    PartyQuizPlaythroughPtr _playthrough;

    std::array<ScopedConnection, BUTTON_COUNT> _pressListeners{};
    std::vector<ScopedConnection> _releaseListeners;
    std::vector<Tween> _slideIns;
    Signal<> _onRemoveTwoClicked;
    Signal<const PartyAnswer&> _onAnswerButtonClicked;
    Timeline _timeline;
    Lifetime _life;
};

}  // namespace qx
