// The liked songs screen: building, rendering the pool of rows and recycling it while scrolling.
#include "songs/LikedSongScreen.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "server/ProfileDetails.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/helpers/BasePlayMusicButtonHelper.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(LikedSongScreen, "songs", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LikedSongScreen>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERFACE(LikedSongScreen, ILikedSongsView);
QX_REGISTER_INTERFACE(LikedSongScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(LikedSongScreen, IPageTracking);

namespace qx {

namespace {

constexpr double EXTRA_SCROLL_ROOM = 90;

}  // namespace

// Takes either the id itself or an object holding it under "profileId". Nothing is built here,
// because build calls shared_from_this, which needs a shared pointer to own the screen already;
// onAdded starts the building.
LikedSongScreen::LikedSongScreen(const Value& profileId)
    : _profileId(profileId.isObject() ? profileId.get("profileId").toText() : profileId.toText()) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // An event whose target is a child is ignored, so only the screen's own arrival counts.
        if (e.target() == this) onAdded();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

// The back callback captures this and is registered outside the screen, so it is released here
// even if onRemoved did not run.
LikedSongScreen::~LikedSongScreen() {
    _life.end();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

// --- Arrival and leaving

void LikedSongScreen::onAdded() {
    // The first arrival builds. A later one renders afresh, which puts the rows at the top of the
    // list; attachScroll below then moves them to the position onRemoved kept.
    if (!_built) {
        build();
    } else if (_details) {
        // Back from a song: the list again, at the position it had.
        render();
    }
    attachScroll();
    _frame = Loop::current().enterFrame().add([this] { onFrame(); }, _life);
    // Dropping a callback left from an earlier arrival keeps one press from running back() twice.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
}

void LikedSongScreen::onRemoved() {
    if (_scroll) {
        // Read before the controller goes; attachScroll gives the position to the next one.
        _keptScroll = _scroll->scrollPosition().y;
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    _frame.disconnect();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = nullptr;
}

void LikedSongScreen::prepareForTransitionIn() {
    // Ending the old listener first means that a repeated call still leaves one rebuild per
    // rotation.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { rebuildForOrientation(); }, _orientationLife);
}

void LikedSongScreen::prepareForTransitionOut() { _orientationLife.end(); }

// Keeps the tab and scroll position and throws away everything else, the profile included, which
// build asks for again. The frame handler stays connected, and recycle does nothing while the pool
// is empty.
void LikedSongScreen::rebuildForOrientation() {
    const Tab tab = _tab;
    if (_scroll) {
        _keptScroll = _scroll->scrollPosition().y;
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    // Ends the old header and tab listeners and any profile callback still pending, before build
    // ties new ones to the same lifetime.
    _buildLife.end();
    _rowsLife.end();
    removeChildren();
    _pool.clear();
    _details.reset();
    _built = false;
    build();
    _tab = tab;
    if (_details) render();
    attachScroll();
}

// --- Building

void LikedSongScreen::build() {
    _built = true;
    const double scale = UIUtils::widthScaleRatio;
    _scrollContainer = std::make_shared<Sprite>();
    _content = std::make_shared<Sprite>();
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    _scrollContainer->addChild(_content);
    addChild(_scrollContainer);
    buildHeader();
    _tabs = ClipLibrary::instance().create(TABS_LINKAGE);
    // An empty clip stands in when the library has none, so scaling, placing and measuring the
    // tabs needs no null test.
    if (!_tabs) _tabs = std::make_shared<MovieClip>();
    _tabs->setScaleX(scale);
    _tabs->setScaleY(scale);
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
    _loader = std::make_unique<ProfileDetailsLoaderView>(
        _profileId, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
        [this, alive = _buildLife.guard()](const std::shared_ptr<ProfileDetails>& details) {
            if (!alive.expired()) onProfile(details);
        });
    // Loading comes last because onProfile uses the header, the tabs and the scroll container,
    // which must exist even if the callback comes during this call.
    _loader->load();
}

void LikedSongScreen::buildHeader() {
    const double scale = UIUtils::widthScaleRatio;
    _header = MoreHeader::create();
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_header->headerText(), "LIKED_SONGS_LABEL", {}, true, true, true);
    if (auto button = _header->backButton()) button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _buildLife);
    addChild(_header);
}

void LikedSongScreen::onProfile(const std::shared_ptr<ProfileDetails>& details) {
    // Without details the list is not rendered and the tabs are not shown.
    if (!details) return;
    _details = details;
    const double scale = UIUtils::widthScaleRatio;
    // With a header at y 40, a height constant of 50 and scale 2, the tabs start at 140. If they
    // measure 80, the list starts at 140 + 80 - 4 = 216, slightly under their lower edge.
    const double top = _header->y() + HEADER_HEIGHT * scale;
    _tabs->setY(top);
    addChild(_tabs);
    _scrollContainer->setY(top + _tabs->height() - 2 * scale);
    if (DeviceUtil::isTablet()) {
        MobileUIUtils::centreBarOnStage(*_header, scale);
        MobileUIUtils::centreBarOnStage(*_tabs, scale);
        // Undoes the header's shift for the button alone, in the header's own units: a header
        // moved to x 100 at scale 2 moves the button 50 to the left.
        if (auto button = _header->backButton()) button->setX(button->x() - _header->x() / scale);
    }
    const std::pair<const char*, Tab> tabs[] = {{"masteredTab", Tab::Title}, {"sentTab", Tab::Artist}};
    for (const auto& [name, tab] : tabs)
        if (auto clip = _tabs->getDescendantAs<MovieClip>(name)) {
            DefaultTabHelper::setupButton(clip, tab == Tab::Title ? "TITLE_TAB" : "ARTIST_TAB");
            // The tab is copied by an init-capture, since C++17 does not let a lambda capture a
            // structured binding directly.
            clip->addEventListener(MouseEvent::CLICK, [this, tab = tab] {
                UIUtils::playClick();
                selectTab(tab);
            }, _buildLife);
        }
    render();
    if (_scroll) attachScroll();
    // Asked after the render, so the songs already known are on screen first.
    if (ProfileController* profiles = ProfileController::instance())
        profiles->fetchAdditionalSongDetails(_details, std::string(ProfileDetails::PROFILE_LIKES_MODE));
}

// --- Rendering

void LikedSongScreen::render() {
    if (!_details || !_content) return;
    // 1.
    _sorted = _details->getLikes();
    const bool byTitle = _tab == Tab::Title;
    // Case is ignored, and songs with equal keys keep the order getLikes gave them.
    std::stable_sort(_sorted.begin(), _sorted.end(), [byTitle](const SongPtr& a, const SongPtr& b) {
        return TextCase::toLower(byTitle ? a->getTitle() : a->getArtist()) <
               TextCase::toLower(byTitle ? b->getTitle() : b->getArtist());
    });
    // 2.
    _rowsLife.end();
    // The pool, the play buttons and the row songs are parallel lists sharing one index, so they
    // are cleared and filled together.
    _content->removeChildren();
    _pool.clear();
    _playButtons.clear();
    _rowSongs.clear();
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0xFFFFFF);
    // Sized for every song although only the pool's rows exist, which gives the content the height
    // of the whole list. The width is divided by the content's scale: a stage of 750 at scale 2
    // needs 375.
    background->graphics().drawRect(0, 0, UIUtils::stageWidth() / std::max(_content->scaleX(), 1e-9),
                                    static_cast<double>(_sorted.size()) * ITEM_HEIGHT);
    background->graphics().endFill();
    _content->addChild(background);
    const std::size_t count = std::min(MAX_OBJECTS, _sorted.size());
    for (std::size_t i = 0; i < count; ++i) {
        MovieClipPtr row = ClipLibrary::instance().create(ROW_LINKAGE);
        if (!row) row = std::make_shared<MovieClip>();
        row->stop();
        _pool.push_back(row);
        _rowSongs.push_back(i);
        auto button = row->getDescendantAs<MovieClip>("playBtn");
        // A row without a button still adds a null, which keeps the indices aligned.
        _playButtons.push_back(button ? std::make_shared<BasePlayMusicButton>(button) : nullptr);
        if (button) BasePlayMusicButtonHelper::setupButton(button);
        row->setMouseChildren(false);
        // The listeners hold a plain address, used only for comparison. A shared pointer stored in
        // the row's own listener would keep the row alive in a cycle.
        const MovieClip* raw = row.get();
        row->addEventListener(MouseEvent::MOUSE_DOWN, [this, raw] { onRowDown(raw); }, _rowsLife);
        row->addEventListener(MouseEvent::CLICK, [this, raw] { onRowTap(raw); }, _rowsLife);
        ButtonHelper::setupTintHitState(row);
        if (DeviceUtil::isTablet()) {
            const double width = UIUtils::stageWidth() / std::max(_content->scaleX(), 1e-9);
            if (auto line = row->getChildByName("dividingLine")) line->setWidth(width);
            if (auto arrow = row->getChildByName("backArrow")) arrow->setX(width - 1.5 * arrow->width());
        }
        // Comes after the three pushes above, because bindRow indexes all three lists.
        bindRow(i, i);
        row->setY(FIRST_ROW_Y + ITEM_HEIGHT * static_cast<double>(i));
        _content->addChild(row);
    }
    // 3.
    _first = 0;
    // The pool starts again at song 0. The end is left open even when all songs fit;
    // moveRowsThatLeftTop finds that out itself.
    _reachedBeginning = true;
    _reachedEnd = false;
    // 4.
    if (_tabs) {
        auto title = _tabs->getDescendantAs<MovieClip>("masteredTab");
        auto artist = _tabs->getDescendantAs<MovieClip>("sentTab");
        if (title) byTitle ? DefaultTabHelper::select(title) : DefaultTabHelper::unselect(title);
        if (artist) byTitle ? DefaultTabHelper::unselect(artist) : DefaultTabHelper::select(artist);
        for (const auto& tab : {title, artist})
            if (tab) DefaultTabHelper::renderText(tab);
    }
}

// Shows a song in a pooled row, both when the row is first made and each time it is recycled. It
// sets no position; the caller does that. Both indices must be in range.
void LikedSongScreen::bindRow(std::size_t poolIndex, std::size_t songIndex) {
    const MovieClipPtr& row = _pool[poolIndex];
    const SongPtr& song = _sorted[songIndex];
    _rowSongs[poolIndex] = songIndex;
    if (auto field = row->getDescendantAs<TextField>("artistName")) FontManager::setFormatedText(field, song->getArtist());
    if (auto field = row->getDescendantAs<TextField>("songTitle")) FontManager::setFormatedText(field, song->getTitle());
    if (const auto& button = _playButtons[poolIndex]) NewReplayMusicButtonManager::setupPlayMusicButton(button, song);
    if (auto cover = row->getDescendantAs<DisplayObjectContainer>("cover")) {
        // Child 0 stays and the covers added above it go. Counting down keeps the remaining
        // indices valid during removal.
        for (int i = cover->numChildren() - 1; i >= 1; --i) cover->removeChildAt(i);
        // Makes up for the cover's own scale: a size of 100 at scale 0.25 gives 200. The lower
        // bound prevents division by zero.
        const double side = ARTWORK_SIZE / std::max(cover->scaleX() * 2, 1e-9);
        const UIUtils::PictureLoader draw = UIUtils::loadRectangularPicture(side, side);
        // A weak reference, so a slow picture load does not keep the song alive.
        std::weak_ptr<Song> weakSong = song;
        const MovieClip* raw = row.get();
        PictureManager::loadDynamicArtwork(
            song->getDynamicPictureUrl(), song->getPictureUrl(),
            [this, draw, weakSong, raw, alive = _rowsLife.guard()](const BitmapDataPtr& picture,
                                                                  const std::shared_ptr<DisplayObject>& container) {
                // A row bound to another song meanwhile keeps that song's cover.
                if (alive.expired() || songOfRow(raw) != weakSong.lock()) return;
                draw(picture, container);
            },
            cover, ARTWORK_SIZE);
    }
    row->setCacheAsBitmap(true);
}

// Finds the row by address without reading through the pointer, so a row no longer in the pool
// simply gives null.
std::shared_ptr<Song> LikedSongScreen::songOfRow(const MovieClip* row) const {
    for (std::size_t i = 0; i < _pool.size(); ++i)
        if (_pool[i].get() == row && _rowSongs[i] < _sorted.size()) return _sorted[_rowSongs[i]];
    return nullptr;
}

void LikedSongScreen::attachScroll() {
    // Does nothing before the profile is there or while off stage; a kept position then waits for
    // the next call.
    if (!_content || !_details || !stage()) return;
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _scrollContainer->y(), true, 0, EXTRA_SCROLL_ROOM);
    // Zero means nothing to restore. Otherwise the freshly rendered rows are still at the top of
    // the list and must be moved to the restored position, with no scroll speed to trigger it.
    if (_keptScroll != 0) {
        _scroll->scrollToXY(0, _keptScroll);
        _reachedEnd = false;
        moveRowsThatLeftTop();
        moveRowsThatLeftBottom();
        _keptScroll = 0;
    }
}

// Renders the list again from the same profile object and returns to the position it had.
void LikedSongScreen::onLikedSongsUpdated() {
    if (!_details) return;
    if (_scroll) {
        _keptScroll = _scroll->scrollPosition().y;
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    render();
    attachScroll();
}

// The scroll controller is left as it is, while render puts the rows back at the start of the
// newly sorted list.
void LikedSongScreen::selectTab(Tab tab) {
    _tab = tab;
    render();
    // The position is kept: the rows go where the list is now shown.
    moveRowsThatLeftTop();
}

// --- Recycling

double LikedSongScreen::onScreenY(const DisplayObject& row) const { return row.localToGlobal({0, 0}).y; }

void LikedSongScreen::onFrame() {
    if (_scroll) recycle(_scroll->speed().y);
}

void LikedSongScreen::recycle(double verticalSpeed) {
    // An empty pool would make the row arithmetic divide by zero.
    if (_pool.empty()) return;
    if (verticalSpeed > 0) moveRowsThatLeftTop();
    else if (verticalSpeed < 0) moveRowsThatLeftBottom();
}

// Moves rows from above the screen to below the last row. _first is the song index of the topmost
// row, and song s sits in slot s % P, so the pool works as a ring and no row changes its slot.
void LikedSongScreen::moveRowsThatLeftTop() {
    if (_pool.empty()) return;
    const std::size_t P = _pool.size();
    const std::size_t n = _sorted.size();
    // 1.
    double y = onScreenY(*_pool[_first % P]);
    // 2. A fast scroll skips whole cycles of the pool.
    const double scale = std::max(_content->scaleY(), 1e-9);
    // Counts whole pool heights above the screen. With 10 rows and the top row 53 row heights up,
    // k is 5, lowered to 3 below; the loop covers the remaining distance row by row.
    long k = static_cast<long>(std::floor(-y / scale / (static_cast<double>(P) * ITEM_HEIGHT)));
    if (k > 1) k -= 2;
    // Leaves room before the end of the list: 100 songs and 10 rows allow at most 7. The
    // subtraction is signed, so 25 songs give -1, which the next line raises to 0.
    k = std::min(k, static_cast<long>(n / P) - 3);
    k = std::max(k, 0L);
    // Adding a multiple of P leaves every slot number unchanged.
    _first += static_cast<std::size_t>(k) * P;
    // 3.
    while (!_reachedEnd && y < 0) {
        _reachedBeginning = false;
        // The pool already holds the last song, so no row is moved further.
        if (P + _first >= n) {
            _reachedEnd = true;
            break;
        }
        const MovieClipPtr bottom = _pool[(_first + P - 1) % P];
        const std::size_t top = _first % P;
        ++_first;
        // _first has just been raised, so this is the song after the old last one: with 10 rows
        // and _first going from 30 to 31, slot 0 gets song 40.
        bindRow(top, P + _first - 1);
        double next = bottom->y() + ITEM_HEIGHT;
        // The skipped cycles are added once, to the first row moved. Later rows are placed under
        // that one and inherit the offset: with k at 3, row 9's place plus 31 row heights is song
        // 40's.
        if (k > 0) {
            next += static_cast<double>(k) * static_cast<double>(P) * ITEM_HEIGHT;
            k = 0;
        }
        _pool[top]->setY(next);
        y = onScreenY(*_pool[_first % P]);
    }
}

// The mirror of moveRowsThatLeftTop, without skipping cycles: the lowest row goes above the
// topmost one while it lies below the stage.
void LikedSongScreen::moveRowsThatLeftBottom() {
    if (_pool.empty()) return;
    const std::size_t P = _pool.size();
    const double stageHeight = UIUtils::stageHeight();
    std::size_t bottom = (_first + P - 1) % P;
    double y = onScreenY(*_pool[bottom]);
    while (!_reachedBeginning && y > stageHeight) {
        if (_first == 0) {
            _reachedBeginning = true;
            break;
        }
        // A row is about to leave the lower end, so scrolling down must be able to bring songs
        // back there.
        _reachedEnd = false;
        const MovieClipPtr top = _pool[_first % P];
        --_first;
        // With 10 rows and _first going from 31 to 30, the lowest slot is 40 % 10 = 0, which is
        // also song 30's slot.
        bindRow(bottom, _first);
        _pool[bottom]->setY(top->y() - ITEM_HEIGHT);
        bottom = (_first + P - 1) % P;
        y = onScreenY(*_pool[bottom]);
    }
}

// --- Taps and back

void LikedSongScreen::onRowDown(const MovieClip* row) {
    // Remembers where the press began, for onRowTap to measure against: with a slop of 10, a row
    // pressed at 300 and released at 340 counts as dragged.
    _touchedRow = row;
    for (const auto& held : _pool)
        if (held.get() == row) _touchedY = onScreenY(*held);
}

void LikedSongScreen::onRowTap(const MovieClip* row) {
    for (const auto& held : _pool) {
        if (held.get() != row) continue;
        // The tap that ends a drag opens nothing.
        if (row == _touchedRow && std::abs(onScreenY(*held) - _touchedY) > TAP_SLOP) return;
        const SongPtr song = songOfRow(row);
        // A row that has no song opens nothing and plays no click.
        if (!song) return;
        UIUtils::playClick();
        if (Game* game = Game::current()) game->showSongDetails(Value(song), true);
        return;
    }
}

// Shared by the header's button and the device's back button.
void LikedSongScreen::back() {
    PictureManager::resetArtwork();
    UIUtils::playClick();
    if (Game* game = Game::current()) game->showPreviousScreen();
}

}  // namespace qx
