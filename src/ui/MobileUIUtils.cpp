/*
 * Computes positions and sizes from the stage metrics in UIUtils, and switches the audio mode on
 * iOS. The layout helpers keep no state and write straight to the objects they are given. The
 * audio part shares one static state, the category setter and the current mode: both public mode
 * calls go through changeMode, which applies the change at once or after some frames, and
 * applyMode, which updates the state, the audio engine and then the setter. init should therefore
 * come before the first mode change.
 */
#include "ui/MobileUIUtils.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"
#include "platform/audio/AudioEngine.h"
#include "platform/display/TextField.h"
#include "ui/IScrollController.h"
#include "ui/ISetPlaybackCategory.h"
#include "ui/PlaybackCategories.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

struct MobileUIUtilsState {
    ISetPlaybackCategory* setter = nullptr;
    std::string mode = "ambient";
};

MobileUIUtilsState& mobileUIUtilsState() {
    static MobileUIUtilsState s;
    return s;
}

const InstanceResets::Registration mobileUIUtilsResetRegistration(InstanceResets::Game, &MobileUIUtils::resetInstance);

// The mode is stored and given to the audio engine before the setter is checked, so without a
// setter both still change; only the playback category is left alone, and an error is logged.
void applyMode(const char* mode, int category) {
    mobileUIUtilsState().mode = mode;
    AudioEngine::instance().setPlaybackMode(mode);
    if (!mobileUIUtilsState().setter) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, MobileUIUtils::NO_SETTER_MESSAGE);
        return;
    }
    mobileUIUtilsState().setter->setPlaybackCategory(category);
}

// Off iOS nothing happens, so audioPlaybackMode() keeps its value. Delayed changes do not cancel
// one another: the one that runs last wins.
void changeMode(const char* mode, int category, int delayFrame) {
    if (!DeviceUtil::isiOS()) return;
    if (delayFrame > 0) {
        // The lambda keeps the bare pointer, so mode must outlive the delay; the callers pass
        // string literals. The setter is looked up when the lambda runs, so an init during the
        // delay still counts.
        UIUtils::delayWithFrames([mode, category] { applyMode(mode, category); }, delayFrame);
    } else {
        applyMode(mode, category);
    }
}

// The text with its HTML-special characters written as entities.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Working one character at a time keeps the ampersands of the entities just written from
        // being escaped again. Quotes stay as they are, which suits text between tags but not
        // attribute values.
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Only the pointer is kept, so the setter must live until it is replaced or the state is reset.
void MobileUIUtils::init(ISetPlaybackCategory* setter) { mobileUIUtilsState().setter = setter; }

const std::string& MobileUIUtils::audioPlaybackMode() { return mobileUIUtilsState().mode; }

void MobileUIUtils::setupVerticalScrollController(IScrollController& controller,
                                                  const std::shared_ptr<DisplayObject>& content,
                                                  const std::shared_ptr<DisplayObjectContainer>& container,
                                                  double headerHeight, bool addRectPadding, double footerHeight,
                                                  double paddingHeight) {
    controller.setHorizontalScrollingEnabled(false);
    // A stage 1000 high with a header of 100 and a footer of 50 leaves a viewport 850 high,
    // starting at y 100.
    const Rectangle viewport{0, headerHeight, static_cast<double>(UIUtils::stageWidth()),
                             UIUtils::stageHeight() - headerHeight - footerHeight};
    controller.addScrollControll(content, container, viewport);
    // Read after the content has been added, because the bounds are those of that content. Without
    // bounds the rectangle is empty, and padding alone then gives it a height.
    Rectangle rect = controller.contentBounds().value_or(Rectangle{});
    if (addRectPadding) rect.height += paddingHeight;
    controller.setContentRect(rect);
}

// The bar's scale is not set here; the sums expect it to be drawn at scale already. On a stage
// 1000 wide, with a scaled design width of 800 and scale 2, the bar goes to x 100. Its background,
// measured in the bar's own units, gets width 500 and x -50, which on the stage runs from 0 to
// 1000.
void MobileUIUtils::centreBarOnStage(DisplayObjectContainer& bar, double scale) {
    const double stageWidth = UIUtils::stageWidth();
    bar.setX((stageWidth - UIUtils::DEFAULT_WIDTH * scale) / 2);
    if (bar.numChildren() == 0) return;
    auto background = bar.getChildAt(0);
    background->setWidth(stageWidth / scale);
    background->setX(-bar.x() / scale);
}

