/*
 * Plays the onboarding's animated welcome as one timeline computed in advance. The constructor
 * reads the course from the presenter (a selected playlist, the full tour or the short form, the
 * last two with or without a campaign), builds and places the clips, then lays out tweens and
 * calls by frame number. Adding the screen to the stage starts it; taps jump ahead until the
 * button has arrived, where the timeline pauses, and the button's tap resumes it into the exit and
 * finish. Jumps can pass over calls, so steps that take parts off or bring them back are repeated
 * at later points and guarded by flags or by a check of the parent.
 */
#include "ftue/screens/FTUEIntro.h"

#include <algorithm>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/tween/Animation.h"
#include "platform/tween/JugglerCore.h"
#include "platform/tween/TimelineAnimation.h"
#include "platform/tween/Tween.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

// The screen data comes as the first argument. Without arguments the constructor gets a null value
// and takes its way out for a missing presenter.
QX_REGISTER_CLASS_WITH_ARGUMENTS(FTUEIntro, "ftue.screens", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::FTUEIntro>(a.empty() ? qx::Value() : a.front()));
});
QX_REGISTER_INTERFACE(FTUEIntro, FTUEScreenBase);
QX_REGISTER_INTERFACE(FTUEIntro, ITransitionScreen);
QX_REGISTER_INTERFACE(FTUEIntro, IPageTracking);

namespace qx {
namespace {

// The title's margin each side of the stage, in the design's units (its 560-unit field centred
// on the 640-unit design).
constexpr double INTRO_TITLE_MARGIN = 40;

// The first text field met depth first.
std::shared_ptr<TextField> firstTextField(const DisplayObjectPtr& object) {
    // The object itself counts, so a bare text field passed in is its own result.
    if (auto field = std::dynamic_pointer_cast<TextField>(object)) return field;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container) return nullptr;
    for (int i = 0; i < container->numChildren(); ++i)
        if (auto field = firstTextField(container->getChildAt(i))) return field;
    return nullptr;
}

// How far below its design the text under a title goes: the title's lines past its first (the
// design holds a title of one line).
double titleGrowth(const std::shared_ptr<TextField>& title) {
    // A title of 3 lines and 90 units in height gives 90 * 2 / 3 = 60; one line, or no title,
    // gives 0.
    if (!title || title->numLines() < 2) return 0;
    return title->textHeight() * (title->numLines() - 1) / title->numLines();
}

// Plays every clip inside the container, not the container itself.
void playInnerClips(DisplayObjectContainer& container) {
    // A clip is both played and searched, so clips nested inside other clips start too.
    for (const auto& child : container.children()) {
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) clip->play();
        if (auto nested = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) playInnerClips(*nested);
    }
}

// The clips are stopped first, so that the cached picture stays true while the part is moved or
// faded. hostSlideEnded and playlistFadeEnded lift the cache again.
void stopAndCache(const DisplayObjectPtr& object) {
    if (!object) return;
    if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object)) UIUtils::stopAllClips(*container);
    object->setCacheAsBitmap(true);
}

std::shared_ptr<TextField> fieldIn(const MovieClipPtr& clip, const std::string& path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

}  // namespace

FTUEIntro::FTUEIntro(const Value& data) {
    // 1. The presenter and its page names.
    _presenter = data.isNull() ? nullptr : data.get("presenter").as<FTUEIntroPresenter>();
    // Without a presenter the screen stays unbuilt: no timeline is made and no stage listener is
    // added, so it does not start.
    if (!_presenter) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "[FTUEIntro] no presenter in the screen data");
        return;
    }
    _presenter->setupPageViews();
    // A selected playlist wins over the full tour and excludes the campaign, so _selected is never
    // true together with _full or _campaign.
    _selected = _presenter->isPlaylistSelectedVersion();
    _full = !_selected && _presenter->isFullVersion();
    if (!_selected) _campaign = FTUEIntroPresenter::campaign(_presenter->getUserCategory());
    // 2. to 5.
    buildClips();
    // The order matters from here: the texts need the fields that buildClips found, the subtext's
    // place needs the title's line count, and buildTimeline takes its targets from the positions
    // place has set.
    _presenter->setupFirstTexts(_title, _subtext, _buttonText);
    placeSubtext();
    buildLines();
    place();
    buildTimeline();
    if (_campaign) {
        const Guard alive = _life.guard();
        // The picture may come at any moment, before or after its holder has grown; the guard
        // covers an arrival after the screen is gone.
        FTUEIntroPresenter::getCampaignArtWhenReady([this, alive](const BitmapDataPtr& picture) {
            if (!alive.expired()) showCampaignArt(picture);
        });
    }
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); }, _life);
}

FTUEIntro::~FTUEIntro() {
    // Timeline steps and tweens refer to this screen's parts, so both are stopped before the
    // members are destroyed.
    if (_timeline.valid()) _timeline.kill();
    _juggler.clear();
}

std::string FTUEIntro::getTrackingName() const { return _presenter ? _presenter->getTrackingName() : std::string(); }

