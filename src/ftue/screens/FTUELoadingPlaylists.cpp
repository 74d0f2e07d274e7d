/*
 * Plays a timed clip that stands in for the picking of playlists and completes the step at its
 * last frame. setMachine() builds the clip, fills the first line and attaches frame scripts that
 * set the second line, start the running names and finally call complete(). No input is needed;
 * the clip's own playback drives the order. place() fits the clip to the stage, once at the start
 * and again on orientation changes while the screen is shown.
 */
#include "ftue/screens/FTUELoadingPlaylists.h"

#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/tween/Tween.h"
#include "server/IMusicShopController.h"
#include "shop/Playlist.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(FTUELoadingPlaylists, "ftue.screens");
QX_REGISTER_INTERFACE(FTUELoadingPlaylists, FTUEScreenBase);
QX_REGISTER_INTERFACE(FTUELoadingPlaylists, ITransitionScreen);
QX_REGISTER_INTERFACE(FTUELoadingPlaylists, IPageTracking);

namespace qx {
namespace {

void setLine(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, false, false);
}

}  // namespace

FTUELoadingPlaylists::FTUELoadingPlaylists() = default;

// The scrolling tween runs on this screen's own juggler and has no owner guard, so it is cleared
// here rather than ended by _life.
FTUELoadingPlaylists::~FTUELoadingPlaylists() { _juggler.clear(); }

std::shared_ptr<TextField> FTUELoadingPlaylists::scrollingField() const {
    return _clip ? _clip->getDescendantAs<TextField>("scrollingText.scrollingText") : nullptr;
}

void FTUELoadingPlaylists::setMachine(FTUEMachine&) {
    if (_clip) return;
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    _clip = ClipLibrary::instance().create(CLIP);
    _clip->gotoAndStop(1);
    initFrameLabelMap({_clip});
    // The clip's blue behind it on screens of other proportions.
    graphics().beginFill(BACKGROUND_COLOR);
    graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    graphics().endFill();
    addChild(_clip);

    IMusicShopController* catalogue = IMusicShopController::installed();
    // Without a catalogue the line shows 0 rather than being left out.
    const std::size_t count = catalogue ? catalogue->getAllPlaylists(true).size() : 0;
    setLine(_clip->getDescendantAs<TextField>("pickingPlaylistText.pickingPlaylistsTF"), "FTUE_LOADING_PLAYLISTS_PICKING",
            Value::object({{"value", static_cast<std::int64_t>(count)}}));

    const Guard alive = _life.guard();
    // Frame scripts count from 0 while the clip's frames count from 1, hence the -1: frame 27 is
    // script 26. The guard ties each script to _life, as the lambdas hold a bare this.
    _clip->addFrameScript(SELECTING_FRAME - 1, [this] {
        setLine(_clip->getDescendantAs<TextField>("selectingFromText.selectingFromTF"), "FTUE_LOADING_PLAYLISTS_SELECTING");
    }, alive);
    _clip->addFrameScript(SCROLL_FRAME - 1, [this] { startScrolling(); }, alive);
    place();
    _clip->addFrameScript(_clip->totalFrames() - 1, [this] { onLastFrame(); }, alive);
    // Started after all scripts are attached and the clip is placed, so no scripted frame can pass
    // unheard.
    _clip->gotoAndPlay(1);
}

void FTUELoadingPlaylists::place() {
    if (!_clip) return;
    const double scale = UIUtils::widthScaleRatio;
    _clip->setScaleX(scale);
    _clip->setScaleY(scale);
    // Centres the scaled design; the result is negative, with the edges cropped evenly, where the
    // design is larger than the stage.
    _clip->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * scale) / 2);
    double y = (UIUtils::stageHeight() - UIUtils::DEFAULT_HEIGHT * scale) / 2;
    // The offsets add up: a portrait tablet moves the clip down by 60 design pixels, a landscape
    // one by 60 - 120 = -60, that is up by 60.
    if (DeviceUtil::isTablet()) {
        y += TABLET_OFFSET_Y * scale;
        if (UIUtils::stageWidth() > UIUtils::stageHeight()) y += TABLET_LANDSCAPE_OFFSET_Y * scale;
    }
    _clip->setY(y);
}

void FTUELoadingPlaylists::startScrolling() {
    auto field = scrollingField();
    if (!field) return;
    std::string line;
    std::size_t taken = 0;
    if (IMusicShopController* catalogue = IMusicShopController::installed()) {
        for (const PlaylistPtr& playlist : catalogue->getAllPlaylists(false)) {
            // Null entries are passed over without counting towards the limit, so they neither
            // cost a name nor leave an empty place between commas.
            if (!playlist || taken == MAX_SCROLLING_NAMES) continue;
            if (taken++ > 0) line += ", ";
            line += playlist->name();
        }
    }
    field->setText(line);
    const double width = field->textWidth();
    _scrollStartX = field->x();
    if (width <= 0) return;
    Tween::to(field, width / SCROLL_SPEED, {{"x", _scrollStartX - width}}, {.ease = "linear", .juggler = &_juggler});
}

void FTUELoadingPlaylists::onLastFrame() {
    // complete() must run once even if the last frame's script is reached again; stopping the
    // clips also keeps the timeline from looping.
    if (_done) return;
    _done = true;
    UIUtils::stopAllClips(*_clip);
    complete();
}

void FTUELoadingPlaylists::prepareForTransitionIn() {
    // Tied to _life and also kept as a handle, so prepareForTransitionOut() can drop this listener
    // alone while the frame scripts go on.
    _orientation = OrientationChangeListener::orientationChanged().add([this] { place(); }, _life);
}

void FTUELoadingPlaylists::prepareForTransitionOut() { _orientation.disconnect(); }

}  // namespace qx
