/*
 * Shows the granted playlists in a three-slot or six-slot section, or a substitute panel when
 * there are none, and plays the entrance as one timeline. The machine's arrival starts everything:
 * the clips are built and their frame labels recorded, the texts set, the timeline created from
 * those labels, and the parts placed. Taps are wired from the beginning but mostly held back by a
 * shared flag until the view's main animation has run. Home and create-game taps then complete the
 * screen with a value, while an edit tap opens the owned playlists and leaves the screen in place.
 */
#include "ftue/screens/FTUEShowPlaylists.h"

#include <algorithm>
#include <cstdint>

#include "app/config/BuildSettings.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "ftue/FTUEMachine.h"
#include "ftue/IFTUESoundService.h"
#include "ftue/PlaylistService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IShopController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS(FTUEShowPlaylists, "ftue.screens");
QX_REGISTER_INTERFACE(FTUEShowPlaylists, FTUEScreenBase);
QX_REGISTER_INTERFACE(FTUEShowPlaylists, IPageTracking);

namespace qx {
namespace {

// Gives null for a null parent, an absent child or a child that is not a movie clip, so each part
// of the art is optional and is tested before use.
MovieClipPtr childClip(const MovieClipPtr& parent, const std::string& name) {
    return parent ? std::dynamic_pointer_cast<MovieClip>(parent->getChildByName(name)) : nullptr;
}

void ftueShowPlaylistsSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager()) translations->setText(field, key, values);
}

}  // namespace

FTUEShowPlaylists::FTUEShowPlaylists() {
    // No handler of its own: the key leads home.
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
}

// A screen destroyed before it received the machine has no timeline to kill. Clearing the juggler
// as well drops the tweens that run on it.
FTUEShowPlaylists::~FTUEShowPlaylists() {
    if (_timeline.valid()) _timeline.kill();
    _juggler.clear();
}

std::string FTUEShowPlaylists::supportEmail() { return std::string(BuildSettings::SUPPORT_EMAIL); }

// The order matters: build chooses the section from the playlists, setTexts and layout branch on
// that section, and animate needs the frame labels recorded by build. A second call is ignored, as
// it would add the clips and listeners again.
void FTUEShowPlaylists::setMachine(FTUEMachine& machine) {
    if (_started) return;
    _started = true;
    _sounds = machine.soundService();
    if (PlaylistService* playlists = machine.playlistService()) _playlists = playlists->getPlaylistsForFTUE();
    build();
    setTexts();
    animate();
    layout();
}