double FTUEIntro::fps() const {
    // A loop without a positive rate falls back to the target rate, which keeps the divisions by
    // fps() valid.
    const double rate = Loop::current().frameRate();
    return rate > 0 ? rate : UIUtils::TARGET_FRAMERATE;
}

// Turns a number of frames into seconds for the timeline: 30 frames at 60 per second are 0.5.
double FTUEIntro::frames(double count) const { return count / fps(); }

double FTUEIntro::timelineFrame() const { return _timeline.valid() ? _timeline.time() * fps() : 0; }

// A label that is absent, or a timeline that is not valid, gives -1, which no current frame lies
// below.
double FTUEIntro::labelFrame(const std::string& label) const {
    const auto at = _timeline.valid() ? _timeline.labelTime(label) : std::nullopt;
    return at ? *at * fps() : -1;
}

// The options want a mutable juggler pointer, hence the cast in a const method.
TweenOptions FTUEIntro::linear() const { return {.ease = "linear", .juggler = const_cast<Juggler*>(&_juggler)}; }

// A null target is skipped, so callers can pass parts that this course did not build. A negative
// length counts as 0.
void FTUEIntro::insertTween(const DisplayObjectPtr& target, double atFrame, double overFrames,
                            const TweenProperties& properties, const char* ease) {
    if (!target) return;
    TweenOptions options = linear();
    options.ease = ease;
    // Several tweens of one target stand in the timeline together, such as a clip's frame and its
    // y, or its x in successive parts; none may cancel another.
    options.overwrite = false;
    _timeline.insert(Tween::to(target, frames(std::max(0.0, overFrames)), properties, options), frames(atFrame));
}

void FTUEIntro::insertPlay(const MovieClipPtr& clip, double atFrame, const std::string& fromLabel, const std::string& toLabel) {
    if (!clip) return;
    // An empty start label means frame 1, and frame numbers below 1 are raised to 1.
    const int from = fromLabel.empty() ? 1 : std::max(1, frameOf(clip, fromLabel));
    const int to = std::max(1, frameOf(clip, toLabel));
    // The clip goes to its first frame as the step starts (a skipped start leaves the tween to
    // show the end).
    const std::weak_ptr<MovieClip> target = clip;
    insertCall(atFrame, [target, from] {
        if (auto c = target.lock()) c->gotoAndStop(from);
    });
    // One timeline frame for each clip frame, in either direction: from 11 to 31 and from 31 to 11
    // both take 20. The button's way out uses the backward form.
    insertTween(clip, atFrame, std::abs(to - from), {{"frame", to}});
}

void FTUEIntro::insertCall(double atFrame, std::function<void()> fn) {
    // Steps capture this, so each is wrapped in a check that the screen still lives.
    const Guard alive = _life.guard();
    _timeline.insertCall([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    }, frames(atFrame));
}

// --- Clips and placement

void FTUEIntro::buildClips() {
    ClipLibrary& clips = ClipLibrary::instance();
    _host = clips.create(HOST_CLIP);
    _host->gotoAndStop("start");
    _character = std::dynamic_pointer_cast<MovieClip>(_host->getChildByName("character"));
    // The title and subtext go into a text container of their own, laid over the section.
    for (const char* name : {"title", "subtext"}) {
        if (DisplayObjectPtr part = _host->getChildByName(name)) {
            // Joining the text container takes the part out of the host clip, so the texts can
            // fade and move apart from the host's own animation.
            _textContainer->addChild(part);
            (name == std::string("title") ? _title : _subtext) = firstTextField(part);
            if (name == std::string("subtext")) {
                _subtextPart = part;
                // The design's y is kept, so that placeSubtext can compute from it each time and
                // shifts do not add up.
                _subtextY = part->y();
            }
        }
    }
    _ball = clips.create(BALL_CLIP);
    _ball->gotoAndStop("drop_start");
    _button = clips.create(BUTTON_CLIP);
    _button->gotoAndStop("from_bottom_start");
    auto face = std::dynamic_pointer_cast<MovieClip>(_button->getChildByName("button"));
    _buttonText = fieldIn(_button, "button.text");
    if (face) ButtonHelper::setupButton(face);
    std::vector<MovieClipPtr> labelled = {_host, _ball, _button};
    // The party and shop sections exist in the full tour alone, and stay hidden until their part
    // of the timeline begins. Elsewhere these pointers are null, which is why shared code tests
    // them.
    if (_full) {
        _party = clips.create(PARTY_CLIP);
        _party->gotoAndStop(1);
        _party->setVisible(false);
        _shop = clips.create(SHOP_CLIP);
        _shop->gotoAndStop(1);
        _shop->setVisible(false);
        const auto setSection = [](const MovieClipPtr& clip, const char* titleKey, const char* subtextKey, bool html) {
            ITranslationManager* translations = UIUtils::translationManager();
            if (!translations) return;
            const auto title = fieldIn(clip, "middle.title");
            if (title) {
                translations->setText(title, titleKey, {}, true, false);
                UIUtils::wrapEvenly(*title);
            }
            if (auto field = fieldIn(clip, "middle.subtext")) {
                translations->setText(field, subtextKey, {}, true, false, false, html);
                UIUtils::wrapEvenly(*field);
                // Moves the subtext down by the title's extra lines. It is relative to the current
                // y, so it must run once per section, as it does here.
                field->setY(field->y() + titleGrowth(title));
            }
        };
        setSection(_party, "FTUE_INTRO_STEP2_TITLE_PARTY", "FTUE_INTRO_STEP2_SUBTEXT_PARTY", false);
        setSection(_shop, "FTUE_INTRO_STEP3_TITLE_SHOP", "FTUE_INTRO_STEP3_SUBTEXT_SHOP", true);
        labelled.push_back(_party);
        labelled.push_back(_shop);
    }
    // Comes after all clips are made, since the timeline is laid out from the frames of their
    // labels.
    initFrameLabelMap(labelled);

    // The order of adding sets the depth: host, campaign art, ball, party and shop inside the
    // section, then the texts over the section and the button over all of it.
    _sectionContainer->addChild(_host);
    if (_campaign) buildCampaignArt();
    if (_selected) {
        // The record is the presenter's own display object; buildPlaylistSelected moves it into
        // the section.
        _record = _presenter->playlistArt;
    } else {
        _sectionContainer->addChild(_ball);
    }
    if (_party) _sectionContainer->addChild(_party);
    if (_shop) _sectionContainer->addChild(_shop);
    addChild(_sectionContainer);
    addChild(_textContainer);
    addChild(_button);
    // The button takes no taps until onButtonArrived turns this back on.
    _button->setMouseChildren(false);
}

