#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Rectangle.h"

namespace qx {

class Bitmap;
class CachedAssetType;
class DisplayObject;
class DisplayObjectContainer;
class EventDispatcher;
class ISettingsController;
class ISoundManager;
class ITranslationManager;
class ITweenTarget;
class InteractiveObject;
class MovieClip;
class Shape;
class Sprite;
class Stage;
class TextField;

// The toolkit's static helpers: the 640 x 1136 design canvas, the stage and its size, the scale
// ratios that map design pixels to device (stage) pixels, the device quality, text fitting, the
// shared number and time formats, and the small operations on display objects that every
// screen uses. The entry fills the canvas state once; everything else only reads it.
class UIUtils {
public:
    UIUtils() = delete;

    // --- Canvas, stage and quality

    // The design canvas in design pixels.
    static double DEFAULT_WIDTH;
    static double DEFAULT_HEIGHT;
    static constexpr int DEVICE_QUALITY_GOOD = 0;
    static constexpr int DEVICE_QUALITY_BAD = 1;
    static constexpr int DEVICE_QUALITY_TERRIBLE = 2;
    static constexpr int DEFAULT_FRAME_RATE_MOBILE = 60;
    static constexpr int DEFAULT_FRAME_RATE_WEB = 24;
    static constexpr int TARGET_FRAMERATE = 60;

    // Uniform fit of the whole canvas into the screen; NaN until computed.
    static double scaleRatio;
    // Stage width over canvas width (divided by 1.5 on tablets); NaN until computed.
    static double widthScaleRatio;
    // Stage height over canvas height (divided by 1.5 on tablets); NaN until computed.
    static double heightScaleRatio;

    // The root of the display tree; null until the entry sets it.
    static std::shared_ptr<Stage> stage();
    static void setStage(const std::shared_ptr<Stage>& stage);
    // The stored stage size; on Android the live stage's size (the screen's before a stage is set).
    static int stageWidth();
    static int stageHeight();
    static void setStageWidth(int width);
    static void setStageHeight(int height);
    // Sets the three ratios from the stage size, once: later calls (after a resize or a turn)
    // leave them.
    static void computeScaleRatios();

    // The device quality (DEVICE_QUALITY_...); good until computed.
    static int deviceQuality();
    // Sets the device quality from the device's model and OS version (the API level on Android).
    static void computeDeviceQuality(const std::string& model, const std::string& osVersion);
    // "high" on a good device, else "medium" (the model is not used).
    static std::string getSuggestedStageQuality(const std::string& model = {});
    // Whether the device quality is bad or terrible (the model is not used).
    static bool isDeviceWithPoorPerformance(const std::string& model = {});
    // Whether screen transitions are cut: a poorly performing Android device.
    static bool shouldCutScreenTransition();
    // 60 on a mobile device, else 24.
    static int getDefaultFrameRate();
    // Puts the stage's frame rate back to the default; nothing before the stage is set.
    static void resetToDefaultFrameRate();

    // Scales an object by scaleRatio, or by widthScaleRatio.
    static void scaleToFit(DisplayObject& object);
    static void scaleToWidth(DisplayObject& object);
    // scaleToFit, then optionally centres the canvas on the stage along each axis.
    static void scaleAndCenterToFit(DisplayObject& object, bool centerHorizontally, bool centerVertically);
    // Widens the clip's children wider than 600 design pixels (every child with force) to
    // targetWidth device pixels, moving them left by half the growth over 620; returns the first
    // shift, 0 when nothing changed.
    static double extendClipToFillUpScreen(DisplayObjectContainer& clip, double targetWidth, bool force = false);
    // Stretches the clip's first child (its background) to targetHeight device pixels and moves
    // the other children down by half of the growth.
    static void fitBackgroundShapeToHeight(DisplayObjectContainer& clip, double targetHeight);
    // An opaque rectangle for a safe-area inset, cached as a picture, at y.
    static std::shared_ptr<Shape> createIPhoneXPaddingShape(double y, double width, double height, std::uint32_t colour,
                                                            const std::optional<ColorTransform>& colorTransform = {});

