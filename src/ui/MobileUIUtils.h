#pragma once

#include <memory>
#include <string>

namespace qx {

class DisplayObject;
class DisplayObjectContainer;
class IScrollController;
class ISetPlaybackCategory;
class TextField;

// Layout helpers of the phone screens (vertical scrolling, the players' panels, the shop
// header, the extra-tall test, the coin inside a text) and the iOS silent-switch audio mode.
class MobileUIUtils {
public:
    MobileUIUtils() = delete;

    // The message of an audio-mode change made before init.
    static constexpr const char* NO_SETTER_MESSAGE = "You need to set playback category setter in Main class";

    // Keeps the playback-category setter for the audio-mode operations (not owned).
    static void init(ISetPlaybackCategory* setter);
    // The runtime's audio playback mode: "ambient" (the default) or "media".
    static const std::string& audioPlaybackMode();

    // Centres a bar of the design width (a header, a tab strip) on a wider stage, at scale, and
    // stretches its background (its first child) across the stage.
    static void centreBarOnStage(DisplayObjectContainer& bar, double scale);
    // Vertical-only scrolling of content over the stage less the header and footer; the
    // measured content grows by paddingHeight when addRectPadding.
    static void setupVerticalScrollController(IScrollController& controller, const std::shared_ptr<DisplayObject>& content,
                                              const std::shared_ptr<DisplayObjectContainer>& container,
                                              double headerHeight, bool addRectPadding = true,
                                              double footerHeight = 0, double paddingHeight = 90);
    // Whether the screen's height over its width exceeds 1.86.
    static bool isExtraTallScreen();
    // iOS: the silent switch mutes the app (at once, or after delayFrame frames).
    static void makeGameSilentWhenSilentModeEnabled(int delayFrame = 0);
    // iOS: the app plays despite the silent switch (at once, or after delayFrame frames).
    static void makeGameAudibleWhenSilentModeEnabled(int delayFrame = 0);
    // Puts the first item at x 125 and the additional header 205 to its right, on its line.
    static void addShopAdditionalHeader(DisplayObject& firstItem, DisplayObject& additionalHeader);
    // The y of the players' panels at the top and in the middle, for short ("low") screens or not.
    static double getUserPanelTopPosition(bool isLow);
    static void setUserPanelOnTop(DisplayObject& panel, bool isLow);
    static double getUserPanelMiddlePosition(bool isLow);
    static void setUserPanelAtMiddle(DisplayObject& panel, bool isLow);
    // Whether the panel reaches beyond a third of the stage's height (never on a tablet).
    static bool isPanelForLowHeight(const DisplayObject& panel);
    // Puts the coin on the first character of the token's first occurrence and colours that
    // occurrence yellow; hides the coin when the text lacks the token. The field then shows the
    // text as HTML either way.
    static void positionCoinsInsideTextfield(TextField& field, DisplayObject& coin, const std::string& token);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
