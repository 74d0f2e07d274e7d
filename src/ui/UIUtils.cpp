/*
 * Helpers over the display tree: canvas scale and device quality, text fitting, clip frames,
 * layout, simple shapes, pictures, clicks and delayed calls. The stage, its stored size, the
 * quality and the cached objects sit in UIUtilsState, while the default canvas size and the scale
 * ratios are static members. The ratios stay NaN until computeScaleRatios has run, and the scaling
 * helpers read them unchecked, so it has to run first, with the stage size already known. The
 * helpers that reduce a font size share shrink, which measures the text again after each step.
 */
#include "ui/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/util/TextPattern.h"
#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf8.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtilsState.h"

namespace qx {

namespace {

// Marks a ratio as not yet computed. It has to be tested with std::isnan, since NaN compares
// unequal even to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

UIUtilsState& uiUtilsState() { return UIUtilsState::get(); }

// Whether a character stands inside a word of a script that breaks only between words: not a
// space, nor Chinese, Japanese or Korean, which break between their characters.
bool uiUtilsWordCharacter(char32_t c) {
    // Control characters sort below the space and so count as one; the no-break space U+00A0 is
    // counted as a space too.
    if (c <= U' ' || c == 0x00A0) return false;
    return !((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
             (c >= 0xFF00 && c <= 0xFFEF));
}

// Whether a line of the field as laid out ends inside a word (a word wider than the field cut).
bool uiUtilsBreaksInWord(const TextField& field) {
    const std::string& text = field.text();
    for (int line = 1; line < field.numLines(); ++line) {
        const int offset = field.getLineOffset(line);
        // A break needs a character on both sides; an offset at either end of the text has only
        // one.
        if (offset <= 0 || static_cast<std::size_t>(offset) >= text.size()) continue;
        const auto at = static_cast<std::size_t>(offset);
        // Offsets count bytes, so characterStart goes back to the first byte of the character
        // before the break. If "abcdef" is cut after "abc", the offset is 3, and 'c' and 'd' are
        // both word characters: the word was cut.
        if (uiUtilsWordCharacter(Utf8::decode(text, Utf8::characterStart(text, at - 1))) &&
            uiUtilsWordCharacter(Utf8::decode(text, at)))
            return true;
    }
    return false;
}

// A Han ideograph (Chinese, or the kanji of Japanese).
bool uiUtilsHanCharacter(char32_t c) {
    // Kana (from U+3040) and marks such as U+3002 lie outside these ranges, so a break beside one
    // of them is not counted as inside a run.
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// How many lines of the field as laid out end between two Han ideographs: inside a run of them,
// where a word may be parted, rather than at a mark or beside another script.
int uiUtilsHanBreaks(const TextField& field) {
    const std::string& text = field.text();
    int breaks = 0;
    for (int line = 1; line < field.numLines(); ++line) {
        const int offset = field.getLineOffset(line);
        if (offset <= 0 || static_cast<std::size_t>(offset) >= text.size()) continue;
        const auto at = static_cast<std::size_t>(offset);
        // The condition adds 0 or 1. Four ideographs of three bytes each, laid out two to a line,
        // put the second line at offset 6 with an ideograph on either side, which counts as one
        // break.
        breaks += uiUtilsHanCharacter(Utf8::decode(text, Utf8::characterStart(text, at - 1))) &&
                  uiUtilsHanCharacter(Utf8::decode(text, at));
    }
    return breaks;
}

// Built during static initialisation, so the reset is registered without a call from elsewhere.
const InstanceResets::Registration uiUtilsResetRegistration(InstanceResets::Game, &UIUtils::resetInstance);

// Compares ownership with an empty guard instead of asking whether the object still lives. A guard
// whose object has already died therefore still counts as given, and delayWithFrames does not take
// it for a call without an owner.
bool guardGiven(const Guard& owner) {
    const Guard none;
    return owner.owner_before(none) || none.owner_before(owner);
}

// --- Text sizes: shrinking applies to the text held now, never to the default format.

int sizeOf(const TextFormat& format, int fallback = 12) { return format.size.value_or(fallback); }

// A size set on the text itself wins, then the default format's, then 12.
int currentSize(const TextField& field) {
    return sizeOf(field.getTextFormat(), sizeOf(field.defaultTextFormat()));
}

// Only the size is filled in, so the text keeps its font, colour and alignment.
void applySize(TextField& field, int size) {
    TextFormat format;
    format.size = size;
    field.setTextFormat(format);
}

// Shrinks by step while tooBig holds, at most maxSteps times (-1: no limit), never below 1
// point; true when it stepped.
template <class TooBig>
bool shrink(TextField& field, int size, int step, int maxSteps, TooBig tooBig) {
    int steps = 0;
    // The condition runs again after every step, so it has to measure the field live, not hold a
    // measurement taken earlier.
    while (tooBig() && (maxSteps < 0 || steps < maxSteps)) {
        const int next = std::max(TextFormat::MIN_SIZE, size - step);
        // At the smallest size the next one is the same, and the loop ends even if the text is
        // still too big. From 12 with a step of 2 the sizes are 10, 8, 6, 4, 2 and 1.
        if (next == size) break;
        size = next;
        applySize(field, size);
        ++steps;
    }
    return steps > 0;
}

// Smaller text removes wrapped lines but not written line breaks, so a text with more paragraphs
// than the limit goes down to the smallest size.
bool limitLines(TextField& field, int lines) {
    return shrink(field, currentSize(field), 1, -1, [&] { return field.numLines() > lines; });
}

// The text without its last character (UTF-8).
void dropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Bytes of the form 10xxxxxx continue a character, so the index steps back over them to its
    // first byte. In "aé", three bytes long, it goes from 2 to 1, and erasing from there leaves
    // "a" and no half character.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

std::shared_ptr<Shape> filledRect(double width, double height, std::uint32_t colour, double alpha) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(colour, alpha);
    shape->graphics().drawRect(0, 0, width, height);
    shape->graphics().endFill();
    return shape;
}

}  // namespace

// The canvas size that the scale ratios and the centring below are measured against.
double UIUtils::DEFAULT_WIDTH = 640;
double UIUtils::DEFAULT_HEIGHT = 1136;
double UIUtils::scaleRatio = kNaN;
double UIUtils::widthScaleRatio = kNaN;
double UIUtils::heightScaleRatio = kNaN;

// --- Canvas, stage and quality

std::shared_ptr<Stage> UIUtils::stage() { return uiUtilsState().stage.lock(); }

// The state holds the stage weakly: it does not keep it alive, and a stage that has gone reads as
// null.
void UIUtils::setStage(const std::shared_ptr<Stage>& stage) { uiUtilsState().stage = stage; }

// Android ignores the stored size and asks the live stage, or the device's screen when there is
// none. Other platforms return what setStageWidth stored; the height works the same way.
int UIUtils::stageWidth() {
    if (!DeviceUtil::isAndroid()) return uiUtilsState().stageWidth;
    if (auto s = stage()) return s->stageWidth();
    return DeviceProfile::current().screenWidth;
}

int UIUtils::stageHeight() {
    if (!DeviceUtil::isAndroid()) return uiUtilsState().stageHeight;
    if (auto s = stage()) return s->stageHeight();
    return DeviceProfile::current().screenHeight;
}

void UIUtils::setStageWidth(int width) { uiUtilsState().stageWidth = width; }

void UIUtils::setStageHeight(int height) { uiUtilsState().stageHeight = height; }

void UIUtils::computeScaleRatios() {
    // The ratios are computed once. A later change of the stage size has no effect on them until
    // resetInstance sets them back to NaN.
    if (!std::isnan(scaleRatio)) return;
    const auto s = stage();
    const bool landscape = s ? DeviceUtil::isLandscape(s->stageWidth(), s->stageHeight()) : DeviceUtil::isLandscape();
    // Landscape swaps the sides, so the short side is set against 640 and the long one against
    // 1136. A portrait stage of 750 by 1334 gives about 1.172 and 1.174.
    const double w = (landscape ? stageHeight() : stageWidth()) / DEFAULT_WIDTH;
    const double h = (landscape ? stageWidth() : stageHeight()) / DEFAULT_HEIGHT;
    // On a tablet the content takes two thirds of the size that would fill the screen: 1536 by
    // 2048 gives 2.4 and 1.80, divided to 1.6 and 1.20.
    const double d = DeviceUtil::isTablet(stageWidth()) ? 1.5 : 1;
    widthScaleRatio = w / d;
    heightScaleRatio = h / d;
    // The smaller ratio keeps the default canvas within the stage in both directions.
    scaleRatio = widthScaleRatio > heightScaleRatio ? heightScaleRatio : widthScaleRatio;
}

int UIUtils::deviceQuality() { return uiUtilsState().deviceQuality; }

// The Apple branches read the stage size, so it has to be set before this call. The result is
// stored, and the quality queries below read only that.
void UIUtils::computeDeviceQuality(const std::string& model, const std::string& osVersion) {
    int& quality = uiUtilsState().deviceQuality;
    if (DeviceUtil::isAndroid()) {
        // atoi gives 0 for text that does not start with a number, so an unreadable version falls
        // under the lower quality.
        const int apiLevel = std::atoi(osVersion.c_str());
        // Both limits are strict: level 18 or exactly 280 dpi still gives TERRIBLE. No Android
        // device comes out as GOOD.
        quality = apiLevel > 18 && DeviceProfile::current().dpi > 280 ? DEVICE_QUALITY_BAD : DEVICE_QUALITY_TERRIBLE;
    } else if (model.rfind("iPad", 0) == 0 && stageWidth() < 1536) {
        quality = DEVICE_QUALITY_BAD;
    } else if ((model.rfind("iPhone", 0) == 0 || model.rfind("iPod", 0) == 0) && stageHeight() < DEFAULT_HEIGHT) {
        quality = DEVICE_QUALITY_BAD;
    } else {
        // Any other model counts as GOOD, an unknown or empty one included.
        quality = DEVICE_QUALITY_GOOD;
    }
}

std::string UIUtils::getSuggestedStageQuality(const std::string& /*model*/) {
    return deviceQuality() == DEVICE_QUALITY_GOOD ? "high" : "medium";
}

// The quality values rise as devices get weaker, so everything above GOOD is poor.
bool UIUtils::isDeviceWithPoorPerformance(const std::string& /*model*/) { return deviceQuality() > DEVICE_QUALITY_GOOD; }

bool UIUtils::shouldCutScreenTransition() { return isDeviceWithPoorPerformance() && DeviceUtil::isAndroid(); }

int UIUtils::getDefaultFrameRate() {
    return DeviceProfile::current().isMobile() ? DEFAULT_FRAME_RATE_MOBILE : DEFAULT_FRAME_RATE_WEB;
}

void UIUtils::resetToDefaultFrameRate() {
    if (auto s = stage()) s->setFrameRate(getDefaultFrameRate());
}

void UIUtils::scaleToFit(DisplayObject& object) {
    object.setScaleX(scaleRatio);
    object.setScaleY(scaleRatio);
}

void UIUtils::scaleToWidth(DisplayObject& object) {
    object.setScaleX(widthScaleRatio);
    object.setScaleY(widthScaleRatio);
}

void UIUtils::scaleAndCenterToFit(DisplayObject& object, bool centerHorizontally, bool centerVertically) {
    scaleToFit(object);
    // The stage width left over by the scaled canvas is halved: at a ratio of 1.2 the canvas is
    // 768 wide, and on a stage of 1536 the object starts at 384.
    if (centerHorizontally) object.setX((stageWidth() - DEFAULT_WIDTH * scaleRatio) / 2);
    if (centerVertically) object.setY((stageHeight() - DEFAULT_HEIGHT * scaleRatio) / 2);
}

double UIUtils::extendClipToFillUpScreen(DisplayObjectContainer& clip, double targetWidth, bool force) {
    double firstShift = 0;
    for (const auto& child : clip.children()) {
        // Without force, only children wider than 600 are stretched, those that already span
        // nearly the whole canvas.
        if (!force && child->width() <= DEFAULT_WIDTH - 40) continue;
        // Dividing by the ratio turns a width on the stage into one inside a clip scaled by
        // scaleRatio.
        child->setWidth(targetWidth / scaleRatio);
        // Half of the width beyond 620 goes to the left, so the child grows on both sides: a new
        // width of 768 moves it by 74.
        const double shift = (child->width() - (DEFAULT_WIDTH - 20)) / 2;
        child->setX(child->x() - shift);
        // The caller gets the first shift that is not zero, or 0 when nothing moved.
        if (firstShift == 0) firstShift = shift;
    }
    return firstShift;
}

void UIUtils::fitBackgroundShapeToHeight(DisplayObjectContainer& clip, double targetHeight) {
    // The lowest child is taken as the background; an empty clip is left alone.
    const auto background = clip.getChildAt(0);
    if (!background) return;
    const double before = background->height();
    background->setHeight(targetHeight / scaleRatio);
    const double growth = background->height() - before;
    // The other children move by half the growth, which keeps them at the same distance from the
    // middle of a background that grows downwards. Growing from 1136 to 1336 moves them down by
    // 100.
    for (const auto& child : clip.children()) {
        if (child != background) child->setY(child->y() + growth / 2);
    }
}

std::shared_ptr<Shape> UIUtils::createIPhoneXPaddingShape(double y, double width, double height, std::uint32_t colour,
                                                          const std::optional<ColorTransform>& colorTransform) {
    auto shape = filledRect(width, height, colour, 1);
    if (colorTransform) shape->setColorTransform(*colorTransform);
    shape->setCacheAsBitmap(true);
    shape->setY(y);
    return shape;
}

// --- Text fitting

void UIUtils::verticalCenterTextfield(TextField& field) {
    // Measured before the box changes. A text 40 high in a box of 60 moves the field down by 10
    // and leaves the box 46 high; a text taller than the box moves it up.
    const double textHeight = field.textHeight();
    field.setY(field.y() + (field.height() - textHeight) / 2);
    field.setHeight(textHeight + 6);
}

// Returns whether the size went down, so false stands both for a missing field and for a text that
// already fits.
bool UIUtils::autosize(const std::shared_ptr<TextField>& field) {
    if (!field) return false;
    TextField& f = *field;
    // The text is measured without the gutters that stand between it and the box: its lines
    // start below the top one.
    const double widthLimit = std::ceil(f.width() / f.scaleX()) - 2 * TextEngine::GUTTER;
    // The box size includes the field's scale and the text measures do not, hence the division: a
    // box 30 high at a scale of 0.5 holds 60 units, less the gutter.
    const double heightLimit = std::ceil(f.height() / f.scaleY()) - TextEngine::GUTTER;
    return shrink(f, currentSize(f), 1, -1,
                  [&] { return f.textWidth() > widthLimit || f.textHeight() > heightLimit; });
}

void UIUtils::autosizeAndCenter(const std::shared_ptr<TextField>& field) {
    if (!field) return;
    TextField& f = *field;
    const TextFormat& def = f.defaultTextFormat();
    // Beyond 65 points this font may fill only 80% of the width, not 95%: 160 of 200 instead of
    // 190. The default format decides this once, so the limit does not change while the text
    // shrinks.
    const bool largeFuturaBold = def.font.value_or("") == FontManager::FUTURA_BOLD_FONT && sizeOf(def) > 65;
    const double widthLimit = std::trunc(f.width() * (largeFuturaBold ? 0.8 : 0.95));
    const double heightLimit = std::trunc(f.height());
    // Centring follows only a shrink; a text that fitted keeps its place and its box.
    if (shrink(f, currentSize(f), 1, -1,
               [&] { return f.textWidth() > widthLimit || f.textHeight() > heightLimit; })) {
        verticalCenterTextfield(f);
    }
}

bool UIUtils::wrapAboutMiddle(TextField& field, int lines) {
    const double widthLimit = std::ceil(field.width() / field.scaleX()) - 2 * TextEngine::GUTTER;
    // A text that fits on its line leaves the field untouched, wrapping flags included.
    if (field.textWidth() <= widthLimit) return false;
    // Kept from before the changes, because the new height is set about this point.
    const double middle = field.y() + field.height() / 2;
    const std::string& text = field.text();
    // Words are counted by their spaces: "Play again now" has two, so three words. With a limit of
    // two lines, most is 2; with a limit of five, it is 3.
    const int words = static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
    field.setAutoSize(TextAutoSize::None);
    field.setMultiline(true);
    field.setWordWrap(true);
    // More lines than words: a word was cut.
    const int most = std::min(lines, words);
    shrink(field, currentSize(field), 1, -1, [&] { return field.numLines() > most || field.textWidth() > widthLimit; });
    field.setHeight(field.textHeight() + 2 * TextEngine::GUTTER);
    // The field is placed from its new height: with the middle at 100 and a height of 64, y
    // becomes 68.
    field.setY(middle - field.height() / 2);
    return true;
}

// Evens out the line lengths by searching for the largest extra margin that leaves the line count
// and the word breaks as they are in the full room.
void UIUtils::wrapEvenly(TextField& field) {
    // Without word wrap a margin moves no break, and an empty text has no first character to take
    // the alignment from.
    if (!field.wordWrap() || field.length() == 0) return;
    const TextFormat& base = field.defaultTextFormat();
    const TextAlign align = field.getTextFormat(0).align.value_or(base.align.value_or(TextAlign::Left));
    const double left = base.leftMargin.value_or(0), right = base.rightMargin.value_or(0);
    // The paragraphs take inset more of margins: about their middle, on the side they grow to.
    const auto narrow = [&](double inset) {
        TextFormat margins;
        // An inset of 40 gives centred text 20 on each side, right-aligned text 40 on the left,
        // and other text 40 on the right.
        margins.leftMargin = left + (align == TextAlign::Center ? inset / 2 : align == TextAlign::Right ? inset : 0);
        margins.rightMargin = right + (align == TextAlign::Center ? inset / 2 : align == TextAlign::Right ? 0 : inset);
        field.setTextFormat(margins);
    };
    // Removes the inset that an earlier call may have left, so that the counts below describe the
    // full room.
    narrow(0);
    const int lines = field.numLines();
    if (lines < 2 || uiUtilsBreaksInWord(field)) return;
    // A narrower room keeps the lines, no word cut, and breaks inside runs of ideographs no more
    // often than the full room does (a Chinese word parted where its line ended at a mark).
    const int hanBreaks = uiUtilsHanBreaks(field);
    const auto keeps = [&] {
        return field.numLines() == lines && !uiUtilsBreaksInWord(field) && uiUtilsHanBreaks(field) <= hanBreaks;
    };
    // Halving the room at most doubles the lines: the narrowest room that keeps them lies above half.
    const double room = field.boxWidth() - 2 * TextEngine::GUTTER - left - right;
    // fits is the largest inset known to keep the lines, starting from none at all; wraps is the
    // upper end of the search.
    double fits = 0, wraps = room / 2;
    narrow(wraps);
    // If half the room still keeps the lines, both ends meet here and the loop does not run.
    if (keeps()) fits = wraps;
    // Each round halves the gap until it is at most one unit. A room of 400 starts with a gap of
    // 200 and needs eight rounds.
    while (wraps - fits > 1) {
        const double inset = (fits + wraps) / 2;
        narrow(inset);
        (keeps() ? fits : wraps) = inset;
    }
    // The last inset tried may have failed, so the one that fits is applied again.
    narrow(fits);
}

bool UIUtils::limitTextFieldLineCount(const std::shared_ptr<TextField>& field, int lines) {
    return field && limitLines(*field, lines);
}

void UIUtils::setNumberOfLinesToSpaces(TextField& field) {
    const auto& text = field.text();
    // Allows one line for each word: "Play now" has one space and may take two lines. The centring
    // after it runs even when nothing shrank.
    limitLines(field, static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1);
    verticalCenterTextfield(field);
}

int UIUtils::countSubstrings(const std::optional<std::string>& text, const std::string& pattern) {
    if (!text || text->empty()) return 0;
    const std::size_t found = TextPattern(pattern).count(*text);
    // The count is limited before the cast, since a larger one would not fit an int.
    return static_cast<int>(std::min<std::size_t>(found, std::numeric_limits<int>::max()));
}

void UIUtils::reduceFontSizeIfWidthTooBig(const std::shared_ptr<TextField>& field, int maxIteration) {
    if (!field) return;
    TextField& f = *field;
    // Steps start from the default size, whatever size the text has now: from 30, three iterations
    // go down to 24 at the lowest. A negative maximum becomes 0, because shrink would take it as
    // no limit.
    shrink(f, sizeOf(f.defaultTextFormat()), 2, std::max(0, maxIteration),
           [&] { return f.textWidth() > 0.98 * f.width(); });
}

void UIUtils::reduceFontSizeToFitSpecifiedWidth(const std::shared_ptr<TextField>& field, double width) {
    if (!field) return;
    TextField& f = *field;
    // Starts from the size the text has now, so repeated calls with smaller widths carry on from
    // each other.
    shrink(f, currentSize(f), 2, -1, [&] { return f.textWidth() > width; });
}

bool UIUtils::reduceFontSizeIfHeightTooBig(const std::shared_ptr<TextField>& field, int maxIteration) {
    if (!field) return false;
    TextField& f = *field;
    // The box height is used as it stands, without taking off the gutter or the scale as autosize
    // does.
    return shrink(f, sizeOf(f.defaultTextFormat()), 2, std::max(0, maxIteration),
                  [&] { return f.textHeight() > f.height(); });
}

void UIUtils::setTextSize(TextField& field, int size) {
    // Starting from the whole default format also gives the text back its default font and colour,
    // which applySize leaves alone.
    TextFormat format = field.defaultTextFormat();
    format.size = size;
    field.setTextFormat(format);
}

bool UIUtils::truncate(const std::shared_ptr<TextField>& field, double maxHeightMultiplier) {
    // A field without embedded fonts is not cut, however long its text.
    if (!field || !field->embedFonts()) return false;
    TextField& f = *field;
    const double widthLimit = std::trunc(f.width());
    const double heightLimit = std::trunc(f.height() * maxHeightMultiplier);
    // The text is kept without the dots, or each round would remove a dot instead of a character.
    // "Hello" becomes "Hell...", then "Hel...", and at worst "..." alone, where the loop ends even
    // if that is too wide.
    std::string remaining = f.text();
    bool cut = false;
    while ((f.textWidth() > widthLimit || f.textHeight() > heightLimit) && !remaining.empty()) {
        dropLastCharacter(remaining);
        f.setText(remaining + "...");
        cut = true;
    }
    return cut;
}

// --- Frames of clips

bool UIUtils::stopAtFrameLabel(MovieClip& clip, std::string_view label) {
    const auto frame = clip.frameOfLabel(label);
    // An unknown label leaves the clip as it was, playing or stopped.
    if (!frame) return false;
    clip.gotoAndStop(*frame);
    return true;
}

bool UIUtils::playFromFrameLabel(MovieClip& clip, std::string_view label) {
    const auto frame = clip.frameOfLabel(label);
    if (!frame) return false;
    clip.gotoAndPlay(*frame);
    return true;
}

bool UIUtils::hasFrameLabel(const MovieClip& clip, std::string_view label) { return clip.frameOfLabel(label).has_value(); }

int UIUtils::getFrameNumberForLabel(const MovieClip& clip, std::string_view label) {
    // Frames count from 1, so -1 cannot be mistaken for one.
    return clip.frameOfLabel(label).value_or(-1);
}

void UIUtils::stopChildrenAtFirstFrame(DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<MovieClip*>(&container)) clip->gotoAndStop(1);
    // A mask need not be among the children, so it is visited separately.
    if (auto mask = std::dynamic_pointer_cast<DisplayObjectContainer>(container.mask())) stopChildrenAtFirstFrame(*mask);
    // Read only after the move to the first frame, because a change of frame can change the
    // children.
    const auto children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto child = std::dynamic_pointer_cast<DisplayObjectContainer>(*it)) stopChildrenAtFirstFrame(*child);
    }
}