    // --- Text fitting

    // The step limit of the limited shrinking operations.
    static constexpr int MAX_REDUCE_FONT_SIZE_ITERATION = 5;

    // Moves the field by half of (field height - text height) and makes it text height + 6 high.
    static void verticalCenterTextfield(TextField& field);
    // Shrinks the text by 1 point until it fits the field's unscaled box (its width inside the
    // gutters); true when it shrank.
    static bool autosize(const std::shared_ptr<TextField>& field);
    // Shrinks the text by 1 point until it fits 95% of the field's width (80% for "Futura-Bold"
    // above 65 points) and its height, then centres it vertically when it shrank.
    static void autosizeAndCenter(const std::shared_ptr<TextField>& field);
    // A text wider than its field takes further lines at its size (at most lines, never a word
    // cut across two), shrinking by 1 point only while it needs more; the field grows to its
    // lines about the middle of the one line it was drawn on. True when it took more lines.
    static bool wrapAboutMiddle(TextField& field, int lines = 2);
    // A text wrapped onto several lines takes the narrowest room that keeps its number of lines
    // (wider margins in its box, about its middle for a centred text, on the side it grows to
    // otherwise): its lines come out even, never one short word alone on the last, and a Chinese
    // text's lines end inside a run of ideographs no more often than in the whole room. The box stays.
    static void wrapEvenly(TextField& field);
    // Shrinks the text by 1 point until it takes at most lines lines; true when it shrank.
    static bool limitTextFieldLineCount(const std::shared_ptr<TextField>& field, int lines);
    // One line per word: limitTextFieldLineCount with blanks + 1 lines, then vertical centring.
    static void setNumberOfLinesToSpaces(TextField& field);
    // The number of matches of the regular expression pattern in text (none counts as empty; an
    // invalid pattern matches nothing).
    static int countSubstrings(const std::optional<std::string>& text, const std::string& pattern);
    // From the default format's size, shrinks by 2 points at most maxIteration times while the
    // text is wider than 98% of the field.
    static void reduceFontSizeIfWidthTooBig(const std::shared_ptr<TextField>& field,
                                            int maxIteration = MAX_REDUCE_FONT_SIZE_ITERATION);
    // Shrinks by 2 points while the text is wider than width.
    static void reduceFontSizeToFitSpecifiedWidth(const std::shared_ptr<TextField>& field, double width);
    // From the default format's size, shrinks by 2 points at most maxIteration times while the
    // text is taller than the field; true when it shrank.
    static bool reduceFontSizeIfHeightTooBig(const std::shared_ptr<TextField>& field,
                                             int maxIteration = MAX_REDUCE_FONT_SIZE_ITERATION);
    // Applies the default format at that size to the field's text.
    static void setTextSize(TextField& field, int size);
    // Cuts characters and appends "..." until the text fits the width and maxHeightMultiplier of
    // the height; only for fields with embedded fonts. True when it cut.
    static bool truncate(const std::shared_ptr<TextField>& field, double maxHeightMultiplier = 0.95);

    // --- Formats

