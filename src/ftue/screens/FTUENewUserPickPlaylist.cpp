/*
 * Reveals a row of playlist slots, takes one tap and carries the chosen slot to its resting place
 * before completing. setMachine() waits for the machine's services, then start() builds the view,
 * whose timeline events reveal the slots and end the entrance. From then on a recurring focus wave
 * runs until a slot is tapped; onSlotTapped() stores playlist and slot in the playlist service,
 * lifts the slot out of the view, and glide() moves it while the view fades. Under a campaign the
 * slots are for show and the continue button ends the screen. _slots and _slotPlaylists share one
 * index, with null for a slot that has no playlist.
 */
#include "ftue/screens/FTUENewUserPickPlaylist.h"

#include <algorithm>
#include <cmath>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "ftue/FTUEMachine.h"
#include "ftue/IFTUESoundService.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS(FTUENewUserPickPlaylist, "ftue.screens");
QX_REGISTER_INTERFACE(FTUENewUserPickPlaylist, FTUEScreenBase);

namespace qx {
namespace {

void setPickKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager(); translations && field) {
        translations->setText(field, key, values);
        UIUtils::wrapEvenly(*field);
    }
}

void playPickClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
}

// Draws a cover picture into its holder at size, over the holder's placeholder.
void drawCover(const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container, double size) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
    if (!holder || !picture) return;
    for (int i = 0; i < holder->numChildren(); ++i) holder->getChildAt(i)->setVisible(false);
    auto bitmap = std::make_shared<Bitmap>(picture);
    bitmap->setSmoothing(true);
    bitmap->setWidth(size);
    bitmap->setHeight(size);
    holder->addChild(bitmap);
}

// A slot's name, centred under its cover, takes the room between its neighbours' names; on two
// lines they come out even, no word left alone on the second.
void shareSlotNameLines(TextField& name) {
    // The centre is read before the width changes and restored afterwards: a name at 10 with a
    // width of 100 is centred on 60, so it moves to 60 minus half the new width. Wrapping comes
    // last, as it depends on the final width.
    const double centre = name.x() + name.width() / 2;
    name.setWidth(FTUENewUserPickPlaylist::SLOT_NAME_WIDTH);
    name.setX(centre - FTUENewUserPickPlaylist::SLOT_NAME_WIDTH / 2);
    UIUtils::wrapEvenly(name);
}

}  // namespace

FTUENewUserPickPlaylist::FTUENewUserPickPlaylist() {
    // Done in the constructor together with the backdrop, so both are in place while the screen
    // still waits for the machine's services.
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    // The screen's own backdrop, behind the view and the picked slot.
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginFill(0x20A7FC);
    backdrop->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    backdrop->graphics().endFill();
    addChild(backdrop);
}

FTUENewUserPickPlaylist::~FTUENewUserPickPlaylist() = default;

void FTUENewUserPickPlaylist::setMachine(FTUEMachine& machine) {
    // The stored machine also marks that the wait has begun, so a second call can't add another
    // callback.
    if (_machine || _completed) return;
    _machine = &machine;
    // The callback holds a bare this, so it first checks the guard, which has expired once the
    // screen's lifetime has ended.
    const Guard alive = _life.guard();
    machine.servicesReady()->onSuccess([this, alive] {
        if (!alive.expired() && !_view && !_completed) start();
    });
}

