/*
 * Lets the player choose a fixed number of genres and then one decade, and hands the choice, or an
 * empty one on skip, to the playlist service. A loading modal stands until setMachine gets a
 * machine with a playlist service; that call builds the view and the strip that carries the last
 * button. From there the view's timeline leads: frame scripts stop it at each step, and taps send
 * it on to the next label or back. The chosen genres and decade survive going back, and together
 * they decide whether the strip slides in. All exits pass through finish, which runs once and ends
 * listeners, frame scripts and tweens before completing.
 */
#include "ftue/screens/FTUEPersonalizePlaylists.h"

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/tween/Tween.h"
#include "server/IMusicShopController.h"
#include "server/UserCategory.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"

QX_REGISTER_CLASS(FTUEPersonalizePlaylists, "ftue.screens");
QX_REGISTER_INTERFACE(FTUEPersonalizePlaylists, FTUEScreenBase);

namespace qx {
namespace {

// Names the outline drawn on a chosen genre, so that showGenreChosen can find it again and remove
// it.
constexpr const char* CHOSEN_OUTLINE = "chosenOutline";

// A category without a label shows its id, and a null category gives an empty text.
std::string labelOf(const MusicShopCategoryPtr& category) {
    return category ? category->label().value_or(category->id()) : std::string();
}

// Does nothing without a translation manager or when the art lacks the field. The wrapping comes
// after the text is set, since it has to work on the translated words.
void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field) {
        translations->setText(field, key, values);
        UIUtils::wrapEvenly(*field);
    }
}

// The art's margin on each side of the titles.
constexpr double PERSONALIZE_TITLE_MARGIN = 40;

// On a tablet the titles take the width the screen shows, the art's margins kept, in place of the
// phone's column: a title a wide screen holds on one line is not wrapped into that column. The
// title animation's timeline places its titles, so the animation moves to keep them centred on
// the view's middle, and the titles only widen.
void widenPersonalizeTitles(DisplayObjectContainer& view, double left, double right) {
    // Left and right are the screen's edges in the view's own units. With left -100 and right 740
    // the width is 840 - 80 = 760.
    auto animation = view.getChildByName("titleAnimation");
    const double width = right - left - 2 * PERSONALIZE_TITLE_MARGIN;
    if (!animation || width <= 0) return;
    double fieldX = 0;
    for (const char* name : {"titleAnimation.title", "titleAnimation.title2"}) {
        auto field = view.getDescendantAs<TextField>(name);
        if (!field) continue;
        // The field's offset inside the animation has to come off the animation's own position
        // below. Both titles share that one move, so the offset of the last field found counts.
        fieldX = field->x();
        field->setWidth(width);
        UIUtils::wrapEvenly(*field);
    }
    // Puts the field's left edge one margin inside the screen. With left -100, right 740, width
    // 760 and a field offset of 20, the animation goes to (640 - 760) / 2 - 20 = -80, and the
    // field starts at -60, which is left plus 40.
    animation->setX((left + right - width) / 2 - fieldX);
}

// A decade's label on two lines ("Años" over "70"): the blank line between them at a third of
// the label's size, and the label standing in the middle of its button's background.
void placeTwoLineLabel(const MovieClipPtr& button, const std::shared_ptr<TextField>& text) {
    const std::string& label = text->text();
    const std::size_t blank = label.find("\n\n");
    // A label on one line keeps the place the art gives it.
    if (blank == std::string::npos) return;
    TextFormat small;
    // A label of size 30 gets a blank line of size 10. Without a size in the format 12 is assumed,
    // which gives 4, and the result is never below 1.
    small.size = std::max(1.0, std::round(text->getTextFormat(0).size.value_or(12) / 3));
    // Only the second of the two line breaks gets the small size, as that one makes the blank
    // line; the words on both sides keep theirs.
    text->setTextFormat(small, static_cast<int>(blank) + 1, static_cast<int>(blank) + 2);
    const DisplayObjectPtr background = button->getChildByName("background");
    const double room = background ? background->height() : text->height();
    // The field shrinks to its text and gutters, but never grows beyond the background. This has
    // to follow the smaller blank line, which changes the text's height, and precede the centring,
    // which reads the field's height: room 100 and height 70 give y 15.
    text->setHeight(std::min(room, text->textHeight() + 2 * TextEngine::GUTTER));
    text->setY(std::round((room - text->height()) / 2));
}

}  // namespace