    // The number rounded to a whole number with the grouping of the current language's region.
    static std::string getFormattedNumber(double number);
    // A percentage (rounded to a whole number) in the current language's form ("PERCENT":
    // "40%", "%40", "40 %").
    static std::string formatPercent(double percent);
    // An answer time, as every screen writes it: the seconds with one decimal in the current
    // language's number format, in the language's unit ("PARTY_SECONDS_ABBREV": "3.2s",
    // "3,2 s", "2,6 с", "3.2秒").
    static std::string formatAnswerTime(double milliseconds);
    // "I" to "V" for 0 to 4; none otherwise.
    static std::optional<std::string> intToRoman(int value);
    // Every occurrence of search replaced, literally; a Korean particle written in both forms right
    // after a replacement ("{name}을(를)") takes the form the replacement calls for.
    static std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
    // "1h 2m" from one hour on, else "2m 5s".
    static std::string formatTime(int seconds);
    // "1:02:05" from one hour on, else "2:05".
    static std::string getHoursMinutesAndSecondsString(int seconds);
    // Hours (unpadded), minutes and seconds (two digits).
    static std::array<std::string, 3> getHoursMinutesAndSeconds(int seconds);
    // Rounded to whole seconds: minutes (not wrapped at 60), ":" and two-digit seconds.
    static std::string getMinutesAndSecondsString(double seconds);
    // Writes the statistics graph's week label: day and month of the Sunday weekOffset weeks
    // before timestampNextSunday (milliseconds), in local time, into "STATS_WEEK".
    static void displayMonthAndWeekFromNextSundayTimestamp(const std::shared_ptr<TextField>& field, int weekOffset,
                                                           double timestampNextSunday);
    // The translation keys and amount of a VIP duration.
    struct VipDurationKey {
        std::string key;
        int amount = 0;
        std::string subscriptionPlanKey;
        std::string subscriptionKey;
        bool operator==(const VipDurationKey&) const = default;
    };
    static VipDurationKey getVipDurationKey(int days, bool allValues = false);

    // --- Frames of clips

    // Stops the clip at the label's frame; false (clip untouched) when it has no such label.
    static bool stopAtFrameLabel(MovieClip& clip, std::string_view label);
    // Plays the clip from the label; false when it has no such label.
    static bool playFromFrameLabel(MovieClip& clip, std::string_view label);
    static bool hasFrameLabel(const MovieClip& clip, std::string_view label);
    // The label's frame number; -1 when absent.
    static int getFrameNumberForLabel(const MovieClip& clip, std::string_view label);
    // Stops it at frame 1 when it is a clip, then its mask and its child containers, last first.
    static void stopChildrenAtFirstFrame(DisplayObjectContainer& container);
    // Stops it where it is when it is a clip, and every clip inside it.
    static void stopAllClips(DisplayObjectContainer& container);
    // (maxFrame - 1) x value / maximum + 1, truncated; frame 1 for a maximum of 0 or less.
    static int getTargetFrame(int value, int maximum, int maxFrame = 100);

    // --- Layout and the display tree

    // Removes the object from its parent when both exist.
    static void removeFromParent(const std::shared_ptr<DisplayObject>& object);
    // Removes every child but keep (all of them without keep).
    static void removeChildren(DisplayObjectContainer& container, const DisplayObject* keep = nullptr);
    // Comparator for a descending order of x: 1 when a is left of b, else -1.
    static int sortByX(const DisplayObject& a, const DisplayObject& b);
    // Lays the objects out left to right with margin between them, the row centred in width.
    static void centerGroupInContainer(const std::vector<std::shared_ptr<DisplayObject>>& objects, double margin,
                                       double containerWidth);
    // Sets x, y, width and height from the rectangle.
    static void setDisplayObjectFromRect(DisplayObject& object, const Rectangle& rect);
    // Its horizontal scale times its ancestors'; 1 for none.
    static double getGlobalScale(const DisplayObject* object);
    // Its width on the stage when on stage, else in its topmost ancestor's coordinates (its own
    // without a parent), without lines, truncated.
    static int getGlobalWidth(const DisplayObject& object);
    // Whether container is the object's parent or an ancestor above it.
    static bool isInTree(const DisplayObject& object, const DisplayObjectContainer* container);
    // Sets every property of the record that the target has.
    static void setProperties(ITweenTarget& target, const Value& values);
    // Debug output of a rectangle, or of an object's place, size and scale.
    static void printRect(const Rectangle& rect);
    static void printRect(const DisplayObject& object);

    // --- Appearance and shapes