void FTUENewUserPickPlaylist::start() {
    _playlistService = _machine ? _machine->playlistService() : nullptr;
    if (!_playlistService) return;
    _sound = _machine->soundService();
    _campaign = WelcomePlaylistCampaign::instance().active();
    const std::vector<PlaylistPtr> playlists = _playlistService->getPlaylistsForFTUE();
    if (_sound) _sound->initRevealNewUser();

    _view = ClipLibrary::instance().create(LINKAGE);
    _view->stop();
    // Blocks the slots and the continue button during the entrance; onEntranceEnd() lifts it.
    _view->setMouseChildren(false);
    addChild(_view);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        auto slot = _view->getDescendantAs<MovieClip>("playlist" + std::to_string(i));
        if (!slot) break;
        _slots.push_back(slot);
        // Every slot found gets an entry, null where the playlists run out, so the row keeps its
        // full art and the later steps test the playlist before they use a slot.
        _slotPlaylists.push_back(static_cast<std::size_t>(i) < playlists.size() ? playlists[static_cast<std::size_t>(i)] : nullptr);
    }
    setTexts();
    buildSlots();
    fit();

    // The listeners are attached before gotoAndPlay(1), so no event of the timeline is lost.
    _view->addEventListener("showIt", [this] { onShowIt(); }, _life);
    _view->addEventListener("showRecord", [this] { onShowRecord(); }, _life);
    if (_campaign) {
        // The entrance ends earlier, where the view is stopped.
        Loop::current().enterFrame().add([this] {
            // Compares with >= so that a skipped frame can't miss the end. onEntranceEnd() sets
            // _choosing, which keeps this check from firing again on later frames.
            if (_view && !_choosing && _view->currentFrame() >= CAMPAIGN_ENTRANCE_END_FRAME) {
                _view->stop();
                onEntranceEnd();
            }
        }, _life);
    } else {
        _view->addEventListener("complete", [this] { onEntranceEnd(); }, _life);
    }
    _view->gotoAndPlay(1);
    // After the first frame has placed the texts: the timeline leaves their places alone after.
    if (!_campaign) makeRoomForTitle();
    if (_sound) _sound->playRevealNewUser();
}

void FTUENewUserPickPlaylist::setTexts() {
    auto title = _view->getDescendantAs<TextField>("title");
    const Value count = Value::object({{"numPlaylists", 6}});
    setPickKey(title, "FTUE_PICK_A_PLAYLIST_TITLE_FREE_PLAYLISTS", count);
    if (title && title->numLines() > 1) {
        // A title of two lines takes the stage's width beside the design's (a tablet's is wider),
        // less a margin, where one line of it holds it; else it keeps the design's lines. The
        // timeline places the title where the design has it: the widened title stands in a
        // holder moved left by half of what it grew, so that it stays centred.
        const double designed = title->width();
        const TextFormat fitted = title->getTextFormat();
        // Uses fitScale() and not the view's scale, because fit() runs after the texts are set.
        const double room = UIUtils::stageWidth() / fitScale() - 2 * TITLE_MARGIN;
        // The holder is placed in the view at the title's index, which works only while the title
        // is the view's direct child.
        if (room > designed && title->parent() == _view.get()) {
            title->setWidth(room);
            setPickKey(title, "FTUE_PICK_A_PLAYLIST_TITLE_FREE_PLAYLISTS", count);
            if (title->numLines() == 1) {
                auto holder = std::make_shared<Sprite>();
                holder->setName("titleRoom");
                // Half the growth to the left keeps the centre: from 600 to 700 wide, the holder
                // stands at -50. Taking the title's child index keeps its depth among the view's
                // parts.
                holder->setX(-(room - designed) / 2);
                _view->addChildAt(holder, _view->getChildIndex(title.get()));
                holder->addChild(title);
            } else {
                // Back to the design's lines at the size they held there, not the size tried
                // on the wider line.
                title->setWidth(designed);
                // Width and format both have to be restored before the text is set again, so that
                // it is fitted from the same start as the first time.
                title->setTextFormat(fitted);
                setPickKey(title, "FTUE_PICK_A_PLAYLIST_TITLE_FREE_PLAYLISTS", count);
            }
        }
    }
    if (!_campaign) {
        setPickKey(_view->getDescendantAs<TextField>("title2"), "FTUE_PICK_A_PLAYLIST_TITLE2_ABTEST");
        setPickKey(_view->getDescendantAs<TextField>("subText"), "FTUE_PICK_A_PLAYLIST_SUBTEXT_NEW_USER");
    }
    for (const char* name : {"title", "title2", "subText"})
        if (auto part = _view->getChildByName(name)) part->setVisible(true);
    if (auto noSignUp = _view->getChildByName("noSignUpText")) noSignUp->setVisible(false);
    auto button = _view->getDescendantAs<DisplayObjectContainer>("continueButton");
    if (!button) return;
    button->setVisible(_campaign);
    if (!_campaign) return;
    setPickKey(_view->getDescendantAs<TextField>("continueButton.text"), "CONTINUE_BTN");
    // The click is wired up under a campaign alone, and ends the screen without writing a
    // selection.
    button->addEventListener(MouseEvent::CLICK, [this] {
        if (!_choosing || _completed) return;
        playPickClick();
        finish();
    }, _life);
}

