#include "quiz/screen/QuizScreen.h"

namespace qx {

void QuizScreen::runPlayZoneEntrance(std::function<void()> onEnd) {
    if (onEnd) onEnd();
}
Point QuizScreen::answerButtonRestingPosition(int) const { return {}; }
void QuizScreen::onOrientationChange() {}
void QuizScreen::placePlayZone() {}
void QuizScreen::resizeAnswerButtons() {}
void QuizScreen::placePowerUpButton() {}
void QuizScreen::placeRecordStrip(bool) {}
void QuizScreen::placePlaylistNameForPlay() {}
void QuizScreen::placeLoadingScene() {}
void QuizScreen::finishEntrance() {}
void QuizScreen::checkButtonsInColumn() {}

}  // namespace qx