// The modal covers the stage from construction on, because nothing can be offered before
// setMachine brings the playlist service.
FTUEPersonalizePlaylists::FTUEPersonalizePlaylists() {
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    _loading = LoadingAnimationFactory::createLoadingAnimationWithModal(UIUtils::stageWidth(), UIUtils::stageHeight());
    if (_loading) addChild(_loading);
}

FTUEPersonalizePlaylists::~FTUEPersonalizePlaylists() = default;

// Builds the screen once. A call after the view exists or after completion is ignored, while a
// machine without a playlist service leaves the loading modal up, so a later call can still build.
void FTUEPersonalizePlaylists::setMachine(FTUEMachine& machine) {
    if (_view || _completed) return;
    _playlistService = machine.playlistService();
    if (!_playlistService) return;
    if (_loading) removeChild(_loading);
    _loading.reset();

    _decades = _playlistService->getDecades();
    const auto genres = _playlistService->getGenres();
    // Without genres the genre step stays empty and skip is the way on.
    if (genres.error) Logger::warn("[FTUEPersonalizePlaylists] no genres to offer", *genres.error);
    // The list is taken even when an error came with it; buildGenreButtons copes with an empty
    // one.
    _genres = genres.genres;

    _view = ClipLibrary::instance().create(LINKAGE);
    _title = _view->getDescendantAs<MovieClip>("titleAnimation");
    _strip = ClipLibrary::instance().create(STRIP_LINKAGE);
    addChild(_view);
    addChild(_strip);
    initFrameLabelMap({_view, _strip});

    setTexts();
    buildGenreButtons();
    buildDecadeButtons();
    // The decade panel stays hidden until beginDecadeStep, and takes taps only once the slide to
    // the decades has ended.
    if (auto panel = _view->getDescendantAs<DisplayObjectContainer>("decadePanel")) {
        panel->setVisible(false);
        panel->setMouseChildren(false);
    }
    // The strip waits at the start of its entrance with its button dead until showNext brings it
    // in.
    _strip->gotoAndStop("from_bottom_start");
    _strip->setMouseChildren(false);

    for (const char* name : {"skipButton", "backButton"})
        if (auto control = _view->getChildByName(name)) {
            auto sprite = std::dynamic_pointer_cast<Sprite>(control);
            if (sprite) sprite->setButtonMode(true);
        }
    if (auto skip = _view->getChildByName("skipButton"))
        skip->addEventListener(MouseEvent::CLICK, [this] { onSkip(); }, _life);
    if (auto back = _view->getChildByName("backButton"))
        back->addEventListener(MouseEvent::CLICK, [this] { onBack(); }, _life);
    if (auto button = _strip->getChildByName("button"))
        button->addEventListener(MouseEvent::CLICK, [this] { onNext(); }, _life);

    // The view stops on the first frame after each of these labels.
    const int tweenIn = getFrameNum(_view, "genre_button_tween_in_start");
    // The guard ties each of these scripts to _life, so none runs once finish has ended it.
    _view->addFrameScript(tweenIn, [this] {
        _view->stop();
        enterGenreButtons();
    }, _life.guard());
    _view->addFrameScript(getFrameNum(_view, "slide_decades_end"), [this] {
        _view->stop();
        // The genre area waits out of sight, which a wide screen would still show.
        if (auto area = _view->getChildByName("genreArea")) area->setVisible(false);
        if (auto panel = _view->getDescendantAs<DisplayObjectContainer>("decadePanel")) panel->setMouseChildren(true);
        // A decade picked before going back is still chosen on the return, so the strip comes in
        // again without a new tap.
        if (_chosenDecade) showNext();
    }, _life.guard());
    _view->addFrameScript(getFrameNum(_view, "going_back_end"), [this] {
        _view->stop();
        // Hidden only when the way back has played out, so the panel stays visible while it slides
        // off.
        if (auto panel = _view->getChildByName("decadePanel")) panel->setVisible(false);
    }, _life.guard());
    // The art's fades place the side controls again on every frame they run.
    if (DeviceUtil::isTablet()) _view->addEventListener(DisplayEventType::ENTER_FRAME, [this] { placeSideControls(); }, _life);

    // Scale and place are set before the first frame plays. From here the view and its title clip
    // run on separate timelines, which is why each step sends both on.
    layout();
    _view->gotoAndPlay(1);
    if (_title) _title->gotoAndPlay(1);
}