void FTUEIntro::buildLines() {
    const auto line = [this](std::uint32_t colour) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(colour);
        shape->graphics().drawRect(0, 0, UIUtils::stageWidth(), LINE_HEIGHT);
        shape->graphics().endFill();
        // Inserted at the bottom, so the lines lie behind the section, the texts and the button.
        addChildAt(shape, 0);
        return shape;
    };
    _hostLine = line(HOST_LINE_COLOR);
    if (_full) {
        _partyLine = line(PARTY_LINE_COLOR);
        // Waits one stage width to the right, from where its part slides it to x 0.
        _partyLine->setX(UIUtils::stageWidth());
        _shopLine = line(SHOP_LINE_COLOR);
        _shopLine->setX(UIUtils::stageWidth());
    }
}

// Runs once before the timeline is built and again on each orientation change. It therefore works
// from stage and design sizes, and leaves alone the values that a running tween is moving.
void FTUEIntro::place() {
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    const double ratio = UIUtils::widthScaleRatio;
    // Small screens shrink, middling ones keep the design size, large ones grow with a delay: a
    // ratio of 0.8 gives 0.8, 1.1 gives 1 and 1.5 gives 1.25. A safe area on iOS multiplies the
    // result by 1.2, so 1.25 becomes 1.5.
    double scale = ratio > 1.2 ? ratio / 1.2 : std::min(ratio, 1.0);
    if (MobileDeviceUtil::isIOSWithSafeArea()) scale *= 1.2;
    _sectionContainer->setScaleX(scale);
    _sectionContainer->setScaleY(scale);
    _sectionContainer->setX((width - UIUtils::DEFAULT_WIDTH * scale) / 2);
    _sectionContainer->setY(0);
    // In section units, so that the host stands a quarter down the screen at any scale: height
    // 1200 and scale 1.5 give 200 units, which are 300 pixels. _textY is the same place in pixels.
    const double hostY = height / 4 / scale;
    for (const MovieClipPtr& section : {_host, _party, _shop})
        if (section) section->setY(hostY);
    if (_ball) _ball->setX(UIUtils::DEFAULT_WIDTH / 2);
    // The text container lies over the host section, in stage pixels.
    _textContainer->setScaleX(scale);
    _textContainer->setScaleY(scale);
    _textContainer->setX(_sectionContainer->x());
    _textY = hostY * scale;
    // Until the text is fully opaque its fade tween may still drive y, so the new place is written
    // only at full alpha.
    if (_timeline.valid() && _textContainer->alpha() >= 1) _textContainer->setY(_textY);
    // The title takes the stage's width less the margins, not only the design's: a title that
    // the screen holds on one line keeps to one, the subtext under it.
    if (_title) {
        // The design width is remembered on the first pass; measuring again would read the width
        // set below.
        if (!_titleWidth) _titleWidth = _title->width();
        // At scale 1 a stage 1000 wide gives 1000 - 80 = 920 units, and x -460 centres them. A
        // narrow stage keeps the design width.
        const double room = std::max(*_titleWidth, width / scale - 2 * INTRO_TITLE_MARGIN);
        _title->setWidth(room);
        _title->setX(-room / 2);
        UIUtils::wrapEvenly(*_title);
        placeSubtext();
    }
    // Decorations at the top are shown only where the stage is high enough for its width.
    // _ballGone keeps the ball hidden after the campaign's art has replaced it.
    const bool tall = height >= MIN_STAGE_HEIGHT_FOR_TOP_ELEMENTS * ratio;
    if (_ball && !_selected) _ball->setVisible(tall && !_ballGone);
    placeCampaignArt();
    if (_party)
        for (const char* name : {"ribbon0", "ribbon1", "ribbon2", "topBanner"})
            if (auto part = _party->getChildByName(name)) part->setVisible(tall);
    if (_shop)
        if (auto part = _shop->getChildByName("topElement")) part->setVisible(tall);
    for (const auto& line : {_hostLine, _partyLine, _shopLine})
        if (line) {
            // Width divided by the current scale gives the width as drawn, so repeated calls do
            // not build up: a line drawn 640 wide on a stage now 960 wide gets 1.5. The two lower
            // bounds prevent a division by zero.
            line->setScaleX(width / std::max(1.0, line->width() / std::max(1e-9, line->scaleX())));
            line->setScaleY(UIUtils::widthScaleRatio);
            line->setY(height - LINE_HEIGHT * UIUtils::widthScaleRatio);
        }
    placeButton();
}