    // Tints at once: each channel becomes channel x (1 - amount) + colour x amount, amount
    // clamped to 0..1.
    static void applyTint(DisplayObject& object, std::uint32_t colour, double amount);
    // The shared grey filter (BT.709 luminance).
    static BitmapFilterPtr grayscaleFilter();
    // Caches the object as a picture (the opaque background colour is the runtime's on iOS).
    static void applyOpaqueBackground(DisplayObject& object, std::uint32_t colour);
    // A stage-sized rectangle of colour (0 is white), cached as a picture.
    static std::shared_ptr<Shape> createDefaultBackground(std::uint32_t colour = 0);
    // A transparent 1 x 1 rectangle at (0, y) that stretches a container's bounds down to y + 1.
    static std::shared_ptr<Shape> createPaddingShape(double y);
    // A sprite holding one rectangle of that size, colour and alpha, at x, y.
    static std::shared_ptr<Sprite> getSprite(double width, double height, std::uint32_t colour, double alpha,
                                             double x = 0, double y = 0);

    // --- Screenshots, pictures, input and timing

    // Takes a stage-sized picture of source over the background colour, plays the camera
    // sound, shows it under a white overlay that fades out faster and faster, hides source
    // meanwhile, and hands the picture to callback once the overlay is nearly gone. The result
    // is the per-frame step: disconnect it to stop the fade early.
    static Connection takeScreenshot(const std::shared_ptr<Sprite>& source,
                                     std::function<void(const BitmapDataPtr&)> callback,
                                     std::uint32_t backgroundColour = 0xFFFFFF);
    // Puts a loaded picture into a container (the target) on top of its hidden children.
    using PictureLoader =
        std::function<std::shared_ptr<Bitmap>(const BitmapDataPtr&, const std::shared_ptr<DisplayObject>&)>;
    static PictureLoader loadPicture(int size = 70);
    static PictureLoader loadRectangularPicture(double width = 70, double height = 70, double xOffset = 0,
                                                double yOffset = 0);
    // Another player's picture (by game id, else by social-network id) put into the container
    // at 200 x 200; the address being loaded, none when nothing loads.
    static std::optional<std::string> loadProfilePictureInContainer(const std::string& facebookId,
                                                                    const std::string& userId,
                                                                    const std::shared_ptr<DisplayObject>& container,
                                                                    const CachedAssetType* sizeType = nullptr);
    // loadPicture(150), made once.
    static const PictureLoader& defaultArtworkPictureLoader();
    // On every click plays the button sound, then calls listener with the object and args.
    using ClickListener =
        std::function<void(const std::shared_ptr<InteractiveObject>&, const std::vector<Value>&)>;
    static void addClickListener(const std::shared_ptr<InteractiveObject>& object, ClickListener listener,
                                 std::vector<Value> args = {});
    // A function that dispatches a new "click" on the object (while it lives).
    static std::function<void()> triggerClick(const std::shared_ptr<DisplayObject>& object);
    // A function that gives the stage's focus to the object (while it lives and is on a stage).
    static std::function<void()> switchFocusTo(const std::shared_ptr<InteractiveObject>& object);
    // Calls back once after that many frames (at least 1), unless owner ends first.
    static void delayWithFrames(std::function<void()> callback, int frames = 1, Guard owner = {});

    // --- Services installed by higher layers (not owned)

    static void setTranslationManager(ITranslationManager* translations);
    static void setSettingsController(ISettingsController* settings);
    static void setSoundManager(ISoundManager* sounds);
    // The installed services; null while none is installed.
    static ITranslationManager* translationManager();
    static ISettingsController* settingsController();
    static ISoundManager* soundManager();
    // Plays the button click through the installed sounds; nothing while none is installed.
    static void playClick();
    // Plays the named sound through the installed sounds; nothing while none is installed.
    static void playSound(const char* name);
    // The key's text through the installed translations; the key itself while none is installed.
    static std::string translate(const std::string& key);
    // The same with its placeholders filled from values.
    static std::string translate(const std::string& key, const Value& values);
    // The key of a counted text's form for count in the current language: the key followed by
    // "_ONE" or "_FEW" where the language has that form (PluralCategory) and the table holds it,
    // else the key itself.
    static std::string countKey(const std::string& key, std::int64_t count);
    // The text of that form, its placeholders filled from values.
    static std::string translateCount(const std::string& key, std::int64_t count, const Value& values);
    // "label: value", with the space that never breaks which French writes before the colon.
    static std::string labelled(const std::string& label, const std::string& value);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