bool MobileUIUtils::isExtraTallScreen() {
    const DeviceProfile& d = DeviceProfile::current();
    // The width test avoids a division by zero, and the cast avoids an integer division: 1080 by
    // 1920 gives 1.78 and fails, 1080 by 2340 gives 2.17 and passes.
    return d.screenWidth > 0 && static_cast<double>(d.screenHeight) / d.screenWidth > 1.86;
}

void MobileUIUtils::makeGameSilentWhenSilentModeEnabled(int delayFrame) {
    changeMode("ambient", PlaybackCategories::PLAYBACK_MODE_AMBIENT, delayFrame);
}

void MobileUIUtils::makeGameAudibleWhenSilentModeEnabled(int delayFrame) {
    changeMode("media", PlaybackCategories::PLAYBACK_MODE_MEDIA, delayFrame);
}

void MobileUIUtils::addShopAdditionalHeader(DisplayObject& firstItem, DisplayObject& additionalHeader) {
    firstItem.setX(125);
    // The sum comes to 330 for the first item's x of 125.
    additionalHeader.setX(firstItem.x() + 185 + 20);
    additionalHeader.setY(firstItem.y());
}

double MobileUIUtils::getUserPanelTopPosition(bool isLow) { return (isLow ? 18 : 43) * UIUtils::widthScaleRatio; }

void MobileUIUtils::setUserPanelOnTop(DisplayObject& panel, bool isLow) { panel.setY(getUserPanelTopPosition(isLow)); }

double MobileUIUtils::getUserPanelMiddlePosition(bool isLow) { return (isLow ? 300 : 360) * UIUtils::widthScaleRatio; }

void MobileUIUtils::setUserPanelAtMiddle(DisplayObject& panel, bool isLow) {
    panel.setY(getUserPanelMiddlePosition(isLow));
}

bool MobileUIUtils::isPanelForLowHeight(const DisplayObject& panel) {
    if (DeviceUtil::isTablet(UIUtils::stageWidth())) return false;
    // Dividing by scaleY takes out the panel's present scale, so the test tells how far it would
    // reach at widthScaleRatio. With y 100, height 300, scaleY 1.5 and a ratio of 2 the bottom is
    // 500; on a stage 1600 high that is 0.31, not low.
    const double bottom = panel.y() + UIUtils::widthScaleRatio * panel.height() / panel.scaleY();
    return bottom / UIUtils::stageHeight() > 0.33;
}

void MobileUIUtils::positionCoinsInsideTextfield(TextField& field, DisplayObject& coin, const std::string& token) {
    const std::string text = field.text();
    // An empty token counts as missing, because find would report it at position 0.
    const auto at = token.empty() ? std::string::npos : text.find(token);
    std::optional<Rectangle> bounds;
    if (at != std::string::npos) bounds = field.getCharBoundaries(static_cast<int>(at));
    std::string html;
    // A token that is found but has no character bounds is treated like a missing one. The bounds
    // are taken before setHtmlText replaces the content they were measured on.
    if (bounds) {
        // Field and coin need the same parent, since the field's own position is added to the
        // bounds. For "Win 5 coins" and the token "5", the index is 4 and the text is split into
        // "Win ", "5" and " coins", each escaped separately so that the font tag stays markup.
        coin.setX(field.x() + bounds->x);
        coin.setY(field.y() + bounds->y - 5);
        html = escapeHtml(text.substr(0, at)) + "<font color=\"#ffff00\">" + escapeHtml(token) + "</font>" +
               escapeHtml(text.substr(at + token.size()));
    } else {
        coin.setVisible(false);
        html = escapeHtml(text);
    }
    field.setHtmlText(html);
}

void MobileUIUtils::resetInstance() { mobileUIUtilsState() = MobileUIUtilsState{}; }

}  // namespace qx
