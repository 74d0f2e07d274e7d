#include "quiz/screen/QuizScreen.h"

namespace qx {

void QuizScreen::displayFirstQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) {
    (void)correctStreak;
    (void)score;
    (void)opponentScore;
}

void QuizScreen::displaySecondQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) {
    (void)correctStreak;
    (void)score;
    (void)opponentScore;
}

void QuizScreen::goToNextQuestionAfterLevelUp() { levelUpDone.dispatch(); }

void QuizScreen::placeLeaderIndicator() {}

void QuizScreen::onHoldUpdate() {}

void QuizScreen::flipCurrentRecord(bool right) { (void)right; }

void QuizScreen::playFeedbackSound(bool right, unsigned streak) {
    (void)right;
    (void)streak;
}

void QuizScreen::showComboAnimation(unsigned streak) { (void)streak; }

bool QuizScreen::showMasteryNotes(unsigned streak) {
    (void)streak;
    return false;
}

void QuizScreen::cacheButtons(bool cached) { (void)cached; }

void QuizScreen::endRound() {}

void QuizScreen::onStripGone() {}

void QuizScreen::completeAfterFrames(int frames) { (void)frames; }

int QuizScreen::clipPositionRounded() const { return 0; }

}  // namespace qx