// Also fixes _genresToChoose, which the genre taps and showNext compare against, so it has to run
// before the player can tap.
void FTUEPersonalizePlaylists::setTexts() {
    const UserCategory category = UserCategory::getUserCategory();
    const bool manyPlaylists = category == UserCategory::NEW_USER || category == UserCategory::LAPSED_LOW_ENGAGED;
    const int numPlaylists = manyPlaylists ? 6 : 3;
    const bool campaign = WelcomePlaylistCampaign::instance().active();
    // Under a campaign the title announces one playlist fewer. For the categories with 3 playlists
    // it says 2 and asks for 2 genres; for those with 6 it says 5 and still asks for 3. Without a
    // campaign 3 genres are asked for in both cases.
    _genresToChoose = campaign && numPlaylists == 3 ? 2 : 3;
    if (campaign)
        setKey(_view->getDescendantAs<TextField>("titleAnimation.title"), "FTUE_PERSONALIZE_MULTIPLE_PLAYLISTS_FROM_PROMO_TITLE",
               Value::object({{"numPlaylists", numPlaylists - 1}}));
    else
        setKey(_view->getDescendantAs<TextField>("titleAnimation.title"), "FTUE_PERSONALIZE_MULTIPLE_PLAYLISTS_TITLE_ABTEST",
               Value::object({{"numPlaylists", numPlaylists}}));
    setKey(_view->getDescendantAs<TextField>("genreArea.text"), "FTUE_PERSONALIZE_PLAYLISTS_MULTIPLE_GENRE_TEXT_ABTEST",
           Value::object({{"numGenres", _genresToChoose}}));
    setKey(_view->getDescendantAs<TextField>("decadePanel.text"), "FTUE_PERSONALIZE_PLAYLISTS_SINGLE_DECADE_TEXT_ABTEST");
    setKey(_view->getDescendantAs<TextField>("skipButton.text"), "SKIP_BTN");
    setKey(_strip->getDescendantAs<TextField>("button.text"), "FTUE_GET_PLAYLISTS_BUTTON");
}

// Buttons and genres share their positions: button i stands for _genres[i], and its tap handler
// carries that index.
void FTUEPersonalizePlaylists::buildGenreButtons() {
    auto area = _view->getDescendantAs<DisplayObjectContainer>("genreArea.buttons");
    if (!area) return;
    for (std::size_t i = 0; i < _genres.size(); ++i) {
        auto button = ClipLibrary::instance().create(GENRE_BUTTON_LINKAGE);
        const double width = button->width();
        const double height = button->height();
        // Two columns filled row by row: index 5 lands in the second column of the third row.
        button->setX(static_cast<double>(i % 2) * (width + GENRE_BUTTON_GAP));
        button->setY(static_cast<double>(i / 2) * (height + GENRE_BUTTON_GAP));
        // Invisible and deaf to taps until enterGenreButtons has brought the buttons in; taps come
        // on for all of them together.
        button->setVisible(false);
        button->setMouseEnabled(false);
        button->setMouseChildren(false);
        button->setButtonMode(true);
        if (auto text = button->getDescendantAs<TextField>("text")) {
            FontManager::setFormatedText(text, labelOf(_genres[i]));
            text->setTextColor(UNSELECTED_GREY);
        }
        button->addEventListener(MouseEvent::CLICK, [this, i] { onGenreTapped(i); }, _life);
        area->addChild(button);
        _genreButtons.push_back(button);
    }
}

