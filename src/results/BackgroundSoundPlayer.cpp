#include "results/BackgroundSoundPlayer.h"

#include "quiz/Question.h"

namespace qx {

BackgroundSoundPlayer::BackgroundSoundPlayer(std::vector<std::shared_ptr<Question>> questions)
    : _questions(std::move(questions)) {}

}  // namespace qx