void FTUEIntro::placeButton() {
    const double ratio = UIUtils::widthScaleRatio;
    _button->setScaleX(ratio);
    _button->setScaleY(ratio);
    _button->setX(UIUtils::stageWidth() / 2.0);
    _buttonRestY = UIUtils::stageHeight() - 10 * ratio - MobileDeviceUtil::getPossibleBottomOffset();
    // An arrived button goes to its rest place, and one whose slide has not begun waits below the
    // edge. In between the slide's tween owns y, so it is left alone.
    if (_buttonIn) _button->setY(_buttonRestY);
    else if (!_timeline.valid() || timelineFrame() < labelFrame("buttonIn")) _button->setY(UIUtils::stageHeight() + BUTTON_HIDDEN_DEPTH * ratio);
}

// --- The timeline

void FTUEIntro::buildTimeline() {
    // Laid out completely while paused. Each build step returns the frame at which the next may
    // begin, and the end of the timeline calls finish.
    _timeline = Timeline::create({.paused = true, .juggler = &_juggler, .owner = _life.guard(),
                                  .onComplete = [this] { finish(); }});
    double buttonAt = 0;
    if (_selected) {
        buttonAt = buildPlaylistSelected();
    } else {
        const double partOneEnd = buildPartOne();
        if (_full) {
            buttonAt = buildFullParts(partOneEnd);
        } else if (_campaign) {
            // The ball rises out of view at once and the art grows in its place.
            const double up = getFrameDiff(_ball, "up_start", "up_end");
            // The ball's clip plays all its rising frames while the ball itself is out of view
            // after half of them.
            insertPlay(_ball, partOneEnd, "up_start", "up_end");
            insertTween(_ball, partOneEnd, up / 2, {{"y", -_ball->height()}});
            insertCampaignArtGrowth(partOneEnd, up);
            // HOLD_SECONDS is turned into frames, because positions here are counted in frames.
            buttonAt = partOneEnd + up + HOLD_SECONDS * fps();
        } else {
            buttonAt = partOneEnd + HOLD_SECONDS * fps();
        }
    }
    buildButtonAndEnd(buttonAt);
}

// Starts the host's slide, the ball's drop and the text's fade so that they overlap, and returns
// the frame at which the last of them ends.
double FTUEIntro::buildPartOne() {
    const int start = frameOf(_host, "start");
    const int slideInEnd = frameOf(_host, "slide_in_end");
    insertPlay(_host, 0, "start", "slide_in_end");
    double end = std::abs(slideInEnd - start);

    const double drop = getFrameDiff(_ball, "drop_start", "drop_end");
    _ball->setY(-_ball->height());
    insertPlay(_ball, BALL_DROP_FRAME, "drop_start", "drop_end");
    // The offset is in pixels and the ball lives in the section, hence the division by its scale.
    // The move takes half the drop; the rest of the clip plays in place.
    insertTween(_ball, BALL_DROP_FRAME, drop / 2, {{"y", MobileDeviceUtil::getPossibleTopOffset() / _sectionContainer->scaleY()}},
                "strongOut");
    end = std::max(end, BALL_DROP_FRAME + drop);

    // The text comes 20 frames ahead of the host's own label, but not before the start: a label at
    // 50 gives 30, one at 12 gives 0.
    const double fadeAt = std::max(0, frameOf(_host, "text_fade_in_start") - 20);
    const double fade = getFrameDiff(_host, "text_fade_in_start", "text_fade_in_end");
    _textContainer->setAlpha(0);
    // Starts 20 pixels low, so the text rises into place as it fades in.
    _textContainer->setY(_textY + 20);
    insertTween(_textContainer, fadeAt, fade, {{"alpha", 1}, {"y", _textY}});
    return std::max(end, fadeAt + fade);
}