// The decade buttons already stand in the art as decade0, decade1 and so on, so this fills them
// instead of creating them.
void FTUEPersonalizePlaylists::buildDecadeButtons() {
    for (std::size_t i = 0; i < _decades.size(); ++i) {
        auto button = _view->getDescendantAs<MovieClip>("decadePanel.decade" + std::to_string(i));
        if (!button) {
            Logger::warn("[FTUEPersonalizePlaylists] more decades than decade buttons, left out from",
                         std::to_string(i));
            // Cutting the list here keeps _decades and _decadeButtons the same length, which the
            // tap handling relies on when it uses one index for both.
            _decades.resize(i);
            break;
        }
        std::string label = labelOf(_decades[i]);
        // Only the first space breaks the label. The two line breaks put in its place are what
        // placeTwoLineLabel looks for.
        if (const auto space = label.find(' '); space != std::string::npos) {
            label.replace(space, 1, "\n\n");
            button->gotoAndStop("normalTwoLines");
        } else {
            button->gotoAndStop("normal");
        }
        if (auto background = button->getDescendantAs<MovieClip>("background")) background->gotoAndStop("normal");
        if (auto text = button->getDescendantAs<TextField>("text")) {
            FontManager::setFormatedText(text, label);
            text->setTextColor(UNSELECTED_GREY);
            placeTwoLineLabel(button, text);
        }
        button->setMouseChildren(false);
        button->setButtonMode(true);
        button->addEventListener(MouseEvent::CLICK, [this, i] { onDecadeTapped(i); }, _life);
        _decadeButtons.push_back(button);
    }
    // Buttons beyond the configured decades stand for nothing.
    for (std::size_t i = _decades.size();; ++i) {
        // Probes upward from the first button without a decade and ends at the first number the
        // art lacks.
        auto unused = _view->getDescendantAs<MovieClip>("decadePanel.decade" + std::to_string(i));
        if (!unused) break;
        unused->setVisible(false);
    }
}

// A position past the built buttons gives null.
MovieClipPtr FTUEPersonalizePlaylists::decadeButton(std::size_t position) const {
    return position < _decadeButtons.size() ? _decadeButtons[position] : nullptr;
}

// Each button starts below the screen, rises past its place, drops slightly under it and settles.
// With a height of 80 and a place of 200 it goes to 160, then 210, then 200.
void FTUEPersonalizePlaylists::enterGenreButtons() {
    if (_genreButtons.empty()) return;
    // One stage height in the view's units, enough to put a button out of sight at any scale: a
    // stage of 1000 at scale 0.5 gives 2000. The lower bound on the scale avoids dividing by zero.
    const double below = UIUtils::stageHeight() / std::max(0.01, _view->scaleY());
    // Rounds up, so five buttons make three rows.
    const std::size_t rows = (_genreButtons.size() + 1) / 2;
    for (std::size_t i = 0; i < _genreButtons.size(); ++i) {
        const MovieClipPtr& button = _genreButtons[i];
        const double place = button->y();
        const double rise = button->height() / 2;
        // True for the very last button alone, whether its row is full or holds one button: index
        // 5 of six, index 4 of five.
        const bool lastRow = i / 2 == rows - 1 && (i % 2 == 1 || i + 1 == _genreButtons.size());
        button->setY(place + below);
        button->setVisible(true);
        // The chained steps hold the button weakly, so a waiting callback does not keep it alive.
        const std::weak_ptr<MovieClip> weak = button;
        // The integer division gives both buttons of a row the same delay, so the rows come in one
        // after the other.
        Tween::to(button, RISE_FRAMES, {{"y", place - rise}},
                  {.delay = static_cast<double>(ROW_DELAY_FRAMES * (i / 2)), .ease = "quadOut", .useFrames = true,
                   .owner = _life.guard(), .onComplete = [this, weak, place, rise, lastRow] {
                       Tween::to(weak, DROP_FRAMES, {{"y", place + rise / 4}},
                                 {.ease = "quadInOut", .useFrames = true, .owner = _life.guard(), .onComplete = [this, weak, place, lastRow] {
                                      Tween::to(weak, SETTLE_FRAMES, {{"y", place}},
                                                {.ease = "quadOut", .useFrames = true, .owner = _life.guard(), .onComplete = [this, lastRow] {
                                                     // Every button takes the same number of frames and
                                                     // the last row starts last, so its last button
                                                     // settling means the whole grid is at rest. Only
                                                     // then do taps come on, and only once.
                                                     if (!lastRow || _genreTapsOn) return;
                                                     _genreTapsOn = true;
                                                     for (const MovieClipPtr& b : _genreButtons) b->setMouseEnabled(true);
                                                 }});
                                  }});
                   }});
    }
}

