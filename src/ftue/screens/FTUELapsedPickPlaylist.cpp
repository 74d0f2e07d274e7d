/*
 * Builds a playlist choice for returning players and stores the result in the playlist service
 * before completing. setMachine() creates the clip, fills its buttons and runs the entrance, after
 * which playlist taps count. A tapped button or a pick made on the owned-playlists screen both
 * lead to close(), which records the playlist, slides a panel over the screen and calls finish().
 * Under a campaign the remaining button goes straight to finish() with no selection written. The
 * flags _closing and _completed keep late taps and callbacks from running the ending twice.
 */
#include "ftue/screens/FTUELapsedPickPlaylist.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IMusicShopController.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS(FTUELapsedPickPlaylist, "ftue.screens");
QX_REGISTER_INTERFACE(FTUELapsedPickPlaylist, FTUEScreenBase);

namespace qx {
namespace {

// Unlike the other pick screen's helper, this one does no even wrapping; a null field or a missing
// translation manager leaves the text as it was.
void setLapsedKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                  bool upperCase = false) {
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field)
        translations->setText(field, key, values, false, false, upperCase);
}

void playLapsedClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

}  // namespace

FTUELapsedPickPlaylist::FTUELapsedPickPlaylist() = default;

FTUELapsedPickPlaylist::~FTUELapsedPickPlaylist() = default;

void FTUELapsedPickPlaylist::setMachine(FTUEMachine& machine) {
    // A built view or a finished screen ignores further calls. A machine without a playlist
    // service leaves _view null, so the call can be repeated later.
    if (_view || _completed) return;
    _playlistService = machine.playlistService();
    if (!_playlistService) return;
    _campaign = WelcomePlaylistCampaign::instance().active();
    const std::vector<PlaylistPtr> playlists = _playlistService->getPlaylistsForFTUE();

    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    _view = ClipLibrary::instance().create(LINKAGE);
    _view->gotoAndStop(1);
    _view->setMouseChildren(true);
    addChild(_view);
    // Has to come before the getFrameNum() calls below, which look up the clip's labels.
    initFrameLabelMap({_view});

    // Runs to the shorter of the playlists and the clip's buttons, named playlist0, playlist1 and
    // so on; the first missing name ends it. Button and playlist are appended together at the end
    // of each pass, so one index serves both vectors and the tap handler.
    for (std::size_t i = 0; i < playlists.size(); ++i) {
        auto button = _view->getDescendantAs<MovieClip>("playlist" + std::to_string(i));
        if (!button) break;
        const PlaylistPtr& playlist = playlists[i];
        button->gotoAndStop(1);
        FontManager::setFormatedText(button->getDescendantAs<TextField>("playlistNameText"), playlist->getName());
        button->setButtonMode(true);
        // With its children out of mouse handling, the button itself is the target of the click
        // wherever it is hit.
        button->setMouseChildren(false);
        if (auto cover = button->getDescendantAs<DisplayObjectContainer>("cover")) {
            // The cover's size in its own coordinates, because the picture becomes its child and
            // is scaled along with it. A cover 200 wide at scale 2 gives 100, which is drawn as
            // 200 again. The lower limit of 0.01 avoids a division by zero. Both sizes are taken
            // now and captured by value, before the added picture can change the cover's
            // measurements.
            const double width = cover->width() / std::max(0.01, cover->scaleX());
            const double height = cover->height() / std::max(0.01, cover->scaleY());
            PictureManager::loadDynamicPlaylistImage(
                playlist->getDynamicPicUrl(),
                [width, height](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
                    if (!holder || !picture) return;
                    // The placeholder is hidden only once a picture has come, so a failed load
                    // leaves it on show.
                    for (int c = 0; c < holder->numChildren(); ++c) holder->getChildAt(c)->setVisible(false);
                    auto bitmap = std::make_shared<Bitmap>(picture);
                    bitmap->setSmoothing(true);
                    bitmap->setWidth(width);
                    bitmap->setHeight(height);
                    holder->addChild(bitmap);
                },
                cover, COVER_REQUEST_SIZE);
        }
        button->addEventListener(MouseEvent::CLICK, [this, i] { onPlaylistTapped(i); }, _life);
        _buttons.push_back(button);
        _buttonPlaylists.push_back(playlist);
    }

    if (auto myPlaylists = _view->getChildByName("myPlaylistsButton")) {
        ButtonHelper::setupButton(myPlaylists);
        myPlaylists->addEventListener(MouseEvent::CLICK, [this] { onMyPlaylists(); }, _life);
    }
    setTexts();

    const int start = getFrameNum(_view, "start");
    const int end = getFrameNum(_view, "end");
    // The clip stands still and the tween drives its frame number, one frame of the clip per frame
    // of time: labels at 10 and 40 give a run of 30 frames. At least one frame is kept so that the
    // tween still ends and onEntranceEnd() turns the taps on.
    _view->gotoAndStop(std::max(1, start));
    Tween::to(_view, std::max(1, end - start), {{"frame", end}},
              {.ease = "linear", .useFrames = true, .owner = _life.guard(), .onComplete = [this] { onEntranceEnd(); }});
    if (auto bottom = _view->getChildByName("bottom"))
        Tween::fromTo(bottom, BOTTOM_FADE_FRAMES, {{"alpha", 0}}, {{"alpha", 1}},
                      {.ease = "linear", .useFrames = true, .owner = _life.guard()});
    layout();
}