// Adds the party, the shop and the host's return as parts 2 to 4. Each part has a timeline label
// with a jump point of the same name and starts by turning the page and disabling jumps. Parts 2
// and 3 allow jumps again after their slide of 20 frames.
double FTUEIntro::buildFullParts(double partOneEnd) {
    const double hold = HOLD_SECONDS * fps();
    const double width = UIUtils::stageWidth();
    const double scale = _sectionContainer->scaleX();
    // Part 2: the host section leaves, the party comes.
    const double p2 = partOneEnd + hold;
    _timeline.addLabel("part2", frames(p2));
    _presenter->addJumpPoint("part2");
    insertCall(p2, [this] {
        _presenter->nextPage();
        slideHostAway();
        _party->setVisible(true);
        if (auto middle = std::dynamic_pointer_cast<MovieClip>(_party->getChildByName("middle"))) middle->play();
        _presenter->disableJump();
    });
    // Far enough to leave the stage with 50 pixels to spare, in section units for the ball and
    // host. The text container is placed in stage pixels, so its own distance is not divided.
    const double away = (width + 50) / scale;
    insertTween(_ball, p2, 20, {{"x", _ball->x() - away}});
    insertTween(_host, p2, 20, {{"x", _host->x() - away}});
    insertTween(_textContainer, p2, 20, {{"x", _textContainer->x() - (width + 50)}});
    insertCall(p2 + 20, [this] { hostSlideEnded(); });
    const int partyOut = frameOf(_party, "out");
    insertPlay(_party, p2, "", "out");
    insertTween(_partyLine, p2, 20, {{"x", 0}});
    insertCall(p2 + 20, [this] { _presenter->enableJump(); });

    // Part 3: the party leaves, the shop comes.
    const double p3 = p2 + std::max(20, partyOut);
    const double partyLeave = getFrameDiff(_party, "out", "end");
    const int shopOut = frameOf(_shop, "out");
    _timeline.addLabel("part3", frames(p3));
    _presenter->addJumpPoint("part3");
    insertCall(p3, [this] {
        // Repeated from part 2, because a jump to this label may pass over the step there; if that
        // step has run, the call does nothing.
        hostSlideEnded();
        _presenter->nextPage();
        _shop->setVisible(true);
        if (auto middle = std::dynamic_pointer_cast<MovieClip>(_shop->getChildByName("middle"))) middle->play();
        startFootsteps();
        _presenter->disableJump();
    });
    insertPlay(_party, p3, "out", "end");
    insertCall(p3 + partyLeave, [this] { removeParty(); });
    insertTween(_partyLine, p3, 20, {{"x", -width}});
    insertPlay(_shop, p3, "", "out");
    insertTween(_shopLine, p3, 20, {{"x", 0}});
    insertCall(p3 + 20, [this] { _presenter->enableJump(); });

    // Part 4: the shop leaves, the host comes back.
    const double p4 = p3 + std::max({20.0, partyLeave, static_cast<double>(shopOut)});
    const double shopLeave = getFrameDiff(_shop, "out", "end");
    _timeline.addLabel("part4", frames(p4));
    _presenter->addJumpPoint("part4");
    insertCall(p4, [this] {
        // Again for a jump that passed over the party's own removal step.
        removeParty();
        if (_campaign) {
            // The campaign's art takes the ball's place. The flag makes it last, as place would
            // otherwise show the ball again on the next rotation.
            _ballGone = true;
            _ball->setVisible(false);
        }
        _presenter->nextPage();
        _presenter->disableJump();
    });
    insertPlay(_shop, p4, "out", "end");
    insertCall(p4 + shopLeave, [this] { removeShop(); });
    insertTween(_shopLine, p4, shopLeave, {{"alpha", 0}});
    // The host comes back 20 frames after the shop is gone.
    const double back = p4 + shopLeave + 20;
    insertCall(back, [this] { returnHost(); });
    // hostSlideEnded set these parts to alpha 0, so they fade in over 15 frames once returnHost
    // has put them back.
    for (const DisplayObjectPtr& part : {DisplayObjectPtr(_ball), DisplayObjectPtr(_host), DisplayObjectPtr(_textContainer)})
        insertTween(part, back, 15, {{"alpha", 1}});
    insertCall(back + 15, [this] { hostReturned(); });
    // Does nothing without a campaign; with one, the art grows as soon as the host stands.
    insertCampaignArtGrowth(back + 15, shopLeave);
    return back + 15 + hold;
}

