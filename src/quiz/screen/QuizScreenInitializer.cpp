/*
 * Creates the quiz screen's display objects, places them for the stage and the device, and stores
 * them in the QuizScreen's fields for the rest of the quiz to use. init runs the builders in an
 * order that matters, since later parts are placed or sized by earlier ones, and many parts start
 * hidden or at alpha 0. The screen is held weakly, while listeners and frame scripts are tied to
 * _life. cleanUp, which the destructor also calls, stops the wheel, drops the listeners and
 * empties the screen.
 */
#include "quiz/screen/QuizScreenInitializer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/reflect/ReflectionUtils.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BlendMode.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpHelper.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "quiz/screen/SongsLoaderHelper.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {
namespace {

constexpr double PHOTO_SIZE = 50;
// Multiplies the width scale while the panels are small. The badge and the stars are measured for
// the grown panels instead, which use the plain width scale.
constexpr double PANEL_SCALE = 0.68;
// The practice badge's widest (where no picture bounds it), the room its label keeps from the
// pill's rounded ends, and the gap the pill keeps from the panels' pictures and online lights, in
// the badge's units; the pill's stretching part, between its rounded ends.
constexpr double PRACTICE_BADGE_ROOM = 236;
constexpr double PRACTICE_BADGE_PADDING = 12;
constexpr double PRACTICE_BADGE_MARGIN = 8;
// Farthest the badge may be lowered to get below a neighbouring part, in the badge's units.
constexpr double PRACTICE_BADGE_MAX_DROP = 20;
// Left, top, width and height: columns 27 to 93 stretch, and what lies outside them keeps its
// shape.
const Rectangle PRACTICE_PILL_GRID{27, 42, 66, 50};
// Capitals and CJK ink stand high in their line: the line goes this share of its size lower.
constexpr double PRACTICE_LABEL_DROP = 0.12;
constexpr double READABLE_SHARE = 0.6;
constexpr double READABLE_POINTS = 11;

// Sets the scale and does not multiply the present one; a caller that wants to grow an object
// passes its current scale times the factor.
void scaleBy(DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

// Reads the width as it is now, so scaling and resizing must come first.
void centreX(DisplayObject& object) { object.setX((UIUtils::stageWidth() - object.width()) / 2); }

// Does nothing without a field or a translation manager, so the result of
// quizScreenInitializerTextOf can be passed on unchecked.
void quizScreenInitializerTranslate(const std::shared_ptr<TextField>& field, const std::string& key, bool resize = true,
               bool center = true, bool upper = false, bool html = false) {
    ITranslationManager* translations = UIUtils::translationManager();
    if (field && translations) translations->setText(field, key, {}, resize, center, upper, html);
}

std::shared_ptr<TextField> quizScreenInitializerTextOf(const MovieClipPtr& clip, std::string_view path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

// The bottom of the panels' stars once the loading scene has grown the panels (to the width
// scale) at the middle of the screen, in the screen's units; 0 without stars.
double starsBottomWhileLoading(const QuizScreen& screen) {
    // The stars' place is scaled by the width scale, not by the panel's present smaller one. With
    // the panel at y 300, stars at y 50 and 20 high, and a width scale of 2, the result is 300 +
    // 70 * 2 = 440.
    const auto& panel = screen.userPanel;
    const auto stars = panel ? panel->stars() : nullptr;
    if (!stars) return 0;
    return panel->y() + (stars->y() + stars->height()) * UIUtils::widthScaleRatio;
}

// The smallest size, in the badge's units, that its label shrinks to inside the ring: 60% of its
// style's, and never under 11 points on the device (nor its style's own size when smaller).
double readableLabelSize(double style, double scale) {
    // Points become badge units through the device's scale and the badge's own. With a native
    // scale of 2 and a badge scale of 1 the floor is 22: a style of 30 may shrink to 22, not to
    // its 60% of 18, while a style of 20 stays at 20. The result is thus not above the style's
    // size.
    const double smallest = READABLE_POINTS * DeviceProfile::current().nativeScale / (scale > 0 ? scale : 1);
    return std::max(READABLE_SHARE * style, std::min(style, smallest));
}

// The panels' pictures and online lights where the badge shows, in the screen's units: the
// panels at the top, grown to the width scale.
std::vector<Rectangle> panelPartsWhereTheBadgeShows(const QuizScreen& screen, bool low) {
    // The panels may still stand in the middle at their small scale, so their present place is of
    // no use: only the parts' bounds inside the panel are read, and place and scale are worked out
    // afresh.
    std::vector<Rectangle> parts;
    const double w = UIUtils::widthScaleRatio;
    const double top = MobileUIUtils::getUserPanelTopPosition(low);
    for (const auto* panel : {screen.userPanel.get(), screen.opponentPanel.get()}) {
        if (!panel) continue;
        // The same quarter points at which buildTopBar places the two panels.
        const double x = UIUtils::stageWidth() * (panel == screen.userPanel.get() ? 0.75 : 0.25);
        for (const std::shared_ptr<DisplayObject>& part : {std::static_pointer_cast<DisplayObject>(panel->pictureClip()),
                                                           std::static_pointer_cast<DisplayObject>(panel->onlineStatus())}) {
            // A hidden picture or light takes up no room.
            if (!part || !part->visible()) continue;
            const Rectangle own = part->getBounds(panel);
            // Bounds of {-50, 10, 100, 100} in a panel at x 160 and top 20 become {60, 40, 200,
            // 200} at a width scale of 2. Empty bounds are dropped, as they would otherwise count
            // as an obstacle.
            if (own.width > 0) parts.push_back({x + own.x * w, top + own.y * w, own.width * w, own.height * w});
        }
    }
    return parts;
}

// Half the width that the badge, centred on the screen with its pill's band from bandTop to
// bandBottom, may take without coming nearer than the margin to any of the parts.
double practiceBadgeHalfRoom(const std::vector<Rectangle>& parts, double bandTop, double bandBottom, double margin,
                             double widest) {
    const double centre = UIUtils::stageWidth() / 2;
    // Starts at the upper limit, which is also the answer when no part stands beside the band.
    double half = widest;
    for (const Rectangle& r : parts) {
        // Only parts level with the band matter. A part ending at 90 with a margin of 8 reaches 98
        // and is ignored for a band starting at 100.
        if (r.y + r.height + margin <= bandTop || r.y >= bandBottom + margin) continue;
        // The side is chosen by the part's middle, and the room runs to its inner edge. With the
        // centre at 320, a part from 100 to 220 leaves 100, or 92 after a margin of 8. A part that
        // crosses the centre leaves 0, not a negative width.
        const double room = r.x + r.width / 2 < centre ? centre - (r.x + r.width) : r.x - centre;
        half = std::min(half, std::max(0.0, room - margin));
    }
    return half;
}

// The practice badge is the pill: its label keeps its style's size on a pill that widens with it,
// as far as the room between the panels' pictures and lights, where a longer label shrinks (to no
// less than the readable size); the ring is hidden. The pill starts at the badge's left edge, so
// that the badge stays centred by its width.
void fitPracticeBadge(const QuizScreen& screen, MovieClip& badge, const std::shared_ptr<TextField>& field,
                      const Rectangle& design, bool low) {
    TextField& label = *field;
    const auto ring = badge.getChildByName("background");
    const auto pill = badge.getChildByName("practice_background");
    if (!ring || !pill) return;
    const double style = label.defaultTextFormat().size.value_or(12);
    // The label goes back to its designed box and size first, because translating it with resizing
    // on may have changed both.
    label.setX(design.x);
    label.setY(design.y);
    label.setWidth(design.width);
    label.setHeight(design.height);
    UIUtils::setTextSize(label, static_cast<int>(style));
    // Measured before any stretching: this is the pill's least width, and its left edge is
    // restored further down.
    const Rectangle drawnPill = pill->getBounds(&badge);
    // The room at the badge's place, or a little lower where the pill clears a light above it.
    const double scale = badge.scaleX() > 0 ? badge.scaleX() : 1;
    const double margin = PRACTICE_BADGE_MARGIN * scale;
    const auto parts = panelPartsWhereTheBadgeShows(screen, low);
    const double bandTop = badge.y() + drawnPill.y * scale;
    const double bandHeight = drawnPill.height * scale;
    // Works in the screen's units, so the widest badge is 118 times the scale on each side of the
    // centre.
    const auto halfRoomAt = [&](double top) {
        return practiceBadgeHalfRoom(parts, top, top + bandHeight, margin, PRACTICE_BADGE_ROOM / 2 * scale);
    };
    double half = halfRoomAt(bandTop);
    for (const Rectangle& r : parts) {
        // How far the band must move to start a margin below this part. With the part ending at
        // 110, a margin of 8 and the band at 100 it is 18, within the limit of 20 at scale 1. A
        // drop of 0 or less means that the band is already clear below it.
        const double drop = r.y + r.height + margin - bandTop;
        if (drop <= 0 || drop > PRACTICE_BADGE_MAX_DROP * scale) continue;
        // Lowering is worth it only if it wins width; otherwise the badge stays at its place.
        if (const double lower = halfRoomAt(bandTop + drop); lower > half) {
            half = lower;
            badge.setY(badge.y() + drop);
        }
    }
    // Both halves, turned back from the screen's units into the badge's.
    const double widest = 2 * half / scale;
    const double labelRoom = std::max(0.0, widest - 2 * PRACTICE_BADGE_PADDING);
    // Measures the label anew on each call, so the loop below sees the effect of each smaller
    // size. The gutter on both sides and 2 units to spare are added to the rounded-up text width.
    const auto labelWidth = [&label] { return std::ceil(label.textWidth()) + 2 * TextEngine::GUTTER + 2; };
    const double smallest = readableLabelSize(style, scale);
    // Shrinks one step at a time and stops when the text fits or the next step would pass the
    // readable size: from 30 with a floor of 22, the last size tried is 22.
    for (int size = static_cast<int>(style); labelWidth() > labelRoom && size - 1 >= smallest; --size)
        UIUtils::setTextSize(label, size - 1);
    // Text still too long at its smallest size is held to the room, so that the label does not
    // push the pill wider.
    const double width = std::min(labelWidth(), labelRoom);
    pill->setScale9Grid(PRACTICE_PILL_GRID);
    // The pill grows with the label but does not go below its drawn width, nor beyond the room
    // unless it was drawn wider than that. Drawn at 120 with room for 236, a label of 150 makes it
    // 174 and a label of 80 leaves it at 120.
    pill->setWidth(std::min(std::max(drawnPill.width, width + 2 * PRACTICE_BADGE_PADDING), std::max(widest, drawnPill.width)));
    // Stretching can shift the drawn left edge, so the pill is moved by the difference: an edge
    // that went from 0 to -15 is brought back by 15.
    pill->setX(pill->x() + drawnPill.x - pill->getBounds(&badge).x);
    // Taken only now, after the width and the shift, since the label is centred on these bounds.
    const Rectangle placed = pill->getBounds(&badge);
    label.setWidth(width);
    label.setX(placed.x + (placed.width - width) / 2);
    const double size = label.getTextFormat().size.value_or(style);
    const double lineHeight = std::ceil(label.textHeight()) + 2 * TextEngine::GUTTER;
    label.setHeight(lineHeight);
    label.setY(placed.y + (placed.height - lineHeight) / 2 + PRACTICE_LABEL_DROP * size);
    ring->setVisible(false);
    pill->setVisible(true);
}

// init moves the whole screen down by this much, which is why places reckoned from the stage's
// bottom subtract both offsets.
double topOffset() { return MobileDeviceUtil::getPossibleTopOffset(); }
double bottomOffset() { return MobileDeviceUtil::getPossibleBottomOffset(); }

}  // namespace

QuizScreenInitializer::~QuizScreenInitializer() { cleanUp(); }

void QuizScreenInitializer::init(const std::shared_ptr<QuizScreen>& quizScreen, bool isInFTUE) {
    // Without a screen nothing is stored or built, and a later cleanUp finds nothing to empty.
    if (!quizScreen) return;
    // Stored before the builders run: buildAnswers copies this weak link for its listeners and
    // initializeFooter locks it.
    _screen = quizScreen;
    QuizScreen& screen = *quizScreen;
    screen.setY(screen.y() + topOffset());
    buildOpponentPhoto(screen);
    buildTopBar(screen);
    // Must follow the top bar, whose stars set the height of a text here, and come before
    // buildAnswers, which leaves room for the hint made here. The footer in turn copies the height
    // of an answer button.
    buildLoadingScene(screen, isInFTUE);
    buildAnswers(screen);
    initializeFooter();
    buildComboAnimations(screen);
}

void QuizScreenInitializer::buildOpponentPhoto(QuizScreen& screen) {
    // A photo that the screen already has is kept.
    if (screen.opponentProfilePhoto) return;
    MovieClipPtr photo = screen.isOpponentPracticeBot()
                             ? ProfilePicture::createDefaultProfileClip(0, 0, PHOTO_SIZE, ProfilePicture::BOT_FRAME)
                             : ProfilePicture::createHalvexPicture(screen.opponentId(), screen.opponentPicUrl(), 0, 0,
                                                                   PHOTO_SIZE);
    if (photo) photo->setCacheAsBitmap(true);
    screen.opponentProfilePhoto = photo;
}

// Builds the leader strip, both profile panels and the badge between them. The strip, the badge
// and the stars start hidden and the panels at alpha 0, though all are already placed and
// measured.
void QuizScreenInitializer::buildTopBar(QuizScreen& screen) {
    const double w = UIUtils::widthScaleRatio;
    const double width = UIUtils::stageWidth();
    const bool practice = screen.isPractice();
    const bool tablet = DeviceUtil::isTablet();

    auto lead = ClipLibrary::instance().create(LEAD_INDICATOR);
    lead->gotoAndStop(practice ? "practice_mode" : "normal");
    scaleBy(*lead, w);
    lead->setCacheAsBitmap(true);
    lead->setVisible(false);
    // Replaces the width that the scaling gave, so only the height follows the width scale.
    // placeLeaderIndicator later sets the same half-stage width.
    lead->setWidth(width / 2);
    screen.addChild(lead);
    screen.leaderIndicator = lead;

    auto user = std::make_shared<QuizProfilePanel>(practice);
    scaleBy(*user, PANEL_SCALE * w);
    // The top is only a passing place: the check for a low screen is made with the panel there,
    // and the panel then moves to the middle for loading.
    MobileUIUtils::setUserPanelOnTop(*user, false);
    user->setX(width * 0.75);
    user->setAlpha(0);
    // Decided once, on the player's panel, and used for the opponent's too, so that both share one
    // layout. A tablet does not count as low.
    const bool low = !tablet && MobileUIUtils::isPanelForLowHeight(*user);
    if (low) user->setupForLowScreen();
    MobileUIUtils::setUserPanelAtMiddle(*user, low);
    user->initForUser(screen.isUserVip(), false, screen.isUserFishy(), screen.userBadge());
    user->setupStars(screen.userMastery(), MasteryStarsHelper::CENTER, MasteryStarsHelper::SHOW_ZERO_COMPLETE);
    if (auto stars = user->stars()) stars->setVisible(false);
    screen.addChild(user);
    screen.userPanel = user;

    auto opponent = std::make_shared<QuizProfilePanel>(practice);
    scaleBy(*opponent, PANEL_SCALE * w);
    opponent->setX(width * 0.25);
    opponent->setAlpha(0);
    if (low) opponent->setupForLowScreen();
    MobileUIUtils::setUserPanelAtMiddle(*opponent, low);
    // A bot needs only a name; ids, VIP state, online state and badge belong to the branch for a
    // real opponent.
    if (screen.isOpponentPracticeBot()) {
        opponent->initForBot(screen.opponentName());
    } else {
        opponent->initForOpponent(screen.opponentName(), screen.opponentId(), screen.opponentFacebookId(),
                                  screen.isOpponentVip(), screen.isOpponentOnline(), screen.isOpponentFishy(),
                                  screen.opponentBadge());
    }
    opponent->setupStars(screen.opponentMastery(), MasteryStarsHelper::CENTER, MasteryStarsHelper::NORMAL);
    if (auto stars = opponent->stars()) {
        stars->setCacheAsBitmap(true);
        stars->setVisible(false);
    }
    screen.addChild(opponent);
    screen.opponentPanel = opponent;

    auto vs = ClipLibrary::instance().create(VS_GRAPHIC);
    scaleBy(*vs, w);
    // On a phone the badge stands below the panels' top position by 10 width-scaled units on a low
    // screen and 40 otherwise: 20 or 80 at a width scale of 2.
    const double vsY = tablet ? TABLET_VS_Y * w : MobileUIUtils::getUserPanelTopPosition(low) + (low ? 10 : 40) * w;
    if (practice) {
        vs->gotoAndStop("practice_mode");
        const auto label = quizScreenInitializerTextOf(vs, "practice_text");
        // Copied before the translation, which may resize the field; fitPracticeBadge starts again
        // from this box.
        const Rectangle design = label ? Rectangle{label->x(), label->y(), label->width(), label->height()} : Rectangle{};
        quizScreenInitializerTranslate(label, "VS_PRACTICE_MODE", true, true, true, true);
        if (auto t = quizScreenInitializerTextOf(vs, "vs_text")) t->setVisible(false);
        // Set before the fitting, which reads this y to find its neighbours and may then lower the
        // badge. Setting it afterwards would undo that.
        vs->setY(vsY);
        if (label) fitPracticeBadge(screen, *vs, label, design, low);
    } else {
        vs->gotoAndStop("vs_mode");
        quizScreenInitializerTranslate(quizScreenInitializerTextOf(vs, "vs_text"), "VS_MAIN");
        if (auto t = quizScreenInitializerTextOf(vs, "practice_text")) t->setVisible(false);
        vs->setY(vsY);
    }
    // Comes after the text and the fitting, both of which can change the width, and before the
    // caching, so that the finished badge is what gets cached.
    centreX(*vs);
    vs->setCacheAsBitmap(true);
    vs->setVisible(false);
    screen.addChild(vs);
    screen.vsGraphics = vs;

    // The player's number starts at 0, while the opponent's field stays hidden for now.
    screen.userScoreAnimator = TextNumberAnimator::create(user->score(), 0, {}, true);
    if (auto score = opponent->score()) score->setVisible(false);
}

// Builds what is shown while the game loads: the playlist name, the sent-by clip, the record wheel
// and the retrieving text, with two hints added for the FTUE.
void QuizScreenInitializer::buildLoadingScene(QuizScreen& screen, bool isInFTUE) {
    const double s = UIUtils::scaleRatio;
    const double w = UIUtils::widthScaleRatio;
    const bool tablet = DeviceUtil::isTablet();

    auto name = ClipLibrary::instance().create(PLAYLIST_NAME);
    scaleBy(*name, s);
    if (auto field = quizScreenInitializerTextOf(name, "textfield")) field->setAutoSize(TextAutoSize::Left);
    screen.addChild(name);
    centreX(*name);
    name->setY(tablet ? 135 * w : 365 * s);
    screen.playlistTextfield = name;

    auto sent = ClipLibrary::instance().create(SENT_BY);
    scaleBy(*sent, s);
    sent->stop();
    // stop() holds only the clip's own timeline; nested clips run on theirs and have to be stopped
    // as well.
    ReflectionUtils::stopChildren(*sent);
    centreX(*sent);
    sent->setVisible(false);
    screen.addChild(sent);
    screen.sentAnimation = sent;

    // The wheel is placed under the playlist name on phones and reads it without a check, so the
    // name must already be stored in the screen.
    buildWheel(screen);

    auto retrieving = ClipLibrary::instance().create(RETRIEVING_GAME);
    scaleBy(*retrieving, s);
    centreX(*retrieving);
    // Takes the lower of two places, so that the text clears both the name and the stars. At scale
    // 1, a name at 365 and 60 high gives 465, stars ending at 470 give 490, and 490 is used.
    retrieving->setY(std::max(name->y() + name->height() + 40 * s, starsBottomWhileLoading(screen) + 20 * s));
    quizScreenInitializerTranslate(quizScreenInitializerTextOf(retrieving, "animatedTextfield.textfield"), "RETRIEVING_GAMES_LABEL");
    screen.addChild(retrieving);
    screen.retrievingGameAnimation = retrieving;

    // Outside the FTUE the hint and the tooltip are not made, so code that uses them, such as the
    // progress bar's placing, has to test for null.
    if (!isInFTUE) return;
    auto hint = ClipLibrary::instance().create(TURN_IT_ON);
    scaleBy(*hint, s);
    quizScreenInitializerTranslate(quizScreenInitializerTextOf(hint, "text"), "FTUE_QUIZ_TURN_UP_SOUND_LOADING", false, false);
    centreX(*hint);
    hint->setY(UIUtils::stageHeight() - topOffset() - bottomOffset() - hint->height());
    screen.addChild(hint);
    screen.turnItOn = hint;

    auto tip = ClipLibrary::instance().create(GUESS_SONG_TOOLTIP);
    scaleBy(*tip, s);
    if (auto text = quizScreenInitializerTextOf(tip, "text")) {
        quizScreenInitializerTranslate(text, "FTUE_QUIZ_GUESS_TOOLTIP", false, false);
        UIUtils::wrapEvenly(*text);
    }
    centreX(*tip);
    const double wheelBottom = screen.loadingWheel ? screen.loadingWheel->y() + screen.loadingWheel->height() : 0;
    // Half-way between the wheel and the hint: with the wheel ending at 600, the hint at 900 and a
    // tip 100 high, the tip goes to 600 + (300 - 100) / 2 = 700.
    tip->setY(wheelBottom + (hint->y() - wheelBottom - tip->height()) / 2);
    screen.addChild(tip);
    screen.guessSongToolTip = tip;
}

// Makes the wheel run by frame scripts: the record inside starts looping when the wheel has slid
// in, and the wheel halts at its end label.
void QuizScreenInitializer::buildWheel(QuizScreen& screen) {
    const double s = UIUtils::scaleRatio;
    auto wheel = ClipLibrary::instance().create(LOADING_WHEEL);
    _wheelLabels.clear();
    for (const auto& label : wheel->currentLabels()) _wheelLabels[label.name] = label.frame;
    scaleBy(*wheel, s);
    wheel->gotoAndStop("start");
    auto spin = wheel->getDescendantAs<MovieClip>("recordSpin");
    if (spin) spin->gotoAndStop(1);
    ReflectionUtils::stopChildren(*wheel);

    std::weak_ptr<MovieClip> weakWheel = wheel;
    std::weak_ptr<MovieClip> weakSpin = spin;
    // Returns 0 for a label that the clip lacks. Labelled frames count from 1, so the tests for
    // more than 0 skip the script in that case.
    auto labelFrame = [this](const char* label) {
        auto it = _wheelLabels.find(label);
        return it == _wheelLabels.end() ? 0 : it->second;
    };
    if (const int slideEnd = labelFrame("slide_end"); slideEnd > 0 && spin) {
        // Label frames count from 1 and script frames from 0, hence the minus 1. The captures are
        // weak because each script is held by a clip that it reaches.
        wheel->addFrameScript(slideEnd - 1, [weakSpin] {
            if (auto s2 = weakSpin.lock()) UIUtils::playFromFrameLabel(*s2, "looping");
        }, _life.guard());
        // On its last frame the record jumps back to its looping label, so it turns until it is
        // stopped from outside.
        spin->addFrameScript(spin->totalFrames() - 1, [weakSpin] {
            if (auto s2 = weakSpin.lock()) UIUtils::playFromFrameLabel(*s2, "looping");
        }, _life.guard());
    }
    // Without this stop the wheel would run past its end label.
    if (const int end = labelFrame("end"); end > 0) {
        wheel->addFrameScript(end - 1, [weakWheel] {
            if (auto w2 = weakWheel.lock()) w2->stop();
        }, _life.guard());
    }
    if (DeviceUtil::isTablet()) {
        centreX(*wheel);
        wheel->setY((UIUtils::stageHeight() - wheel->height()) / 2);
    } else {
        centreX(*wheel);
        auto field = quizScreenInitializerTextOf(screen.playlistTextfield, "textfield");
        // Measured to the bottom of the text field, scaled into the screen's units. With the name
        // at 730, the field ending at 50 and both scales 2, the text ends at 830 and the wheel
        // goes to 990.
        const double textBottom = screen.playlistTextfield->y() +
                                  (field ? (field->y() + field->height()) * screen.playlistTextfield->scaleY()
                                         : screen.playlistTextfield->height());
        wheel->setY(textBottom + 80 * s);
    }
    wheel->setVisible(false);
    screen.addChild(wheel);
    screen.loadingWheel = wheel;
}

// Builds the answer buttons and their listeners, then the details text, the record strip with its
// loader, and the pie timer. Button sizing has separate branches for landscape, for a portrait
// tablet and for a portrait phone.
void QuizScreenInitializer::buildAnswers(QuizScreen& screen) {
    const double s = UIUtils::scaleRatio;
    const double w = UIUtils::widthScaleRatio;
    const double width = UIUtils::stageWidth();
    const bool tablet = DeviceUtil::isTablet();
    const bool landscape = DeviceUtil::isLandscape();

    auto answers = ClipLibrary::instance().create(MULTIPLE_CHOICES);
    screen.addChild(answers);
    if (tablet) {
        answers->setX(20 * w);
    } else {
        centreX(*answers);
    }
    screen.answerButtonsHelper = std::make_shared<AnswerButtonsHelper>(answers);
    answers->setVisible(false);
    screen.answerButtons = answers;

    // Width wanted for one button. A landscape tablet fits two side by side: a stage of 1024 at
    // width scale 1 gives (1024 - 60) / 2 = 482. A portrait tablet keeps 40 scaled units free, and
    // the rest keep 20.
    double target = width - 20;
    if (tablet && landscape) {
        target = (width - 60 * w) / 2;
    } else if (tablet) {
        target = width - 40 * w;
    }
    const double containerScale = answers->scaleX() != 0 ? answers->scaleX() : 1;
    screen.answerButtonsDefaultX = 5 - answers->x() / containerScale + (width - target) / 2;

    // The listeners hang on objects that the screen holds, so a strong link here would keep the
    // screen alive through its own children.
    std::weak_ptr<QuizScreen> weakScreen = _screen;
    for (const auto& button : screen.answerButtonsHelper->answerButtons()) {
        if (!button) continue;
        scaleBy(*button, s);
        _listeners.emplace_back(button->addEventListener(MouseEvent::MOUSE_DOWN, [weakScreen] {
            if (auto sc = weakScreen.lock()) sc->onCurrentQuestionLongClickStart();
        }, _life.guard()));
        if (landscape) {
            // Taken before the width changes, and used to give the height the same growth. A
            // button without width keeps its height.
            const double ratio = button->width() > 0 ? target / button->width() : 1;
            button->setWidth(target);
            button->setHeight(button->height() * ratio);
        } else if (tablet) {
            // The button is first grown evenly to a width of half the stage's height less a
            // margin, then extended to the target. On a stage 2048 high at width scale 1 the
            // wanted width is 994, so a button 497 wide doubles.
            const double wanted = UIUtils::stageHeight() / 2.0 - 30 * w;
            const double factor = button->width() > 0 ? wanted / button->width() : 1;
            scaleBy(*button, button->scaleX() * factor);
            // Uses the scale set just above, so this must come after it. Each button writes the
            // same field, and the last one's value stays.
            answerButtonBgScaleDiff = UIUtils::extendClipToFillUpScreen(*button, target, true) * button->scaleX();
        } else if (button->width() < target) {
            UIUtils::extendClipToFillUpScreen(*button, target);
        }
        if (UIUtils::scaleRatio != UIUtils::widthScaleRatio) button->setY(button->y() - 5);
    }
    // The press is heard on each button but the release on the whole screen, because the finger
    // may have left the button before it lifts.
    for (const char* type : {MouseEvent::RELEASE_OUTSIDE, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_UP}) {
        _listeners.emplace_back(screen.addEventListener(type, [weakScreen] {
            if (auto sc = weakScreen.lock()) sc->onCurrentQuestionLongClickEnd();
        }, _life.guard()));
    }

    auto details = ClipLibrary::instance().create(DETAILS_TEXT);
    scaleBy(*details, s);
    quizScreenInitializerTranslate(quizScreenInitializerTextOf(details, "textfield"), "GETTING_GAME_DETAILS");
    centreX(*details);
    details->setY(UIUtils::stageHeight() - topOffset() - bottomOffset() - 180 * s - details->height());
    details->setVisible(false);
    screen.addChild(details);
    screen.getDetailsText = details;

    auto bar = ClipLibrary::instance().create(PROGRESS_BAR);
    const double barScale = s * (tablet ? 1.5 : 1);
    scaleBy(*bar, barScale);
    centreX(*bar);
    const double bottom = UIUtils::stageHeight() - topOffset() - bottomOffset();
    // Portrait leaves a tall space under the strip. In landscape the strip sits low and rises only
    // for the hint: at bar scale 1, a hint 60 high makes it 20 + 60 + 20 = 100.
    if (!landscape) {
        bar->setY(bottom - 170 * barScale - bar->height());
    } else {
        double raise = 20 * barScale;
        if (screen.turnItOn) raise += screen.turnItOn->height() + 20 * barScale;
        bar->setY(bottom - raise - bar->height());
    }
    bar->setVisible(false);
    screen.addChild(bar);
    screen.progressBarIndicator = bar;
    // Five records for five questions; the feedback code takes index 4 as the last.
    screen.songsLoader = std::make_shared<SongsLoaderHelper>(bar, 5, SongsLoaderHelper::RECORD_PROGRESS_MOBILE);
    screen.songsLoader->setup();
    screen.pieGraphic = std::make_shared<PieTimerGraphic>(PIE_SIZE, 0);
}

// Works from the stored link, not from a parameter, and does nothing once the screen has gone.
void QuizScreenInitializer::initializeFooter() {
    auto screen = _screen.lock();
    if (!screen) return;
    const double s = UIUtils::scaleRatio;
    const double w = UIUtils::widthScaleRatio;
    const bool tablet = DeviceUtil::isTablet();

    auto button = ClipLibrary::instance().create(POWER_UP_BUTTON);
    // Touches then land on the button itself and not on one of its inner clips.
    button->setMouseChildren(false);
    std::weak_ptr<MovieClip> weakButton = button;
    // The first handler dims the button. The second brings back full alpha only while the button
    // takes touches, so a disabled one stays dimmed.
    ButtonHelper::registerHandlers(
        button, [weakButton] { if (auto b = weakButton.lock()) b->setAlpha(0.6); },
        [weakButton] {
            if (auto b = weakButton.lock()) b->setAlpha(b->mouseEnabled() ? 1 : 0.6);
        },
        {});
    scaleBy(*button, s);
    // Kept after scaling but before the widening below, which changes the width.
    screen->gameButtonInitialWidth = button->width();
    button->setVisible(false);
    if (!DeviceUtil::isAndroid()) {
        if (auto powerUp = button->getChildByName("powerUp")) powerUp->setBlendMode(BlendMode::Layer);
    }
    const double widened = UIUtils::extendClipToFillUpScreen(*button, UIUtils::stageWidth() - (tablet ? 40 * w : 20));
    // On a tablet the icon and the count keep their places at the widened background's ends.
    if (tablet) QuizScreen::movePowerUpMarks(*button, widened);
    // On a tablet the background takes the height of the first answer button, so buildAnswers must
    // have sized that button already.
    if (tablet && screen->answerButtonsHelper && !screen->answerButtonsHelper->answerButtons().empty() &&
        screen->answerButtonsHelper->answerButtons().front()) {
        UIUtils::fitBackgroundShapeToHeight(*button, screen->answerButtonsHelper->answerButtons().front()->height());
        QuizScreen::growPowerUpMarks(*button);
    }
    if (tablet) QuizScreen::widenPowerUpLabel(*button);
    screen->powerUpHelper = std::make_shared<PowerUpHelper>(QuizScreen::powerUpCountField(*button),
                                                            QuizScreen::powerUpCountBadge(*button));
    // Centred by a width of 620 times the scale, not by width(): at scale 1 on a stage of 640 the
    // button starts at 10.
    button->setX((UIUtils::stageWidth() - 620 * button->scaleX()) / 2);
    button->setY(UIUtils::stageHeight() - topOffset() - bottomOffset() - 10 - button->height());
    screen->addChild(button);
    screen->powerUpButton = button;
    // A link of its own, so that cleanUp can still take the handlers off when the screen has
    // already gone.
    _powerUpButton = button;
}

// The order of COMBO_CLIPS must follow the streak, since showComboAnimation picks the clip at the
// streak less one. The clips stay stopped and hidden, and that method scales and places them when
// shown.
void QuizScreenInitializer::buildComboAnimations(QuizScreen& screen) {
    for (std::size_t i = 0; i < 5; ++i) {
        auto clip = ClipLibrary::instance().create(COMBO_CLIPS[i].name);
        clip->stop();
        clip->setVisible(false);
        screen.addChild(clip);
        screen.comboAnimations[i] =
            std::make_shared<FeedbackClip>(clip, COMBO_CLIPS[i].firstFrame, COMBO_CLIPS[i].lastFrame);
    }
}

// Works whether or not the screen still exists. The links to the screen and the button are reset,
// so a second call, such as the destructor's after an explicit one, finds neither.
void QuizScreenInitializer::cleanUp() {
    // The local strong link keeps the screen alive until the end of this method, even though the
    // member is reset right away.
    auto screen = _screen.lock();
    _screen.reset();
    if (screen) {
        if (auto wheel = screen->loadingWheel) {
            if (auto spin = wheel->getDescendantAs<MovieClip>("recordSpin")) spin->stop();
            wheel->stop();
        }
        // The listeners go before the display is taken apart, so that removing buttons cannot set
        // off a press or release handler.
        _listeners.clear();
        if (screen->answerButtonsHelper) {
            // The buttons sit inside their container, and removing the screen's children would
            // leave them attached to it.
            for (const auto& button : screen->answerButtonsHelper->answerButtons()) {
                if (button) UIUtils::removeFromParent(button);
            }
        }
        screen->removeChildren();
    }
    // Needed for the case in which the screen has already gone and the block above was skipped.
    _listeners.clear();
    // Ends the guard under which the wheel's frame scripts and the mouse listeners were
    // registered.
    _life.end();
    if (_powerUpButton) ButtonHelper::removeExistingHandlers(_powerUpButton.get());
    _powerUpButton.reset();
}

}  // namespace qx