void FTUEShowPlaylists::build() {
    ClipLibrary& clips = ClipLibrary::instance();
    _view = clips.create(VIEW_CLIP);
    _view->gotoAndStop(1);
    _titleTexts = childClip(_view, "titleTexts");
    _editSection = childClip(_view, "editSection");
    _allOwned = childClip(_view, "allOwnedPanel");
    _buttons = clips.create(BUTTONS_CLIP);
    _buttons->gotoAndStop(1);
    // The strip stays hidden until the timeline reaches its entrance, and its children ignore the
    // mouse until onMainAnimationEnded.
    _buttons->setVisible(false);
    _buttons->setMouseChildren(false);
    for (const MovieClipPtr& part : {_titleTexts, _editSection})
        if (part) part->gotoAndStop(1);
    if (_editSection) {
        ButtonHelper::setupButton(_editSection);
        _editSection->setMouseChildren(false);
        _editSection->setMouseEnabled(false);
    }
    const MovieClipPtr three = childClip(_view, "section3");
    const MovieClipPtr six = childClip(_view, "section6");
    const auto hide = [](const MovieClipPtr& clip) {
        if (!clip) return;
        clip->setVisible(false);
        UIUtils::stopAllClips(*clip);
    };
    if (_playlists.empty()) {
        _section = Section::AllOwned;
        _sectionClip = _allOwned;
        if (_allOwned) {
            _allOwned->setVisible(true);
            UIUtils::stopAllClips(*_allOwned);
        }
        hide(three);
        hide(six);
        if (_titleTexts) _titleTexts->setVisible(false);
        if (_editSection) _editSection->setVisible(false);
    } else {
        // Only exactly six playlists select the six-slot section; another non-zero count, such as
        // 4, uses the three-slot one, and positions without a cover there are skipped in the loop
        // below.
        _section = _playlists.size() == 6 ? Section::Six : Section::Three;
        _sectionClip = _section == Section::Six ? six : three;
        hide(_section == Section::Six ? three : six);
        hide(_allOwned);
    }
    if (_sectionClip) _sectionClip->gotoAndStop("start");
    // Without a section clip the view takes its place in the list; recording it twice just writes
    // the same labels again.
    initFrameLabelMap({_view, _buttons, _sectionClip ? _sectionClip : _view});

    if (_section != Section::AllOwned && _sectionClip) {
        for (std::size_t i = 0; i < _playlists.size(); ++i) {
            const std::string position = std::to_string(i);
            DisplayObjectPtr cover = _sectionClip->getChildByName("record" + position);
            if (!cover) continue;
            const PlaylistPtr& playlist = _playlists[i];
            // Dividing by the scale gives the cover's unscaled size, and the larger side is
            // requested: a cover measuring 150 by 100 at scale 0.5 asks for 300. The tiny lower
            // bound prevents a division by zero.
            const int size = static_cast<int>(std::max(cover->width() / std::max(1e-9, cover->scaleX()),
                                                       cover->height() / std::max(1e-9, cover->scaleY())));
            const UIUtils::PictureLoader draw = UIUtils::loadPicture(size);
            const std::string address = playlist->getDynamicPicUrl();
            // An empty address is passed as no address at all. The callback holds its own copy of
            // the drawing function, so it does not depend on this pass of the loop, and it draws
            // only when both the picture and the container exist.
            PictureManager::loadDynamicPlaylistImage(
                address.empty() ? std::nullopt : std::optional<std::string>(address),
                [draw](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    if (picture && container) draw(picture, container);
                },
                cover, size);
            auto name = _sectionClip->getDescendantAs<TextField>("text" + position + ".title");
            if (name) name->setText(playlist->name());
        }
    }
    addChild(_view);
    addChild(_buttons);

    const Guard alive = _life.guard();
    // Frame scripts are indexed from 0 while frame numbers start at 1, hence index 223 for frame
    // 224. The guard ties the script to this screen's lifetime.
    _view->addFrameScript(EDIT_RESET_FRAME - 1, [this] {
        if (_editSection) _editSection->gotoAndStop(1);
    }, alive);
    // The flag is read when the tap arrives, not when the listener is added, so the buttons can be
    // wired before the entrance animation has even begun.
    const auto onTap = [this](const DisplayObjectPtr& target, void (FTUEShowPlaylists::*handler)()) {
        if (!target) return;
        ButtonHelper::setupButton(target);
        _taps.push_back(target->addEventListener(MouseEvent::CLICK, [this, handler](Event&) {
            if (_acceptingTaps) (this->*handler)();
        }, _life));
    };
    onTap(_buttons->getChildByName("homeButton"), &FTUEShowPlaylists::onHome);
    onTap(_buttons->getChildByName("createGameButton"), &FTUEShowPlaylists::onCreateGame);
    // The edit section was already set up as a button above, so it only gets its listener here;
    // going through onTap would set it up twice.
    if (_editSection)
        _taps.push_back(_editSection->addEventListener(MouseEvent::CLICK, [this](Event&) {
            if (_acceptingTaps) onEdit();
        }, _life));
    // The address on the panel is not held back by the tap flag, so it responds during the
    // entrance as well.
    if (_allOwned)
        if (auto email = _allOwned->getDescendantAs<TextField>("email"))
            _taps.push_back(email->addEventListener(MouseEvent::CLICK, [] {
                if (auto registry = NativeServiceRegistry::instance())
                    if (const auto& device = registry->deviceCapabilities()) device->openURL("mailto:" + supportEmail());
            }, _life));
}

void FTUEShowPlaylists::setTexts() {
    if (_section == Section::AllOwned) {
        if (_allOwned) {
            ftueShowPlaylistsSetKey(_allOwned->getDescendantAs<TextField>("title"), "FTUE_SHOW_PLAYLISTS_ALL_OWNED_TITLE");
            ftueShowPlaylistsSetKey(_allOwned->getDescendantAs<TextField>("body"), "FTUE_SHOW_PLAYLISTS_ALL_OWNED_BODY");
            ftueShowPlaylistsSetKey(_allOwned->getDescendantAs<TextField>("thanks"), "FTUE_SHOW_PLAYLISTS_ALL_OWNED_THANKS");
            if (auto email = _allOwned->getDescendantAs<TextField>("email")) email->setText(supportEmail());
        }
    } else {
        if (_titleTexts) {
            ftueShowPlaylistsSetKey(_titleTexts->getDescendantAs<TextField>("title"), "FTUE_SHOW_PLAYLISTS_TITLE",
                   Value::object({{"numPlaylists", static_cast<std::int64_t>(_playlists.size())}}));
            ftueShowPlaylistsSetKey(_titleTexts->getDescendantAs<TextField>("subtitle"), "FTUE_SHOW_PLAYLISTS_SUBTITLE");
        }
        if (_editSection) {
            ftueShowPlaylistsSetKey(_editSection->getDescendantAs<TextField>("tooltipText"), "FTUE_SHOW_PLAYLISTS_TOOLTIP");
            ftueShowPlaylistsSetKey(_editSection->getDescendantAs<TextField>("activateButtonText"), "FTUE_SHOW_PLAYLISTS_ACTIVATE_BTN");
        }
    }
    ftueShowPlaylistsSetKey(_buttons->getDescendantAs<TextField>("createGameButton.text"), "FTUE_SHOW_PLAYLISTS_NEXT_BTN");
}