// Lays out the course for a playlist already picked: no ball and no sections, just the record kept
// in place while host and text fade in. Returns the button's frame, after the fade and the hold.
double FTUEIntro::buildPlaylistSelected() {
    if (_record) {
        // The record stays where the pick screen drew it, at the same height on screen.
        const Rectangle onScreen = _record->getBounds(static_cast<const DisplayObject*>(nullptr));
        const double heightOnScreen = onScreen.height;
        // Measured while the record still hangs in its old parent, as its place on screen is lost
        // once it is removed.
        const Point local = _sectionContainer->globalToLocal({onScreen.x, onScreen.y});
        UIUtils::removeFromParent(_record);
        _sectionContainer->addChild(_record);
        const double unscaledHeight = _record->height() / std::max(1e-9, std::abs(_record->scaleY()));
        if (unscaledHeight > 0) {
            // Keeps the height on screen under the section's scale: 300 pixels, a section scale of
            // 1.5 and a record 400 high unscaled give 300 / 1.5 / 400 = 0.5.
            const double scale = heightOnScreen / _sectionContainer->scaleY() / unscaledHeight;
            _record->setScaleY(scale);
            _record->setScaleX(scale);
        }
        const Rectangle placed = _record->getBounds(_sectionContainer.get());
        // The record's origin need not be the corner of its bounds, so it is moved by the
        // difference between the wanted corner and the one it has now.
        _record->setX(_record->x() + local.x - placed.x);
        _record->setY(_record->y() + local.y - placed.y);
    }
    _host->setAlpha(0);
    _textContainer->setAlpha(0);
    _textContainer->setY(_textY + 20);
    insertCall(0, [this] {
        _presenter->disableJump();
        // The host skips its slide and stands in its final pose, frozen and cached for the length
        // of the fade.
        _host->gotoAndStop("slide_in_end");
        if (_character) _character->gotoAndStop("finished");
        stopAndCache(_host);
        stopAndCache(_textContainer);
    });
    insertTween(_host, 0, 15, {{"alpha", 1}});
    insertTween(_textContainer, 0, 15, {{"alpha", 1}, {"y", _textY}});
    insertCall(15, [this] { playlistFadeEnded(); });
    return 15 + HOLD_SECONDS * fps();
}

// Places the button's arrival, the pause and the exit after it. The exit steps start at the frame
// of the pause itself, so they play when the button's tap resumes the timeline.
void FTUEIntro::buildButtonAndEnd(double at) {
    const double slide = getFrameDiff(_button, "from_bottom_start", "from_bottom_end");
    _timeline.addLabel("buttonIn", frames(at));
    insertPlay(_button, at, "from_bottom_start", "from_bottom_end");
    // Uses _buttonRestY, which placeButton must have set before the timeline is built.
    insertTween(_button, at, slide / 2, {{"y", _buttonRestY}});
    const double pauseAt = at + slide;
    insertCall(pauseAt, [this] { onButtonArrived(); });

    // The end, once the button is tapped.
    const double bottomMargin = MobileDeviceUtil::safeAreaBottomMargin();
    insertPlay(_button, pauseAt, "from_bottom_end", "from_bottom_start");
    insertTween(_button, pauseAt, slide / 2, {{"y", _buttonRestY + bottomMargin}});
    double end = pauseAt + slide;
    const double up = getFrameDiff(_ball, "up_start", "up_end");
    if (_selected) {
        if (_record) insertTween(_record, pauseAt, up, {{"alpha", 0}});
    } else {
        // In the two courses with a ball it rises away; the selected playlist's record fades over
        // the same number of frames instead.
        insertPlay(_ball, pauseAt, "up_start", "up_end");
    }
    end = std::max(end, pauseAt + up);
    insertTween(_textContainer, pauseAt, 9, {{"alpha", 0}});
    // A short swing to the right before the host leaves to the left: from x 0 it goes to 12 in 9
    // frames, then to -666 in 11 more.
    insertTween(_host, pauseAt, 9, {{"x", _host->x() + 12}});
    insertTween(_host, pauseAt + 9, 11, {{"x", _host->x() + 12 - 678}});
    end = std::max(end, pauseAt + 20);
    // A last empty step so that the timeline ends only after every exit frame.
    insertCall(end, [] {});
}

// --- Input and the parts' steps

void FTUEIntro::prepareForTransitionIn() {
    // Rotation is followed from the transition in to the transition out; outside that span the
    // layout stays as it was.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { place(); }, _life);
}

void FTUEIntro::prepareForTransitionOut() { _orientation.disconnect(); }

void FTUEIntro::onAddedToStage() {
    // A second arrival on the stage must not restart the sequence, nor may one after finish, which
    // leaves the timeline invalid.
    if (_started || _finished || !_timeline.valid()) return;
    _started = true;
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->removeIntroAnimationWhenReady();
    graphics().clear();
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    graphics().endFill();
    if (Stage* onStage = stage()) {
        onStage->setColor(0xFFFFFF);
        _stageTaps = onStage->addEventListener(MouseEvent::CLICK, [this](Event&) { onStageTap(); }, _life);
    }
    if (auto face = _button->getChildByName("button"))
        _buttonTaps = face->addEventListener(MouseEvent::CLICK, [this](Event&) { onButtonTap(); }, _life);
    _presenter->enableJump();
    _timeline.play();
}

void FTUEIntro::onStageTap() {
    // Shares the taps with onButtonTap through _buttonIn: before the button arrives the stage
    // reacts, afterwards the button does.
    if (!_inputEnabled || _buttonIn || _finished) return;
    if (_full) {
        // The full tour goes section by section through the presenter's jump points. The other
        // courses know one jump, straight to the button.
        _presenter->jumpToNextSection(_timeline);
        return;
    }
    if (!_skipped) skipToButton();
}

