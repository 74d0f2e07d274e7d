#include "quiz/screen/QuizScreen.h"

namespace qx {

void QuizScreen::displayQuestion(const QuestionPtr& question, unsigned index) {
    currentQuestion = question;
    currentQuestionIndex = static_cast<int>(index);
}

void QuizScreen::showOpponentAnswer(bool isAnimated) { (void)isAnimated; }

void QuizScreen::usePowerUp() {}

void QuizScreen::onCurrentQuestionLongClickStart() { longClickStarted.dispatch(); }

void QuizScreen::onCurrentQuestionLongClickEnd() { longClickEnded.dispatch(); }

void QuizScreen::renderButtonsForQuestion() {}

void QuizScreen::prepareCurrentRecord() {}

void QuizScreen::releaseQuestionCycle() {
    currentRecord.reset();
    answerTimer.reset();
    currentQuestion.reset();
}

void QuizScreen::startQuestions() {}

void QuizScreen::replacePreviousQuestion() {}

void QuizScreen::playSample() {}

void QuizScreen::enablePowerUp() {}

void QuizScreen::startAnswerTimer() {}

void QuizScreen::onAnswerTimerUpdate() {}

void QuizScreen::showPickAnAnswer() {}

void QuizScreen::hidePickAnAnswer() {}

void QuizScreen::setRecordResults(int upToIndex) { (void)upToIndex; }

void QuizScreen::shiftRecords(int index, bool animated) {
    (void)index;
    (void)animated;
}

}  // namespace qx