// Times come from distances between labels at 60 frames a second. With the main animation from
// frame 1 to 121 and the button entrance at frame 91, the view runs for 2 seconds, the strip
// appears at 1.5 seconds, and taps are accepted from 2 seconds on.
void FTUEShowPlaylists::animate() {
    _timeline = Timeline::create({.juggler = &_juggler, .owner = _life.guard()});
    const TweenOptions linear{.ease = "linear", .overwrite = false, .juggler = &_juggler};
    const int start = getFrameNum(_view, "main_animation_start");
    const int end = getFrameNum(_view, "main_animation_end");
    const int buttonsAt = getFrameNum(_view, "tween_in_button_start");
    const Guard alive = _life.guard();
    // The title clip plays by itself from here, whereas the view, section and strip have their
    // frames driven by tweens.
    _timeline.insertCall([this, alive] {
        if (alive.expired()) return;
        if (_titleTexts) _titleTexts->gotoAndPlay(1);
        if (_sounds) _sounds->playRevealActiveUser();
    }, 0);
    // A missing label reads as 0, but clip frames start at 1, so the starting frame is raised to
    // 1.
    _timeline.insert(Tween::fromTo(_view, std::abs(end - start) / ART_FPS, {{"frame", std::max(1, start)}}, {{"frame", end}}, linear), 0);
    if (_sectionClip) {
        const int from = std::max(1, getFrameNum(_sectionClip, "start"));
        const int to = std::max(1, getFrameNum(_sectionClip, "end"));
        // The length follows from the clip's total frames, not from the distance between its two
        // labels: a clip of 61 frames takes 1 second wherever the labels stand.
        _timeline.insert(Tween::fromTo(_sectionClip, (_sectionClip->totalFrames() - 1) / ART_FPS, {{"frame", from}}, {{"frame", to}}, linear), 0);
    }
    const double buttonsTime = std::abs(buttonsAt - start) / ART_FPS;
    _timeline.insertCall([this, alive] {
        if (!alive.expired()) _buttons->setVisible(true);
    }, buttonsTime);
    _timeline.insert(Tween::fromTo(_buttons, getFrameDiff(_buttons, "start", "end") / ART_FPS,
                                   {{"frame", std::max(1, getFrameNum(_buttons, "start"))}},
                                   {{"frame", std::max(1, getFrameNum(_buttons, "end"))}}, linear),
                     buttonsTime);
    // This falls at the moment the view's tween ends; the section and the strip may have different
    // lengths and do not affect when taps open.
    _timeline.insertCall([this, alive] {
        if (!alive.expired()) onMainAnimationEnded();
    }, std::abs(end - start) / ART_FPS);
}

// Opens both gates together: the flag the listeners check, and the mouse settings that build had
// switched off.
void FTUEShowPlaylists::onMainAnimationEnded() {
    _acceptingTaps = true;
    _buttons->setMouseChildren(true);
    if (_editSection) {
        _editSection->setMouseEnabled(true);
    }
}

void FTUEShowPlaylists::layout() {
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    // Section heights are shares of the height before width scaling. A stage height of 1000 with a
    // ratio of 0.8 gives 1250, which puts the six-slot section at 225; ratios above 1 count as 1.
    const double designHeight = height / std::min(UIUtils::widthScaleRatio, 1.0);
    if (_section == Section::Six) {
        if (_sectionClip) _sectionClip->setY(SIX_SECTION_Y * designHeight);
        // Six covers leave no edit section on screen, so onEdit cannot be reached by a tap in that
        // case.
        if (_editSection) _editSection->setVisible(false);
    } else if (_section == Section::Three) {
        if (_sectionClip) _sectionClip->setY(THREE_SECTION_Y * designHeight);
        if (_editSection) _editSection->setY(EDIT_SECTION_Y * designHeight);
    }
    const double stripScale = width / UIUtils::DEFAULT_WIDTH;
    _buttons->setScaleX(stripScale);
    _buttons->setScaleY(stripScale);
    _buttons->setX(0);
    _buttons->setY(height - BUTTONS_BOTTOM_MARGIN * stripScale);
    double scale = 1;
    // Takes the smaller of the height and width ratios so that the view fits both ways. On a wide
    // stage 720 high the scale is 0.75; from 960 upwards it stays 1. The leftover width is then
    // split evenly to centre the view.
    if (height < FIT_HEIGHT)
        scale = width / height > UIUtils::DEFAULT_WIDTH / FIT_HEIGHT ? height / FIT_HEIGHT : width / UIUtils::DEFAULT_WIDTH;
    _view->setScaleX(scale);
    _view->setScaleY(scale);
    _view->setX((width - UIUtils::DEFAULT_WIDTH * scale) / 2);
}

void FTUEShowPlaylists::onEdit() {
    UIUtils::playClick();
    // The jump happens at most once, and a tap before frame 189 does not use it up, so a later tap
    // can still trigger it. The shop screen is requested on each tap regardless.
    if (!_savedEditsShown && _view->currentFrame() >= SAVED_EDITS_FROM_FRAME) {
        _savedEditsShown = true;
        _view->gotoAndPlay("savedEdits");
    }
    if (IShopController* shop = IShopController::installed()) shop->openOwnedPlaylistScreen(false, true);
}

void FTUEShowPlaylists::onHome() {
    UIUtils::playClick();
    complete(Value(false));
}

void FTUEShowPlaylists::onCreateGame() {
    UIUtils::playClick();
    complete(Value(true));
}

}  // namespace qx