std::shared_ptr<TextField> FTUENewUserPickPlaylist::titleField() const {
    if (!_view) return nullptr;
    // setTexts() may have moved the title into its holder, where the plain name no longer finds it
    // as a child of the view.
    if (auto widened = _view->getDescendantAs<TextField>("titleRoom.title")) return widened;
    return _view->getDescendantAs<TextField>("title");
}

void FTUENewUserPickPlaylist::makeRoomForTitle() {
    // The design holds a title of one line: each line more moves the lines under it and the
    // slots down by as much, so that they keep their gaps.
    const auto title = titleField();
    if (!title || title->numLines() < 2) return;
    const double grown = title->textHeight() * (title->numLines() - 1) / title->numLines();
    // The timeline places the lines under the title as it fades them in: they move down in a
    // holder of their own, where it places them still.
    auto holder = std::make_shared<Sprite>();
    holder->setName("underTitle");
    holder->setY(grown);
    for (const char* name : {"title2", "subText"}) {
        const DisplayObjectPtr part = _view->getChildByName(name);
        if (!part) continue;
        // The holder takes the depth of the first part found, and is added before that part moves
        // out, while its index still exists. With neither part present it is never added, yet the
        // slots still move down.
        if (!holder->parent()) _view->addChildAt(holder, _view->getChildIndex(part.get()));
        holder->addChild(part);
    }
    for (const MovieClipPtr& slot : _slots) slot->setY(slot->y() + grown);
}

void FTUENewUserPickPlaylist::buildSlots() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const MovieClipPtr& slot = _slots[i];
        slot->gotoAndStop(1);
        // Relative to the slot's current place, so this must run once per slot; start() calls it a
        // single time.
        if (_campaign) slot->setY(slot->y() - CAMPAIGN_SLOT_RAISE);
        const PlaylistPtr& playlist = _slotPlaylists[i];
        slot->setMouseChildren(false);
        // A slot without a playlist keeps its art but takes no taps, and gets no cover, name or
        // listener.
        slot->setMouseEnabled(playlist != nullptr);
        if (!playlist) continue;
        slot->setButtonMode(true);
        loadCover(slot, playlist);
        if (auto name = slot->getDescendantAs<TextField>("nameText")) {
            FontManager::setFormatedText(name, playlist->getName());
            shareSlotNameLines(*name);
        }
        slot->addEventListener(MouseEvent::CLICK, [this, i] { onSlotTapped(i); }, _life);
    }
}

void FTUENewUserPickPlaylist::loadCover(const MovieClipPtr& slot, const PlaylistPtr& playlist) {
    auto cover = slot->getDescendantAs<DisplayObjectContainer>("cover");
    if (!cover) return;
    const auto draw = [](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
        drawCover(picture, container, COVER_SIZE);
    };
    // A playlist without a dynamic picture address is logged and falls back to its shop picture;
    // both ways end in the same drawing at COVER_SIZE.
    if (!playlist->getDynamicPicUrl().empty()) {
        PictureManager::loadDynamicPlaylistImage(playlist->getDynamicPicUrl(), draw, cover, COVER_SIZE);
        return;
    }
    Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "No dynamic pic url for pls:" + playlist->getName());
    PictureManager::loadShopImage(playlist->getPicUrl(), draw, cover);
}

MovieClipPtr FTUENewUserPickPlaylist::slot(std::size_t position) const {
    return position < _slots.size() ? _slots[position] : nullptr;
}

PlaylistPtr FTUENewUserPickPlaylist::playlistOfSlot(std::size_t position) const {
    return position < _slotPlaylists.size() ? _slotPlaylists[position] : nullptr;
}

// Each event reveals the next slot in order, with its sound. Events beyond the last slot are
// ignored, so the timeline may send more of them than there are slots.
void FTUENewUserPickPlaylist::onShowIt() {
    if (_nextReveal >= _slots.size()) return;
    _slots[_nextReveal]->gotoAndPlay("showIt");
    if (_sound) _sound->playNextRevealSound();
    ++_nextReveal;
}

