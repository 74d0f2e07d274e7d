/*
 * Fills the disabled chat bar with a sentence on the games still needed and a display of progress.
 * On entry it reads both counts from the chat status, writes the translated text and then shows
 * the progress: on a phone by moving the bar to a frame, on a tablet by drawing a white rectangle
 * over the stretched background. The counts are read once per entry, so a change shows only when
 * the state is entered again.
 */
#include "chat/ui/commentBox/NeedMoreGamesState.h"

#include <algorithm>
#include <string>

#include "chat/ChatStatus.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "pvp/PvPStatus.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// Prefers the installed translation manager, and falls back to the general translate call when
// there is none.
std::string needMoreGamesStateTranslated(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key, values);
}

// Leaves the text alone when the marker is missing, so a translation without the colour markers
// still shows.
void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

double NeedMoreGamesState::progress(long long remaining, long long required) {
    // Nothing required has no share to show (and nothing to divide by).
    if (required <= 0) return 0;
    // The clamp covers counts that don't fit together: of 10 required, 3 remaining give 0.7, 12
    // remaining give 0 instead of -0.2, and -1 gives 1.
    return std::clamp(static_cast<double>(required - remaining) / static_cast<double>(required), 0.0, 1.0);
}

void NeedMoreGamesState::enter(CommentBoxState*, const CommentBoxStateArgs&) {
    _box.setY(_box.collapsedY);
    ChatScreenCommentBox::log("createMoreMatches");
    addDisabledChat();
    if (!_disabledBar) return;
    for (const char* name : {"chatDisabledTextfield", "whyButton"})
        if (DisplayObjectPtr p = _disabledBar->getChildByName(name)) p->setVisible(false);
    // Without a status both counts are 0, so the text names 0 games and the progress stays empty.
    const ChatStatusPtr status = _box.pvpStatus() ? _box.pvpStatus()->getChatStatus() : nullptr;
    const long long remaining = status ? status->getNumberMatchBeforeUnlock() : 0;
    const long long required = status ? status->getRequiredNumberMatchToUnlock() : 0;
    if (auto enabled = std::dynamic_pointer_cast<TextField>(_disabledBar->getChildByName("enabledText"))) {
        enabled->setVisible(true);
        // The count picks its form ("1 more game").
        std::string text = needMoreGamesStateTranslated("CHAT_ENABLED_IN_TIMER", Value::object({{"nb", static_cast<std::int64_t>(remaining)}}));
        replaceFirst(text, "{color}", HIGHLIGHT_OPEN);
        // Has an effect only when the translation returned the marker unfilled; otherwise nothing
        // is found and the text stays as it is.
        replaceFirst(text, "{nb}", std::to_string(remaining));
        replaceFirst(text, "{/color}", HIGHLIGHT_CLOSE);
        enabled->setHtmlText(text);
    }
    if (!DeviceUtil::isTablet()) {
        // Turns the games left into games played, kept within 0 and required: 10 required and 3
        // remaining pass 7 of 10 to getTargetFrame.
        const long long played = required > 0 ? std::clamp(required - remaining, 0LL, required) : 0;
        _disabledBar->gotoAndStop(UIUtils::getTargetFrame(static_cast<int>(played), static_cast<int>(std::max(0LL, required)), 100));
    } else {
        _disabledBar->gotoAndStop(1);
        const DisplayObjectPtr background = _disabledBar->numChildren() > 0 ? _disabledBar->getChildAt(0) : nullptr;
        if (background) {
            // Dividing by the scale ratio turns stage pixels into design units: a stage 1536 wide
            // at ratio 2 gives (1536 - 100) / 2 = 718. The rectangle below takes its size from
            // this width, so the stretch must come first.
            background->setWidth((UIUtils::stageWidth() - 100) / UIUtils::widthScaleRatio);
            auto done = std::make_shared<Shape>();
            done->graphics().beginFill(0xFFFFFF);
            done->graphics().drawRect(0, 0, background->width() * progress(remaining, required), background->height());
            done->graphics().endFill();
            done->setX(background->x());
            done->setY(background->y());
            // Index 1 puts the rectangle right above the background and below the bar's other
            // children, so it doesn't cover the text.
            _disabledBar->addChildAt(done, 1);
        }
    }
    positionInputBar();
}

void NeedMoreGamesState::exit(CommentBoxState* next) {
    CommentBoxState::exit(next);
    removeDisabledChat();
}

}  // namespace qx
