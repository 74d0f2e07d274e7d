#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "party/badges/PartyBadge.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "playlists/MasteryItem.h"
#include "pvp/PvPModel.h"

namespace qx {

class AnswerButtonsHelper;
class FeedbackClip;
class IQuizTimingConfig;
class PieTimerGraphic;
class PowerUpHelper;
class QuizPresenter;
class QuizProfilePanel;
class SongsLoaderHelper;
class TextNumberAnimator;

// The play screen of a challenge or practice round: its children, its state and the values it
// derives from the round's presenter once one is bound (from its stored values before).
class QuizScreen : public Sprite {
public:
    static constexpr int ANSWER_BUTTON_COUNT = 4;
    static constexpr double FIRST_PICTURE_X = 10;
    static constexpr double FIRST_PICTURE_Y = 40;
    static constexpr int VIP_EXTRA_STAR = 1;
    static constexpr std::uint32_t BG_COLOR = 0x20A7FC;
    static constexpr std::uint32_t PRACTICE_STAGE_COLOR = 0x447EFC;

    QuizScreen(PvPModelPtr pvpModel, std::string playlistName, bool isOpponentVip, bool isNewQuizCreated,
               bool isPractice);
    ~QuizScreen() override;

    // --- Children (built by the initializer)
    std::shared_ptr<QuizProfilePanel> userPanel;
    std::shared_ptr<QuizProfilePanel> opponentPanel;
    MovieClipPtr vsGraphics;
    MovieClipPtr leaderIndicator;
    MovieClipPtr playlistTextfield;
    MovieClipPtr sentAnimation;
    MovieClipPtr loadingWheel;
    MovieClipPtr retrievingGameAnimation;
    MovieClipPtr turnItOn;
    MovieClipPtr guessSongToolTip;
    MovieClipPtr getDetailsText;
    MovieClipPtr answerButtons;
    MovieClipPtr progressBarIndicator;
    std::shared_ptr<PieTimerGraphic> pieGraphic;
    MovieClipPtr powerUpButton;
    DisplayObjectPtr opponentProfilePhoto;
    std::array<std::shared_ptr<FeedbackClip>, 5> comboAnimations{};
    std::shared_ptr<AnswerButtonsHelper> answerButtonsHelper;
    std::shared_ptr<SongsLoaderHelper> songsLoader;
    std::shared_ptr<PowerUpHelper> powerUpHelper;
    std::shared_ptr<TextNumberAnimator> userScoreAnimator;
    double answerButtonsDefaultX = 0;
    double gameButtonInitialWidth = 0;

    // --- State
    std::shared_ptr<QuizPresenter> presenter;
    std::shared_ptr<IQuizTimingConfig> timingConfig;
    bool answerHeld = false;
    bool questionsStarted = false;
    bool countdownCompleted = false;
    bool runawayErrorLogged = false;
    bool hasBeenCleanedUp = false;
    // Completed by the loading animation when its wheel is revealed.
    const TriggerFuturePtr& loaderVisibleFuture() const { return _loaderVisibleFuture; }

    // --- Stored values (replaced by updatePvpData)
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    bool isPractice() const { return _isPractice; }
    bool isNewQuizCreated() const { return _isNewQuizCreated; }
    void setStoredOpponent(std::string name, std::string facebookId, std::string id);
    void setStoredPlaylistName(std::string name) { _playlistName = std::move(name); }

    // --- Derived values: from the presenter once bound, else from the stored values
    std::string playlistName() const;
    std::string opponentId() const;
    std::string opponentFacebookId() const;
    std::string opponentName() const;
    std::optional<std::string> opponentPicUrl() const;
    bool isOpponentVip() const;
    bool isOpponentOnline() const;
    bool isUserVip() const;
    MasteryItem userMastery() const;
    MasteryItem opponentMastery() const;
    bool isUserFishy() const;
    bool isOpponentFishy() const;
    std::string playlistId() const;
    bool isOpponentPracticeBot() const;
    bool isInFTUE() const;
    PartyBadgePtr userBadge() const;
    PartyBadgePtr opponentBadge() const;

    // --- Calls from its helpers
    // A press on an answer button begins and ends (ends on a release anywhere).
    virtual void onCurrentQuestionLongClickStart();
    virtual void onCurrentQuestionLongClickEnd();
    // The level-up sequence is over; the question cycle goes on.
    virtual void goToNextQuestionAfterLevelUp();
    Signal<> longClickStarted;
    Signal<> longClickEnded;
    Signal<> levelUpDone;

private:
    PvPModelPtr _pvpModel;
    std::string _playlistName;
    std::string _opponentName;
    std::string _opponentFacebookId;
    std::string _opponentId;
    bool _isOpponentVip;
    bool _isNewQuizCreated;
    bool _isPractice;
    TriggerFuturePtr _loaderVisibleFuture;
};

using QuizScreenPtr = std::shared_ptr<QuizScreen>;

}  // namespace qx