void FTUELapsedPickPlaylist::setTexts() {
    setLapsedKey(_view->getDescendantAs<TextField>("pickText.title"), "FTUE_PICK_A_PLAYLIST_TITLE_FREE_PLAYLISTS",
                 Value::object({{"numPlaylists", 3}}));
    setLapsedKey(_view->getDescendantAs<TextField>("subtext.text"), "FTUE_PICK_A_PLAYLIST_TITLE2_ABTEST");
    setLapsedKey(_view->getDescendantAs<TextField>("orSection.orText"), "OR", {}, true);
    setLapsedKey(_view->getDescendantAs<TextField>("myPlaylistsButton.textfield"),
                 _campaign ? "CONTINUE_BTN" : "SEE_MY_PLAYLISTS_LABEL");
    // The campaign takes no pick here, so the lines that offer the player's own playlists as an
    // alternative are hidden and the button reads as a plain continue.
    if (_campaign)
        for (const char* name : {"subtext", "orSection"})
            if (auto part = _view->getChildByName(name)) part->setVisible(false);
}

MovieClipPtr FTUELapsedPickPlaylist::playlistButton(std::size_t position) const {
    return position < _buttons.size() ? _buttons[position] : nullptr;
}

// Reached from the entrance tween's end. Until then playlist taps are ignored, while the button
// handled by onMyPlaylists() already works during the entrance.
void FTUELapsedPickPlaylist::onEntranceEnd() {
    if (_completed || !_view) return;
    _playlistTapsOn = true;
    for (const MovieClipPtr& button : _buttons) button->gotoAndPlay("normal");
}

void FTUELapsedPickPlaylist::onPlaylistTapped(std::size_t position) {
    if (!_playlistTapsOn || _closing || _completed || _campaign || position >= _buttonPlaylists.size()) return;
    playLapsedClick();
    close(_buttonPlaylists[position]);
}

void FTUELapsedPickPlaylist::onMyPlaylists() {
    if (_closing || _completed) return;
    playLapsedClick();
    // Nothing is picked under a campaign: the service's selectedPlaylist stays as it was and the
    // closing panel is skipped.
    if (_campaign) {
        finish();
        return;
    }
    IQuizController* quiz = IQuizController::installed();
    IShopController* shop = IShopController::installed();
    // Both controllers are needed: without the quiz controller's signal a pick on the other screen
    // would never come back here, so that screen isn't opened.
    if (!quiz || !shop) return;
    // Connected before the owned-playlists screen opens, so that no pick can be missed. It fires
    // once, and close() and finish() reset the handle when the wait no longer matters.
    _pickWait = quiz->userHasPickedAPlaylist.addOnce(
        [this](const std::string& playlistId, const auto&) { onPickedElsewhere(playlistId); }, _life);
    shop->openOwnedPlaylistScreen(true, false);
}