void FTUEIntro::skipToButton() {
    _skipped = true;
    const auto at = _timeline.labelTime("buttonIn");
    // With the button already on its way a seek would move the timeline backwards, so the tap is
    // ignored.
    if (!at || _timeline.time() >= *at) return;
    _timeline.seek(*at);
    // The seek may pass over the step that ends the fade, so it is made good here; its own flag
    // prevents a second run.
    if (_selected) playlistFadeEnded();
    _timeline.play();
}

// Reached at the end of the button's slide. Pausing here holds the screen until the button is
// tapped, with the exit still ahead in the timeline.
void FTUEIntro::onButtonArrived() {
    _buttonIn = true;
    _button->setMouseChildren(true);
    if (DeviceUtil::isTablet()) _button->setX(UIUtils::stageWidth() / 2.0);
    _timeline.pause();
}

void FTUEIntro::onButtonTap() {
    if (!_buttonIn || !_inputEnabled || _finished) return;
    // Not set back anywhere, so a second tap during the exit has no effect.
    _inputEnabled = false;
    _button->setMouseChildren(false);
    setMouseChildren(false);
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Puts the ball on the first frame of its rise, and the next line freezes the host, before the
    // exit moves them.
    if (_ball) _ball->gotoAndStop("up_start");
    stopAndCache(_host);
    _timeline.play();
}

void FTUEIntro::slideHostAway() {
    for (const DisplayObjectPtr& part : {DisplayObjectPtr(_ball), DisplayObjectPtr(_host), DisplayObjectPtr(_textContainer)})
        stopAndCache(part);
}

// Takes the ball, host and text off the display and notes in _awayFromDisplay where each belongs.
// Called from parts 2 and 3 and from returnHost, so the flag lets it run once, whichever comes
// first.
void FTUEIntro::hostSlideEnded() {
    if (_hostAway) return;
    _hostAway = true;
    _awayFromDisplay.clear();
    for (const DisplayObjectPtr& part : {DisplayObjectPtr(_ball), DisplayObjectPtr(_host), DisplayObjectPtr(_textContainer)}) {
        auto* parent = part->parent();
        if (!parent) continue;
        Placed placed{part, std::dynamic_pointer_cast<DisplayObjectContainer>(parent->sharedSelf()), 0,
                      parent->getChildIndex(part.get())};
        // The x for the return, not the present one, which the slide has moved off the stage.
        placed.x = part == _textContainer ? _sectionContainer->x() : part == _ball ? UIUtils::DEFAULT_WIDTH / 2 : 0;
        parent->removeChild(part);
        part->setX(placed.x);
        part->setAlpha(0);
        part->setCacheAsBitmap(false);
        _awayFromDisplay.push_back(std::move(placed));
    }
    // The texts change while their container is off the display, so the change is not seen; the
    // new title may have other line counts, hence the new placing.
    _presenter->setupSecondTexts(_title, _subtext, _buttonText);
    placeSubtext();
    _hostLine->setVisible(false);
}

void FTUEIntro::placeSubtext() {
    if (!_subtextPart) return;
    // Computed from the design's y, so it can be repeated after every change of text or width.
    _subtextPart->setY(_subtextY + titleGrowth(_title));
    // The campaign's art stands over the subtext.
    placeCampaignArt();
}

void FTUEIntro::removeParty() {
    // The parent serves as the mark: once the party is off the display, the later calls return
    // here.
    if (!_party || !_party->parent()) return;
    _party->setVisible(false);
    UIUtils::stopAllClips(*_party);
    UIUtils::removeFromParent(_party);
}

void FTUEIntro::startFootsteps() {
    auto middle = _shop ? std::dynamic_pointer_cast<DisplayObjectContainer>(_shop->getChildByName("middle")) : nullptr;
    if (!middle || middle->numChildren() == 0) return;
    // Held weakly, as the listener below may outlast the clip.
    std::weak_ptr<MovieClip> walker = std::dynamic_pointer_cast<MovieClip>(middle->getChildAt(0));
    _footsteps = Loop::current().enterFrame().add([this, walker] {
        auto figure = walker.lock();
        if (!figure) return;
        const int frame = figure->currentFrame();
        // The sounds follow the clip's actual frames and not the timeline, so they keep step with
        // the figure while it plays.
        if (frame == FOOTSTEP_FRAME_1 || frame == FOOTSTEP_FRAME_2) _presenter->playNextWalkingSound();
    }, _life);
}

void FTUEIntro::stopFootsteps() { _footsteps.disconnect(); }

void FTUEIntro::removeShop() {
    // Before the parent check, so the footsteps end even when the shop has already left the
    // display.
    stopFootsteps();
    if (!_shop || !_shop->parent()) return;
    UIUtils::stopAllClips(*_shop);
    UIUtils::removeFromParent(_shop);
}