// A tap toggles its genre, and the pick that completes the number moves on to the decades. The
// genres are kept in the order they were tapped.
void FTUEPersonalizePlaylists::onGenreTapped(std::size_t index) {
    if (!_genreTapsOn || index >= _genres.size()) return;
    playClick();
    const MusicShopCategoryPtr& genre = _genres[index];
    if (auto chosen = std::find(_chosenGenres.begin(), _chosenGenres.end(), genre); chosen != _chosenGenres.end()) {
        _chosenGenres.erase(chosen);
        showGenreChosen(index, false);
        return;
    }
    // With the number already reached, as after coming back from the decades, another genre is
    // refused until a chosen one is tapped off. The next pick then starts the decade step again.
    if (static_cast<int>(_chosenGenres.size()) >= _genresToChoose) return;
    _chosenGenres.push_back(genre);
    showGenreChosen(index, true);
    if (static_cast<int>(_chosenGenres.size()) == _genresToChoose) beginDecadeStep();
}

void FTUEPersonalizePlaylists::showGenreChosen(std::size_t index, bool chosen) {
    const MovieClipPtr& button = _genreButtons[index];
    // A null genre falls back to grey.
    const std::uint32_t colour = _genres[index] ? _genres[index]->color() : UNSELECTED_GREY;
    if (auto text = button->getDescendantAs<TextField>("text")) text->setTextColor(chosen ? colour : UNSELECTED_GREY);
    if (auto outline = button->getChildByName("outline")) outline->setVisible(!chosen);
    // Any earlier drawn outline goes first, so repeated calls do not stack outlines and the bounds
    // measured below do not include one.
    if (auto old = button->getChildByName(CHOSEN_OUTLINE)) button->removeChild(old);
    if (!chosen) return;
    auto outline = std::make_shared<Shape>();
    outline->setName(CHOSEN_OUTLINE);
    const Rectangle box = button->getBounds(button.get());
    // A corner size as large as the button's height gives the outline fully rounded ends.
    const double r = box.height;
    outline->graphics().lineStyle(CHOSEN_OUTLINE_WIDTH, colour);
    // Drawn one unit inside the bounds on each side: a 200 by 60 box gets an outline of 198 by 58.
    outline->graphics().drawRoundRect(box.x + 1, box.y + 1, box.width - 2, box.height - 2, r, r);
    button->addChild(outline);
}

void FTUEPersonalizePlaylists::beginDecadeStep() {
    if (auto panel = _view->getDescendantAs<DisplayObjectContainer>("decadePanel")) panel->setVisible(true);
    _view->gotoAndPlay("genresChosen");
    if (auto skip = _view->getChildByName("skipButton"); skip && skip->alpha() == 0) skip->setVisible(false);
    // Blocks taps on the whole view for a fixed time as the slide begins. The decade panel has its
    // own block, lifted at the end of the slide, so a decade takes taps only when both are gone.
    _view->setMouseChildren(false);
    Tween::delayedCall(DECADE_STEP_TAP_BLOCK_S, [this] {
        if (_view) _view->setMouseChildren(true);
    }, {.owner = _life.guard()});
    // The second title gets its text here, before the title clip plays the change to it.
    setKey(_view->getDescendantAs<TextField>("titleAnimation.title2"), "FTUE_PERSONALIZE_PLAYLISTS_DECADES_TITLE_TEXT");
    if (_title) _title->gotoAndPlay("changesToTitle");
}