// Each clip stops at the frame it is on. Unlike stopChildrenAtFirstFrame, this does not follow
// masks.
void UIUtils::stopAllClips(DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<MovieClip*>(&container)) clip->stop();
    for (const auto& child : container.children())
        if (auto nested = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) stopAllClips(*nested);
}

int UIUtils::getTargetFrame(int value, int maximum, int maxFrame) {
    // A maximum of 0 or less has no scale to read the value against: the first frame.
    if (maximum <= 0) return 1;
    // Maps 0 to maximum onto frames 1 to maxFrame: 50 of 100 over 101 frames gives 51. A value
    // outside that range gives a frame outside it too. Working in double keeps the product from
    // overflowing.
    const double frame = static_cast<double>(maxFrame - 1) * value / maximum + 1;
    // The cast drops the fraction, so 1 of 3 over 11 frames, 4.33, gives frame 4. The clamp comes
    // first because casting a double beyond the range of int is undefined.
    return static_cast<int>(std::clamp(frame, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// --- Layout and the display tree

void UIUtils::removeFromParent(const std::shared_ptr<DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

void UIUtils::removeChildren(DisplayObjectContainer& container, const DisplayObject* keep) {
    int cursor = 0;
    while (cursor < container.numChildren()) {
        // The cursor moves only past the child that is kept: after a removal the next child takes
        // the same index. With a null keep, every child goes.
        if (container.getChildAt(cursor).get() == keep) {
            ++cursor;
        } else {
            container.removeChildAt(cursor);
        }
    }
}

// A positive result when a is left of b puts the larger x first in a sort that reads this as a
// comparison.
int UIUtils::sortByX(const DisplayObject& a, const DisplayObject& b) { return a.x() < b.x() ? 1 : -1; }

void UIUtils::centerGroupInContainer(const std::vector<std::shared_ptr<DisplayObject>>& objects, double margin,
                                     double containerWidth) {
    if (objects.empty()) return;
    // There is one gap fewer than there are objects; the check above keeps the subtraction from
    // wrapping round at zero.
    double total = margin * static_cast<double>(objects.size() - 1);
    for (const auto& o : objects) total += o->width();
    // Two objects 100 wide with a margin of 20 take 220; in a container of 400 they start at 90
    // and 210. A group wider than the container starts at a negative x and overhangs both sides
    // equally.
    double x = (containerWidth - total) / 2;
    for (const auto& o : objects) {
        o->setX(x);
        x += o->width() + margin;
    }
}

void UIUtils::setDisplayObjectFromRect(DisplayObject& object, const Rectangle& rect) {
    object.setX(rect.x);
    object.setY(rect.y);
    object.setWidth(rect.width);
    object.setHeight(rect.height);
}

double UIUtils::getGlobalScale(const DisplayObject* object) {
    if (!object) return 1;
    double scale = object->scaleX();
    // Only horizontal scales are multiplied: 0.5 inside a parent of 2 gives 1.
    for (const DisplayObject* p = object->parent(); p; p = p->parent()) scale *= p->scaleX();
    return scale;
}

int UIUtils::getGlobalWidth(const DisplayObject& object) {
    const DisplayObject* space = object.stage();
    // Off the stage, the width is measured in the space of the topmost ancestor, or in the
    // object's own space when it has no parent.
    if (!space) space = object.parent() ? &object.root() : &object;
    return static_cast<int>(object.getRect(space).width);
}

bool UIUtils::isInTree(const DisplayObject& object, const DisplayObjectContainer* container) {
    if (!container) return false;
    // The walk starts at the parent, so a container does not count as inside itself.
    for (const DisplayObject* p = object.parent(); p; p = p->parent()) {
        if (p == container) return true;
    }
    return false;
}

void UIUtils::setProperties(ITweenTarget& target, const Value& values) {
    for (const auto& key : values.keys()) {
        double current = 0;
        // Reading the property only tests whether the target knows the name; the value is not
        // used, and unknown keys are skipped.
        if (target.getTweenProperty(key, current)) target.setTweenProperty(key, values[key].toNumber());
    }
}

void UIUtils::printRect(const Rectangle& rect) {
    std::ostringstream out;
    out << "x: " << rect.x << ", y: " << rect.y << ", width: " << rect.width << ", height: " << rect.height;
    Logger::debug("[UIUtils.printRect]", out.str());
}

void UIUtils::printRect(const DisplayObject& object) {
    std::ostringstream out;
    out << "x: " << object.x() << ", y: " << object.y() << ", width: " << object.width()
        << ", height: " << object.height() << ", scaleX: " << object.scaleX() << ", scaleY: " << object.scaleY();
    Logger::debug("[UIUtils.printRect]", out.str());
}

// --- Appearance and shapes

void UIUtils::applyTint(DisplayObject& object, std::uint32_t colour, double amount) {
    // std::clamp would let NaN through, so an amount that is not finite becomes 0, while 1.5
    // becomes 1.
    object.setColorTransform(ColorTransform::tint(colour, std::isfinite(amount) ? std::clamp(amount, 0.0, 1.0) : 0.0));
}

BitmapFilterPtr UIUtils::grayscaleFilter() {
    auto& filter = uiUtilsState().grayscale;
    // Built once and then shared by every caller, so a change to the returned filter would show
    // wherever it is in use.
    if (!filter) {
        // The weights add up to 1, so white stays white; pure red, 255, becomes about 54 in all
        // three channels. The last row passes alpha through unchanged.
        constexpr double r = 0.212671, g = 0.71516, b = 0.072169;
        filter = std::make_shared<ColorMatrixFilter>(std::array<double, 20>{
            r, g, b, 0, 0,  //
            r, g, b, 0, 0,  //
            r, g, b, 0, 0,  //
            0, 0, 0, 1, 0});
    }
    return filter;
}

void UIUtils::applyOpaqueBackground(DisplayObject& object, std::uint32_t /*colour*/) {
    // The display tree has no opaque backgrounds; caching is what the call is for here.
    object.setCacheAsBitmap(true);
}

std::shared_ptr<Shape> UIUtils::createDefaultBackground(std::uint32_t colour) {
    // Colour 0 is replaced by white, so pure black cannot be asked for here.
    auto shape = filledRect(stageWidth(), stageHeight(), colour == 0 ? 0xFFFFFF : colour, 1);
    shape->setCacheAsBitmap(true);
    return shape;
}

std::shared_ptr<Shape> UIUtils::createPaddingShape(double y) {
    // A fully transparent unit square shows nothing but still extends its parent's bounds to y.
    auto shape = filledRect(1, 1, 0, 0);
    shape->setY(y);
    shape->setCacheAsBitmap(true);
    return shape;
}

std::shared_ptr<Sprite> UIUtils::getSprite(double width, double height, std::uint32_t colour, double alpha, double x,
                                           double y) {
    // A sprite, unlike the shape from filledRect, can hold children and take mouse input.
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(colour, alpha);
    sprite->graphics().drawRect(0, 0, width, height);
    sprite->graphics().endFill();
    sprite->setX(x);
    sprite->setY(y);
    return sprite;
}

// --- Screenshots, pictures, input and timing

Connection UIUtils::takeScreenshot(const std::shared_ptr<Sprite>& source,
                                   std::function<void(const BitmapDataPtr&)> callback, std::uint32_t backgroundColour) {
    const auto st = stage();
    if (!st || !source) {
        Logger::warn("[UIUtils.takeScreenshot]", "no stage or no source");
        return {};
    }
    auto picture = std::make_shared<BitmapData>(st->stageWidth(), st->stageHeight(), false,
                                                0xFF000000u | (backgroundColour & 0xFFFFFF));
    // The source is drawn while it is still visible, before the picture and the white sheet join
    // the stage.
    picture->draw(*source);
    playSound(ISoundManager::SOUND_CAMERA);

    auto bitmap = std::make_shared<Bitmap>(picture);
    st->addChild(bitmap);
    auto overlay = filledRect(st->stageWidth(), st->stageHeight(), 0xFFFFFF, 1);
    st->addChild(overlay);
    // The still picture stands in for the source while the white sheet above it fades out.
    source->setVisible(false);

    // The listener needs its own connection to end itself, so it holds this pointer, which is
    // filled once the listener has been added.
    auto step = std::make_shared<Connection>();
    // Held weakly, so the effect does not keep the source alive.
    std::weak_ptr<Sprite> weakSource = source;
    int frame = 0;
    double alpha = 1;
    *step = st->addEventListener(
        DisplayEventType::ENTER_FRAME,
        [step, weakSource, bitmap, overlay, frame, alpha, callback = std::move(callback)]() mutable {
            // The fade speeds up: 1/250 in the first frame, 2/250 in the second, and so on. After
            // 20 frames alpha is 0.16 and after 21 it is 0.076, which is below the limit and ends
            // the effect.
            alpha -= ++frame / 250.0;
            overlay->setAlpha(std::max(0.0, alpha));
            if (alpha > 0.1) return;
            removeFromParent(overlay);
            removeFromParent(bitmap);
            if (auto s = weakSource.lock()) s->setVisible(true);
            auto self = step;  // the listener ends here: keep what it still uses
            // Disconnecting may destroy this closure with all it captured, so the callback and the
            // picture move to locals first. The callback runs last, when the source is visible
            // again.
            auto done = std::move(callback);
            const auto data = bitmap->bitmapData();
            self->disconnect();
            if (done) done(data);
        });
    return *step;
}

UIUtils::PictureLoader UIUtils::loadPicture(int size) { return loadRectangularPicture(size, size); }

UIUtils::PictureLoader UIUtils::loadRectangularPicture(double width, double height, double xOffset, double yOffset) {
    return [=](const BitmapDataPtr& data, const std::shared_ptr<DisplayObject>& target) -> std::shared_ptr<Bitmap> {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(target);
        // A target that cannot hold children gets no bitmap, and the result is null.
        if (!container) return nullptr;
        auto bitmap = std::make_shared<Bitmap>(data, true);
        bitmap->setWidth(width);
        bitmap->setHeight(height);
        bitmap->setX(xOffset);
        bitmap->setY(yOffset);
        // The children are hidden before the bitmap joins them, or it would be hidden too. They
        // stay in the container.
        for (const auto& child : container->children()) child->setVisible(false);
        container->addChild(bitmap);
        return bitmap;
    };
}

std::optional<std::string> UIUtils::loadProfilePictureInContainer(const std::string& facebookId,
                                                                 const std::string& userId,
                                                                 const std::shared_ptr<DisplayObject>& container,
                                                                 const CachedAssetType* sizeType) {
    auto loader = loadPicture(200);
    // The loader is captured by value, so it is still there if the picture arrives after this
    // function has returned.
    return PictureManager::loadOtherUserPicture(
        facebookId, userId,
        [loader](const BitmapDataPtr& bitmap, const std::shared_ptr<DisplayObject>& target) { loader(bitmap, target); },
        container, sizeType);
}

const UIUtils::PictureLoader& UIUtils::defaultArtworkPictureLoader() {
    auto& loader = uiUtilsState().artworkLoader;
    // Built at first use and kept in the state, so the returned reference holds until
    // resetInstance replaces the state.
    if (!loader) loader = loadPicture(150);
    return *loader;
}

void UIUtils::addClickListener(const std::shared_ptr<InteractiveObject>& object, ClickListener listener,
                               std::vector<Value> args) {
    if (!object) return;
    // The object owns its listeners, so a shared pointer captured here would form a cycle and the
    // object would never be freed.
    std::weak_ptr<InteractiveObject> weak = object;
    object->addEventListener(MouseEvent::CLICK, [weak, listener = std::move(listener), args = std::move(args)] {
        playSound(ISoundManager::SOUND_BUTTON_CLICK);
        if (auto o = weak.lock(); o && listener) listener(o, args);
    });
}

std::function<void()> UIUtils::triggerClick(const std::shared_ptr<DisplayObject>& object) {
    std::weak_ptr<DisplayObject> weak = object;
    return [weak] {
        // Listeners added with addClickListener run as for a real click, sound included; an object
        // that has gone is skipped.
        if (auto o = weak.lock()) o->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    };
}

std::function<void()> UIUtils::switchFocusTo(const std::shared_ptr<InteractiveObject>& object) {
    std::weak_ptr<InteractiveObject> weak = object;
    return [weak] {
        auto o = weak.lock();
        if (!o) return;
        // The stage is looked up when the function runs, so the object may join it after the
        // function was made.
        if (Stage* s = o->stage()) s->setFocus(o);
    };
}

void UIUtils::delayWithFrames(std::function<void()> callback, int frames, Guard owner) {
    auto connection = std::make_shared<Connection>();
    // A count of 0 or less waits one frame, as 1 does. With 3, left drops to 2 and 1 without
    // effect, and the callback runs in the third frame.
    auto fire = [connection, left = std::max(1, frames), callback = std::move(callback)]() mutable {
        if (--left > 0) return;
        auto self = connection;  // the listener ends here: keep what it still uses
        auto done = std::move(callback);
        // The connection ends before the callback runs, so the callback is not repeated and may
        // itself start a new delay.
        self->disconnect();
        if (done) done();
    };
    // An owner, when given, goes to the signal with the callback; without one, nothing ties the
    // callback to an object's life.
    auto& frameSignal = Loop::current().enterFrame();
    *connection = guardGiven(owner) ? frameSignal.add(std::move(fire), std::move(owner)) : frameSignal.add(std::move(fire));
}

void UIUtils::resetInstance() {
    uiUtilsState() = UIUtilsState{};
    DEFAULT_WIDTH = 640;
    DEFAULT_HEIGHT = 1136;
    // With the ratios at NaN the next computeScaleRatios computes them anew. The fresh state has
    // no stage, so setStage is needed again.
    scaleRatio = widthScaleRatio = heightScaleRatio = kNaN;
}

}  // namespace qx