// Empty slots were revealed like the others but are left out here, since they have no playlist to
// show.
void FTUENewUserPickPlaylist::onShowRecord() {
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slotPlaylists[i]) _slots[i]->gotoAndPlay("showRecord");
}

void FTUENewUserPickPlaylist::onEntranceEnd() {
    // Both ways of ending the entrance lead here; the first call wins. _choosing is also what the
    // slots and the continue button check before they accept a click.
    if (_choosing || _completed) return;
    _choosing = true;
    const bool any = std::any_of(_slotPlaylists.begin(), _slotPlaylists.end(), [](const PlaylistPtr& p) { return p != nullptr; });
    if (!any && !_campaign) {
        // Nothing to pick: the practice step finds its own playlist.
        Logger::warn("[FTUENewUserPickPlaylist] no playlists to pick, moving on without a selection");
        finish();
        return;
    }
    _view->setMouseChildren(true);
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slotPlaylists[i])
            if (auto cover = _slots[i]->getChildByName("cover")) ButtonHelper::setupTintHitState(cover, _slots[i], 0xFFFFFF);
    _focusFrame = 0;
    // Kept in a lifetime of its own, so a tap can stop the wave at once while the tweens that
    // follow stay alive in _life.
    Loop::current().enterFrame().add([this] { onFocusFrame(); }, _focus);
}

// Sends a wave over the slots that have playlists, one after another, with a pause before each
// wave. If the gap were 60 frames and the offset 5, six slots would make a run of 25 and a cycle
// of 85: they would play at frames 60, 65 and so on to 85, and the next wave would begin at 145. A
// negative _focusFrame means the wave is off.
void FTUENewUserPickPlaylist::onFocusFrame() {
    if (_focusFrame < 0) return;
    ++_focusFrame;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (_slotPlaylists[i]) shown.push_back(i);
    if (shown.empty() || _focusFrame < FOCUS_GAP_FRAMES) return;
    const int runLength = FOCUS_SLOT_OFFSET_FRAMES * static_cast<int>(shown.size() - 1);
    const int inRun = (_focusFrame - FOCUS_GAP_FRAMES) % (runLength + FOCUS_GAP_FRAMES);
    // Past runLength the cycle is in its pause; without this test the division below could give an
    // index beyond the last slot shown.
    if (inRun % FOCUS_SLOT_OFFSET_FRAMES != 0 || inRun > runLength) return;
    _slots[shown[static_cast<std::size_t>(inRun / FOCUS_SLOT_OFFSET_FRAMES)]]->gotoAndPlay("focus");
}

void FTUENewUserPickPlaylist::onSlotTapped(std::size_t position) {
    if (!_choosing || _picked || _completed || _campaign || position >= _slots.size()) return;
    // Copies, not references: the local pointer keeps the slot alive while it has no parent.
    const MovieClipPtr slot = _slots[position];
    const PlaylistPtr playlist = _slotPlaylists[position];
    if (!playlist) return;
    _picked = true;
    playPickClick();
    slot->setMouseEnabled(false);
    _playlistService->selectedPlaylist = playlist;
    // The slot itself is handed over, not a picture of it.
    // FTUEIntroPresenter::setPlaylistSelected() copies this pointer as its playlist art.
    _playlistService->selectedPlaylistDisplay = slot;
    Logger::info("onPlaylistClick = " + playlist->getName());
    _view->setMouseChildren(false);
    _focusFrame = -1;
    _focus.end();

    // Into the screen's own layer, at the same place on screen.
    const Point global = slot->localToGlobal({0, 0});
    const double scale = _view->scaleX();
    _view->removeChild(slot);
    const Point local = globalToLocal(global);
    slot->setX(local.x);
    slot->setY(local.y);
    slot->setScaleX(scale);
    slot->setScaleY(scale);
    addChild(slot);

    // A missing label falls back to the current frame, which leaves the slot where it stands
    // instead of jumping to an arbitrary frame.
    const int from = slot->frameOfLabel("focus").value_or(slot->currentFrame());
    const int to = slot->frameOfLabel("showRecord").value_or(slot->currentFrame());
    // Held weakly, so the callback doesn't keep the slot alive; if it is gone by then, nothing
    // glides.
    const std::weak_ptr<MovieClip> weak = slot;
    Tween::fromTo(slot, PICK_TURN_S, {{"frame", from}}, {{"frame", to}},
                  {.ease = "linear", .owner = _life.guard(), .onComplete = [this, weak] {
                       if (auto picked = weak.lock()) glide(picked);
                   }});
}