// Exactly one decade is chosen after the first tap: the earlier one is reset before the new one
// lights up, and tapping the chosen one again leaves it chosen.
void FTUEPersonalizePlaylists::onDecadeTapped(std::size_t index) {
    if (index >= _decades.size()) return;
    playClick();
    if (_chosenDecade)
        for (std::size_t i = 0; i < _decades.size(); ++i)
            if (_decades[i] == _chosenDecade) showDecadeChosen(i, false);
    _chosenDecade = _decades[index];
    showDecadeChosen(index, true);
    showNext();
}

void FTUEPersonalizePlaylists::showDecadeChosen(std::size_t index, bool chosen) {
    const MovieClipPtr& button = _decadeButtons[index];
    const MusicShopCategoryPtr& decade = _decades[index];
    if (auto text = button->getDescendantAs<TextField>("text"))
        text->setTextColor(chosen && decade ? decade->color() : UNSELECTED_GREY);
    // The background's frames are labelled with the decades' ids, so the id itself picks the
    // artwork.
    if (auto background = button->getDescendantAs<MovieClip>("background"))
        background->gotoAndStop(chosen && decade ? std::string_view(decade->id()) : std::string_view("normal"));
}

// Needs the full number of genres and a decade, and does nothing while the strip is already in.
// Callers can therefore call it whenever one of these may have changed.
void FTUEPersonalizePlaylists::showNext() {
    if (_nextShown || static_cast<int>(_chosenGenres.size()) != _genresToChoose || !_chosenDecade) return;
    _nextShown = true;
    const int end = getFrameNum(_strip, "from_bottom_end");
    // Counts from the strip's present frame, so an entrance that interrupts an exit covers just
    // the rest. With the end 20 frames away the timeline takes 20 frames and the slide 10; from
    // halfway they take 10 and 5.
    const int frames = std::max(1, end - _strip->currentFrame());
    // A running exit has to stop first, or it would pull the same frame and y the other way.
    Tween::killTweensOf(_strip);
    Tween::to(_strip, frames, {{"frame", end}}, {.ease = "linear", .useFrames = true, .owner = _life.guard()});
    Tween::to(_strip, std::max(1, frames / 2), {{"y", stripRestY()}}, {.ease = "quadOut", .useFrames = true, .owner = _life.guard()});
    _strip->setMouseChildren(true);
}

// The reverse of showNext, again from wherever the strip stands. The button goes dead at once, not
// at the end of the slide.
void FTUEPersonalizePlaylists::hideNext() {
    if (!_nextShown) return;
    _nextShown = false;
    _strip->setMouseChildren(false);
    const int start = getFrameNum(_strip, "from_bottom_start");
    const int frames = std::max(1, _strip->currentFrame() - start);
    Tween::killTweensOf(_strip);
    Tween::to(_strip, frames, {{"frame", start}}, {.ease = "linear", .useFrames = true, .owner = _life.guard()});
    Tween::to(_strip, std::max(1, frames / 2), {{"y", static_cast<double>(UIUtils::stageHeight())}},
              {.ease = "quadIn", .useFrames = true, .owner = _life.guard()});
}

// The genres and the decade stay chosen; only the strip and the panel's taps are withdrawn.
void FTUEPersonalizePlaylists::onBack() {
    playClick();
    hideNext();
    // The end of the slide to the decades hid the genre area, so it has to show again before the
    // way back plays.
    if (auto area = _view->getChildByName("genreArea")) area->setVisible(true);
    if (auto panel = _view->getDescendantAs<DisplayObjectContainer>("decadePanel")) panel->setMouseChildren(false);
    _view->gotoAndPlay("going_back_start");
    if (_title) _title->gotoAndPlay("changesBack");
}

void FTUEPersonalizePlaylists::onSkip() {
    if (_completed) return;
    playClick();
    // No genres and a null decade tell the service that nothing was chosen, replacing any
    // selection it held.
    if (_playlistService) _playlistService->setSelectedGenreAndDecadeCategories({}, nullptr);
    finish();
}