void FTUEIntro::returnHost() {
    // Fills _awayFromDisplay if a jump passed over the earlier calls; otherwise both calls here do
    // nothing.
    hostSlideEnded();
    removeParty();
    for (const Placed& placed : _awayFromDisplay) {
        if (!placed.parent || placed.object->parent()) continue;
        // The list's order restores the depth. With host 0, art 1 and ball 2, the ball is noted at
        // 2 and the host at 0; with just the art left, the ball goes in at min(2, 1) = 1 and the
        // host at 0, which gives host, art, ball again.
        placed.parent->addChildAt(placed.object, std::min(placed.index, placed.parent->numChildren()));
        placed.object->setX(placed.x);
        if (placed.object == _textContainer) placed.object->setY(_textY);
    }
    _awayFromDisplay.clear();
}

void FTUEIntro::hostReturned() {
    // Shared with playlistFadeEnded; the two belong to different courses, so one flag is enough.
    if (_hostBack) return;
    _hostBack = true;
    playInnerClips(*_host);
    if (_character && !UIUtils::isDeviceWithPoorPerformance()) {
        _character->gotoAndPlay("finished");
        playInnerClips(*_character);
    } else if (_character) {
        _character->gotoAndPlay("finished");
    }
    if (auto top = std::dynamic_pointer_cast<MovieClip>(_ball->getChildByName("topElement"))) top->play();
}

void FTUEIntro::playlistFadeEnded() {
    if (_hostBack) return;
    _hostBack = true;
    // The cache is lifted before the clips play, since it was made for a still picture.
    _host->setCacheAsBitmap(false);
    _textContainer->setCacheAsBitmap(false);
    for (const auto& child : _host->children()) {
        // The character stays in its finished pose; only its inner clips play, and those not on
        // devices with poor performance.
        if (child == _character) continue;
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) clip->play();
        if (auto nested = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) playInnerClips(*nested);
    }
    if (_character && !UIUtils::isDeviceWithPoorPerformance()) playInnerClips(*_character);
}

// --- The campaign's playlist art

void FTUEIntro::buildCampaignArt() {
    _campaignArt = std::make_shared<Sprite>();
    _campaignArt->setName("campaignArt");
    // An empty holder at scale 0: the timeline grows it, whether or not the picture has arrived,
    // so loading cannot delay the sequence.
    _campaignArt->setScaleX(0);
    _campaignArt->setScaleY(0);
    _sectionContainer->addChild(_campaignArt);
}

void FTUEIntro::placeCampaignArt() {
    if (!_campaignArt || !_host) return;
    // The text container lies over the host section at the section's scale, so the subtext's top
    // in section units is the host's y plus its top in the container.
    const double subtextTop =
        _host->y() + (_subtextPart ? _subtextPart->getBounds(_textContainer.get()).y : 0);
    _campaignArt->setX(UIUtils::DEFAULT_WIDTH / 2.0);
    // The art's centre lies at a share of the way from the section's top to the subtext: a top at
    // 400 and a share of 0.5 give 200.
    _campaignArt->setY(subtextTop * _campaign->artCentreShare);
}

void FTUEIntro::showCampaignArt(const BitmapDataPtr& picture) {
    if (!_campaignArt || !picture || picture->height() <= 0 || _finished) return;
    auto art = std::make_shared<Bitmap>(picture, true);
    // Fits the picture to a fixed height; the width follows by the same factor, so the proportions
    // are kept.
    const double scale = FTUEIntroPresenter::CAMPAIGN_ART_HEIGHT / picture->height();
    art->setScaleX(scale);
    art->setScaleY(scale);
    // Centred on the holder, which grows from its middle.
    art->setX(-picture->width() * scale / 2);
    art->setY(-FTUEIntroPresenter::CAMPAIGN_ART_HEIGHT / 2);
    // A further picture replaces the first instead of lying over it.
    _campaignArt->removeChildren();
    _campaignArt->addChild(art);
}

void FTUEIntro::insertCampaignArtGrowth(double atFrame, double overFrames) {
    if (_campaignArt) insertTween(_campaignArt, atFrame, overFrames, {{"scaleX", 1}, {"scaleY", 1}}, "strongOut");
}

void FTUEIntro::finish() {
    if (_finished) return;
    _finished = true;
    _stageTaps.disconnect();
    _buttonTaps.disconnect();
    stopFootsteps();
    // Every animation of the screen shows its end at once.
    std::vector<std::shared_ptr<Animation>> running;
    // Collected first and ended afterwards, because ending an animation can change the juggler's
    // list while it is being walked.
    _juggler.core()->forEach([&running](const std::shared_ptr<Animation>& animation) { running.push_back(animation); });
    for (const auto& animation : running)
        if (animation && animation != std::static_pointer_cast<Animation>(_timeline.animation())) animation->jumpToEnd();
    // The member becomes invalid before the kill, so code that asks for the timeline from here on
    // finds none.
    Timeline timeline = std::exchange(_timeline, Timeline());
    timeline.kill();
    _juggler.clear();
    for (const MovieClipPtr& clip : {_host, _ball, _button, _party, _shop})
        if (clip) {
            UIUtils::stopAllClips(*clip);
            UIUtils::removeFromParent(clip);
        }
    // Last of all, as whoever waits for the screen may let go of it in response.
    complete();
}

}  // namespace qx
