#include <string>

#include "app/Game.h"
#include "core/native/IShareManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "results/ResultScreen.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& by) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), by);
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& by) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
}

// Every backslash followed by n becomes a line break.
void breakLines(std::string& text) { replaceAll(text, "\\n", "\n"); }

void share(const ScreenshotData& data, const std::string& trackingRef) {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (const auto& manager = registry ? registry->shareManager() : nullptr) manager->shareScreenshot(data, trackingRef);
}

}  // namespace

ScreenshotData ResultScreen::quizResultShare(const std::string& playerName, const std::string& opponentName,
                                             int playerScore, int opponentScore,
                                             const std::optional<std::string>& userFacebookId,
                                             const std::optional<std::string>& opponentFacebookId) {
    const bool won = opponentScore < playerScore;
    ScreenshotData data;
    data.description = fillResultDescription(UIUtils::translate("SCREENSHOT_QUIZ_RESULT_WIN_DESCRIPTION"), playerName,
                                             opponentName, playerScore, opponentScore);
    data.twitterDefaultText = UIUtils::translate(won ? "SCREENSHOT_QUIZ_RESULT_WIN_TWITTER_TEXT"
                                                     : "SCREENSHOT_QUIZ_RESULT_LOST_TWITTER_TEXT");
    replaceFirst(data.twitterDefaultText, "{playerScore}", std::to_string(playerScore));
    replaceFirst(data.twitterDefaultText, "{oppScore}", std::to_string(opponentScore));
    replaceFirst(data.twitterDefaultText, "{oppName}", opponentName);
    const auto tag = [](const std::optional<std::string>& id) {
        return Value::object({{"tag_uid", id && !id->empty() ? Value(*id) : Value()}});
    };
    data.tags = Json::stringify(Value::list({tag(userFacebookId), tag(opponentFacebookId)}));
    return data;
}

std::string ResultScreen::fillResultDescription(std::string text, const std::string& playerName,
                                                const std::string& opponentName, int playerScore, int opponentScore) {
    replaceFirst(text, "{oppName}", opponentName);
    replaceFirst(text, "{oppScore}", std::to_string(opponentScore));
    replaceFirst(text, "{playerScore}", std::to_string(playerScore));
    replaceFirst(text, "{playerName}", playerName);
    replaceFirst(text, "{winnerName}", opponentScore < playerScore ? playerName : opponentName);
    breakLines(text);
    return text;
}

std::string ResultScreen::finalWeekShareText(const std::string& playerName, const std::string& opponentName,
                                             int playerWeeklyScore, int opponentWeeklyScore) {
    std::string text = UIUtils::translate(playerWeeklyScore == opponentWeeklyScore ? "SCREENSHOT_FINAL_RESULT_TIE_DESCRIPTION"
                                          : opponentWeeklyScore > playerWeeklyScore ? "SCREENSHOT_FINAL_RESULT_LOST_DESCRIPTION"
                                                                                     : "SCREENSHOT_FINAL_RESULT_WIN_DESCRIPTION");
    return fillFinalWeekText(std::move(text), playerName, opponentName, playerWeeklyScore, opponentWeeklyScore);
}

std::string ResultScreen::fillFinalWeekText(std::string text, const std::string& playerName,
                                            const std::string& opponentName, int playerWeeklyScore,
                                            int opponentWeeklyScore) {
    replaceFirst(text, "{oppName}", opponentName);
    replaceFirst(text, "{oppScore}", std::to_string(opponentWeeklyScore));
    replaceFirst(text, "{playerScore}", std::to_string(playerWeeklyScore));
    replaceAll(text, "{playerName}", playerName);
    breakLines(text);
    return text;
}

void ResultScreen::onScreenShotButtonClicked() {
    if (!_presenter) return;
    const Game* game = Game::current();
    const std::string playerName = game ? game->getUserName() : std::string();
    ScreenshotData data = quizResultShare(playerName, _presenter->opponentName().value_or(""),
                                          _presenter->userQuizScore(), _presenter->opponentQuizScore(),
                                          _presenter->userFbId(), _presenter->opponentFacebookId());
    const Guard alive = _lifetime.guard();
    _screenshotStep = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [alive, data](const BitmapDataPtr& picture) mutable {
            if (alive.expired()) return;
            data.screenshot = picture;
            share(data, "nativeShareQuizResult");
        },
        SCREENSHOT_BG_COLOR);
}

void ResultScreen::onShareFinalWeek() {
    if (!_pvpStatus) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    const Game* game = Game::current();
    const std::string text = finalWeekShareText(game ? game->getUserName() : std::string(), _pvpStatus->getOpponentName(),
                                                _pvpStatus->getUserLastWeeklyScore(), _pvpStatus->getOpponentLastWeeklyScore());
    const Guard alive = _lifetime.guard();
    _screenshotStep = UIUtils::takeScreenshot(
        std::static_pointer_cast<Sprite>(shared_from_this()),
        [alive, text](const BitmapDataPtr& picture) {
            if (alive.expired()) return;
            ScreenshotData data;
            data.screenshot = picture;
            data.description = text;
            data.twitterDefaultText = text;
            share(data, "nativeShareFinalResult");
        },
        SCREENSHOT_BG_COLOR);
}

}  // namespace qx