void FTUEPersonalizePlaylists::onNext() {
    // The strip can still be on its way out after a step back, and a tap then must not complete
    // the screen.
    if (_completed || !_nextShown) return;
    playClick();
    // The choice has to be handed over before finish, which drops the service pointer.
    if (_playlistService) _playlistService->setSelectedGenreAndDecadeCategories(_chosenGenres, _chosenDecade);
    if (IMusicShopController* catalogue = IMusicShopController::installed()) catalogue->setFtuePlaylistsJustChosen(true);
    finish();
}

// The flag is set first, so a second call returns at once and setMachine cannot build the screen
// anew after the view is released. complete comes last, when nothing tied to this screen's
// lifetimes can fire any more.
void FTUEPersonalizePlaylists::finish() {
    if (_completed) return;
    _completed = true;
    _life.end();
    _orientation.end();
    if (_view) _view->stop();
    _playlistService = nullptr;
    _view.reset();
    complete();
}

// The orientation listener has its own lifetime, since it lasts from transition to transition
// rather than from build to completion. A change before the view exists is harmless: layout
// returns early and setMachine calls it later.
void FTUEPersonalizePlaylists::prepareForTransitionIn() {
    OrientationChangeListener::orientationChanged().add([this] { layout(); }, _orientation);
}

void FTUEPersonalizePlaylists::prepareForTransitionOut() { _orientation.end(); }

void FTUEPersonalizePlaylists::placeSideControls() {
    if (!_view) return;
    // On tablets the side controls stand at the screen's edges.
    const double viewScale = std::max(0.01, _view->scaleX());
    // Turns the stage's edges into the view's units. With the view at x 100, scale 0.5 and a stage
    // 1000 wide, left is -200 and right is 1800.
    const double left = -_view->x() / viewScale;
    const double right = (UIUtils::stageWidth() - _view->x()) / viewScale;
    if (auto back = _view->getChildByName("backButton")) back->setX(left + SIDE_MARGIN);
    // The width comes off as well, so the button's right edge, not its left, keeps the margin.
    if (auto skip = _view->getChildByName("skipButton")) skip->setX(right - skip->width() - SIDE_MARGIN);
    widenPersonalizeTitles(*_view, left, right);
}

// Uses the strip's height as scaled, so layout has to set the scale before asking. A stage of
// 1000, a strip of 120 and a bottom offset of 20 give 860.
double FTUEPersonalizePlaylists::stripRestY() const {
    const double height = _strip ? _strip->height() : 0;
    return UIUtils::stageHeight() - height - MobileDeviceUtil::getPossibleBottomOffset();
}

void FTUEPersonalizePlaylists::layout() {
    if (!_view) return;
    // Falls back to 1 while the width ratio is not positive.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    const bool tablet = DeviceUtil::isTablet();
    // A phone fits the design's width alone. A tablet takes the smaller of the width and height
    // fits, so the design's height stays within the stage, and the view is then centred across it.
    const double viewScale = tablet ? std::min(scale, UIUtils::stageHeight() / UIUtils::DEFAULT_HEIGHT) : scale;
    _view->setScaleX(viewScale);
    _view->setScaleY(viewScale);
    _view->setX(tablet ? (UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * viewScale) / 2 : 0);
    // Below the status strip of a device with a safe area: the skip and back controls take taps.
    _view->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (tablet) placeSideControls();
    if (_strip) {
        _strip->setScaleX(viewScale);
        _strip->setScaleY(viewScale);
        _strip->setX((UIUtils::stageWidth() - _strip->width()) / 2);
        // Places the strip according to whether it is in, so a change of orientation keeps it at
        // rest or just below the stage.
        _strip->setY(_nextShown ? stripRestY() : UIUtils::stageHeight());
    }
}

void FTUEPersonalizePlaylists::playClick() {
    // Without a sound manager the tap is silent and otherwise works the same.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

}  // namespace qx