void FTUENewUserPickPlaylist::glide(const MovieClipPtr& slot) {
    slot->stop();
    const double scale = slot->scaleX();
    // The slot's middle in its own units. The name's centre is preferred, as the slot's width also
    // counts whatever else its art contains.
    double centre = slot->width() / scale / 2;
    if (auto name = slot->getChildByName("nameText")) centre = name->x() + name->width() / 2;
    // Puts that middle on the stage's centre: with a stage 1000 wide, a centre of 100 and scale 2,
    // x becomes 500 - 200 = 300.
    const double targetX = UIUtils::stageWidth() / 2.0 - centre * scale;
    const double targetY = MobileDeviceUtil::getPossibleTopOffset() + REST_BELOW_TOP * scale;
    const double distance = std::abs(slot->y() - targetY);
    // Set by the vertical distance alone, with the speed scaled so that the move takes as long on
    // a large stage as on a small one. A slot already at its height still gets 0.01, which keeps
    // the duration above zero. The view's fade shares it, so both end together.
    const double duration = std::max(0.01, distance / (GLIDE_SPEED * scale));
    Tween::to(_view, duration, {{"alpha", 0}}, {.ease = "linear", .owner = _life.guard()});
    Tween::to(slot, duration, {{"x", targetX}, {"y", targetY}},
              {.ease = "quadInOut", .owner = _life.guard(), .onComplete = [this] {
                   // The slot rests for a moment before the step completes; the delay belongs to
                   // _life, so an earlier finish() cancels it.
                   Tween::delayedCall(COMPLETE_DELAY_S, [this] { finish(); }, {.owner = _life.guard()});
               }});
}

void FTUENewUserPickPlaylist::finish() {
    if (_completed) return;
    // Guards against a second entry from any of the paths that end here. Everything is stopped
    // before complete(), which comes last.
    _completed = true;
    _focusFrame = -1;
    _focus.end();
    _orientation.end();
    // The screen's tweens, delayed calls and listeners end here; the picked slot stays.
    _life.end();
    if (_view) {
        _view->stop();
        Tween::killTweensOf(_view);
        _view->removeAllEventListeners();
    }
    // Named one by one because the picked slot is no longer in the view. It isn't removed from
    // this screen, and the playlist service still holds it.
    for (const MovieClipPtr& s : _slots) Tween::killTweensOf(s);
    _view.reset();
    complete();
}

// The smaller ratio wins, so the design and its margin fit both ways. If they measured 1000 by 500
// together, a stage of 2000 by 800 would give the smaller of 2 and 1.6.
double FTUENewUserPickPlaylist::fitScale() {
    return std::min(UIUtils::stageWidth() / (DESIGN_WIDTH + DESIGN_MARGIN), UIUtils::stageHeight() / (DESIGN_HEIGHT + DESIGN_MARGIN));
}

void FTUENewUserPickPlaylist::fit() {
    if (!_view) return;
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    const double scale = fitScale();
    _view->setScaleX(scale);
    _view->setScaleY(scale);
    // Centres on the design without its margin, so the margin is shared evenly by the opposite
    // sides.
    _view->setX((width - DESIGN_WIDTH * scale) / 2);
    _view->setY((height - DESIGN_HEIGHT * scale) / 2);
}

void FTUENewUserPickPlaylist::prepareForTransitionIn() {
    // Refits the view alone; a picked slot already lifted out of it isn't moved.
    OrientationChangeListener::orientationChanged().add([this] { fit(); }, _orientation);
}

void FTUENewUserPickPlaylist::prepareForTransitionOut() { _orientation.end(); }

}  // namespace qx
