/*
 * Ties the bot's static data, its answers and its challenge status together for one game.
 */
#include "practice/PracticeModeService.h"

namespace qx {

PracticeModeService::PracticeModeService(std::unique_ptr<IByteGenerator> bytes) {
    // _data is declared before _bot, so the configuration is complete when it is read here.
    _bot.init(_data.quizAIConfig(), std::move(bytes));
}

const PvPStatusPtr& PracticeModeService::getOrCreatePvPStatus() {
    if (!_status) {
        _status = std::make_shared<PvPStatus>();
        _status->initWithOpponentData(_data.pvpData());
    }
    return _status;
}

void PracticeModeService::updateBotAnswers(const QuizPtr& currentQuiz) {
    if (currentQuiz) _bot.updateBotAnswer(*currentQuiz);
}

}  // namespace qx