void FTUELapsedPickPlaylist::onPickedElsewhere(const std::string& playlistId) {
    if (_closing || _completed) return;
    // Leaves the owned-playlists screen first, so the closing panel runs with this screen back in
    // front.
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    PlaylistPtr playlist;
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (catalogue) playlist = catalogue->getPlaylistById(playlistId);
    // An owned playlist the visible catalogue lacks is still the player's to play.
    if (!playlist && catalogue) playlist = catalogue->getPlaylistByIdIncludeHidden(playlistId);
    // Last resort after the visible and the hidden catalogue, and the one lookup that also works
    // without a catalogue controller.
    if (!playlist) playlist = Vono::store().getModel<Playlist>(playlistId);
    // The screen stays open on an unknown id. The one-time wait is spent by now, but another tap
    // on the button sets up a new one.
    if (!playlist) {
        Logger::warn("[FTUELapsedPickPlaylist] the picked playlist is unknown", playlistId);
        return;
    }
    close(playlist);
}

// Common end of both ways to pick. The selection is stored before the panel starts, so it is
// already in place when finish() completes the step.
void FTUELapsedPickPlaylist::close(const PlaylistPtr& playlist) {
    if (_closing || _completed || !_playlistService) return;
    _closing = true;
    _playlistService->selectedPlaylist = playlist;
    _pickWait = {};
    const double scale = std::max(0.01, scaleY());
    // The panel is a child of this scaled screen, so the stage's size is converted to local units:
    // a stage 1500 wide at scale 2 needs a panel 750 wide. It starts one full height down, just
    // out of sight, and slides up to 0.
    const double width = UIUtils::stageWidth() / std::max(0.01, scaleX());
    const double height = UIUtils::stageHeight() / scale;
    auto panel = std::make_shared<Shape>();
    panel->setName("closingPanel");
    panel->graphics().beginFill(CLOSING_PANEL_COLOUR);
    panel->graphics().drawRect(0, 0, width, height);
    panel->graphics().endFill();
    panel->setY(height);
    addChild(panel);
    Tween::to(panel, CLOSING_PANEL_S, {{"y", 0}}, {.ease = "quadOut", .owner = _life.guard(), .onComplete = [this] { finish(); }});
}

void FTUELapsedPickPlaylist::finish() {
    if (_completed) return;
    // Set before anything else, so that nothing triggered by the clean-up can enter again.
    // complete() comes last, when listeners and tweens have ended and the view reference is gone.
    _completed = true;
    _pickWait = {};
    _orientation.end();
    // Stops this screen's tweens where they are, and its tap listeners.
    _life.end();
    if (_view) Tween::killTweensOf(_view);
    _view.reset();
    complete();
}

void FTUELapsedPickPlaylist::layout() {
    if (!_view) return;
    // Falls back to 1 because the ratio divides the stage's size below.
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    setScaleX(scale);
    setScaleY(scale);
    // Centred where the stage is wider than the scaled design.
    _view->setX(std::max(0.0, (UIUtils::stageWidth() / scale - UIUtils::DEFAULT_WIDTH) / 2));
    auto bottom = _view->getChildByName("bottom");
    if (!bottom) return;
    // Rests the decoration on the stage's lower edge, in local units, and hides it where it would
    // run into the button. With a stage 1200 high at scale 2 and a decoration 100 high it sits at
    // 500: a button ending at 480 leaves it visible, one ending at 510 hides it.
    bottom->setY(UIUtils::stageHeight() / scale - bottom->height());
    auto myPlaylists = _view->getChildByName("myPlaylistsButton");
    bottom->setVisible(!myPlaylists || bottom->y() > myPlaylists->y() + myPlaylists->height());
}

void FTUELapsedPickPlaylist::prepareForTransitionIn() {
    // Held by a lifetime of its own, so leaving the screen stops the relayout without ending the
    // tweens and tap listeners tied to _life.
    OrientationChangeListener::orientationChanged().add([this] { layout(); }, _orientation);
}

void FTUELapsedPickPlaylist::prepareForTransitionOut() { _orientation.end(); }

}  // namespace qx
