// The result screen's chat opening and the share of a closed week's final.
#include <optional>
#include <string>

#include "core/native/IShareManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "results/BackgroundSoundPlayer.h"
#include "results/ResultScreen.h"
#include "server/IChatController.h"
#include "server/IGameHost.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

constexpr const char* FINAL_WEEK_SHARE_ID = "nativeShareFinalResult";
constexpr std::uint32_t SCREENSHOT_BG_COLOR = 0x2DA9F9;

// Only the first occurrence is replaced; a text without the token comes back unchanged.
std::string replaceFirst(std::string text, const std::string& token, const std::string& value) {
    if (const auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// Without a translation manager the key itself is returned, so callers always have some text to
// show.
std::string translated(const std::string& key) {
    auto* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

}  // namespace

void ResultScreen::onChatClicked() {
    auto* chat = IChatController::installed();
    // A null presenter and a missing opponent id both become the empty string, so the one check
    // below covers both.
    const std::string opponentId = _presenter ? _presenter->opponentId().value_or("") : std::string();
    if (!chat || opponentId.empty()) return;
    std::optional<std::string> context;
    // The quiz id goes along only with the first chat opened from this screen, and not for a
    // previous quiz; later openings pass an empty context.
    if (!_hasAlreadyClickOnChatButton && !_isPreviousQuiz && _presenter && _presenter->quizModel())
        context = _presenter->quizModel()->getQuizIdForChat();
    chat->showChat(opponentId, context, false, _pvpStatus, true);
    // Set after the early return above, so a click that opened no chat does not use up the quiz
    // context.
    _hasAlreadyClickOnChatButton = true;
    if (_player) _player->pause();
}

void ResultScreen::onShareFinalWeek() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // While the earlier screenshot request is still connected, another tap gives the click sound
    // but starts no second request.
    if (_finalWeekScreenshot.connected()) return;
    // The callback captures a raw this and may run after the screen's lifetime has ended; it tests
    // this guard before it touches any member.
    const Guard alive = _lifetime.guard();
    auto self = std::static_pointer_cast<Sprite>(shared_from_this());
    _finalWeekScreenshot = UIUtils::takeScreenshot(
        self,
        [this, alive](const BitmapDataPtr& picture) {
            if (alive.expired()) return;
            const int opponentScore = _pvpStatus ? _pvpStatus->getOpponentLastWeeklyScore() : 0;
            const int userScore = _pvpStatus ? _pvpStatus->getUserLastWeeklyScore() : 0;
            // The key is chosen from the user's side: opponent 3 and user 5 give the win text.
            // Without a PvP status both scores are 0, which gives the tie text.
            const char* key = opponentScore == userScore  ? "SCREENSHOT_FINAL_RESULT_TIE_DESCRIPTION"
                              : opponentScore > userScore ? "SCREENSHOT_FINAL_RESULT_LOST_DESCRIPTION"
                                                          : "SCREENSHOT_FINAL_RESULT_WIN_DESCRIPTION";
            std::string text = translated(key);
            text = replaceFirst(text, "{oppName}", _pvpStatus ? _pvpStatus->getOpponentName() : std::string());
            text = replaceFirst(text, "{oppScore}", std::to_string(opponentScore));
            text = replaceFirst(text, "{playerScore}", std::to_string(userScore));
            const IGameHost* host = IGameHost::installed();
            text = UIUtils::replaceAll(text, "{playerName}", host ? host->getUserName() : std::string());
            // The text may hold a backslash followed by the letter n as two characters; each such
            // pair becomes a real line break.
            text = UIUtils::replaceAll(text, "\\n", "\n");
            ScreenshotData data;
            data.screenshot = picture;
            data.description = text;
            data.twitterDefaultText = text;
            // Without a registry or a share manager the finished picture and text are dropped
            // silently.
            if (auto registry = NativeServiceRegistry::instance(); registry && registry->shareManager())
                registry->shareManager()->shareScreenshot(data, FINAL_WEEK_SHARE_ID);
        },
        SCREENSHOT_BG_COLOR);
}

}  // namespace qx
