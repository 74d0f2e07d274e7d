/*
 * Fills a content sprite with the rows of one of three tabs that compare two players, and runs the
 * tab strip that switches between them. The tabs are wired on the first arrival on the stage;
 * after that a tab click, showTab() or a likes update leads to render(), which ends the old rows'
 * listeners, clears what the last tab left and builds the current one. The row builders rely on
 * that clearing, since addRow() stacks each row under the last one in _rows. The likes tab may
 * re-enter render() from inside its own fetch.
 */
#include "profile/screens/MusicCompatibilityDetailList.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileTextFields.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/Genre.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "server/IGameHost.h"
#include "server/IMasteryManager.h"
#include "server/ProfileDetails.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/DefaultTabHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

// Ties a tab's child clip in the strip to the state compared with _state and to the text key its
// button is set up with.
struct Tab {
    const char* child;
    const char* state;
    const char* key;
};
constexpr Tab TABS[] = {{"firstTab", MusicCompatibilityDetailList::MASTERED_TAB, "MOST_MASTERED_TAB"},
                        {"middleTab", MusicCompatibilityDetailList::SENT_TAB, "MOST_SENT_TAB"},
                        {"lastTab", MusicCompatibilityDetailList::LIKES_TAB, "LIKE_TAB"}};
constexpr int NO_LIKES_SIZE = 25;
constexpr std::uint32_t NO_LIKES_COLOR = 0x212122;

// Falls back to an empty clip when the library gives null or another type, so callers need no null
// check; the lookups of named parts then find nothing and are skipped.
MovieClipPtr makeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (!clip) clip = std::make_shared<MovieClip>();
    clip->stop();
    return clip;
}

void musicCompatibilityDetailListWrite(const MovieClip& row, const std::string& name, const std::string& text) {
    auto field = row.getDescendantAs<TextField>(name);
    if (!field) return;
    ProfileTextFields::write(field, text);
    UIUtils::autosize(field);
}

void show(const MovieClip& row, const std::string& name, bool visible) {
    if (auto part = row.getDescendant(name)) part->setVisible(visible);
}

// Highest first by the key.
template <class Key>
std::vector<GenrePtr> sortedBy(std::vector<GenrePtr> list, Key key) {
    // The comparison must stay strict (>) for the sort to be valid. Playlists with equal keys keep
    // the order they came in, so ties don't swap between renders.
    std::stable_sort(list.begin(), list.end(), [&](const GenrePtr& a, const GenrePtr& b) { return key(*a) > key(*b); });
    return list;
}

}  // namespace

// Only the strip becomes a child here; the content sprite stays detached for the owner to place
// through content().
MusicCompatibilityDetailList::MusicCompatibilityDetailList(std::shared_ptr<ProfileDetails> profileDetails,
                                                           std::function<void()> renderCallback)
    : _details(std::move(profileDetails)),
      _renderCallback(std::move(renderCallback)),
      _tabs(makeClip(TABS_LINKAGE)),
      _content(std::make_shared<Sprite>()) {
    addChild(_tabs);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
}

MusicCompatibilityDetailList::~MusicCompatibilityDetailList() = default;

void MusicCompatibilityDetailList::onAdded() {
    // The list can be added to the stage more than once. A second setup would add a second click
    // listener to each tab, and one tap would then render twice.
    if (_tabsSetUp) return;
    _tabsSetUp = true;
    for (const Tab& tab : TABS) {
        auto clip = _tabs->getDescendantAs<MovieClip>(tab.child);
        if (!clip) continue;
        DefaultTabHelper::setupButton(clip, tab.key, true);
        DefaultTabHelper::renderText(clip);
        // These listeners hang on _lifetime rather than _renderLife, because the tabs stay while
        // the rows are replaced; otherwise the first render would end them.
        clip->addEventListener(MouseEvent::CLICK, [this, state = std::string(tab.state)] {
            UIUtils::playClick();
            showTab(state);
        }, _lifetime);
    }
    redraw();
    render();
}

void MusicCompatibilityDetailList::redraw() {
    if (!DeviceUtil::isTablet() || !_tabs) return;
    if (_tabs->numChildren() > 0) {
        // The strip's background reaches the stage's edges; the tabs stay centred on the design width.
        const double scale = std::max(1e-6, UIUtils::getGlobalScale(this));
        auto background = _tabs->getChildAt(0);
        const double origin = localToGlobal(Point{0, 0}).x;
        // Undoes the list's own offset and scale. With the list's origin at 100 on the stage, a
        // scale of 2 and a stage 1000 wide, x is -50 and the width 500, which spans 0 to 1000 on
        // the stage.
        background->setX(-origin / scale);
        background->setWidth(UIUtils::stageWidth() / scale);
    }
}

// Choosing the current tab again still rebuilds it. A state that matches no tab unselects all
// three and shows the mastered rows.
void MusicCompatibilityDetailList::showTab(const std::string& state) {
    _state = state;
    render();
}

void MusicCompatibilityDetailList::onLikedSongsUpdated() {
    if (_state == LIKES_TAB) render();
}

void MusicCompatibilityDetailList::render() {
    for (const Tab& tab : TABS)
        if (auto clip = _tabs->getDescendantAs<MovieClip>(tab.child)) {
            if (_state == tab.state)
                DefaultTabHelper::select(clip);
            else
                DefaultTabHelper::unselect(clip);
        }
    _renderLife.end();
    _content->removeChildren();
    _rows.clear();
    _stars.clear();
    _playButtons.clear();
    _noLikesText.reset();
    if (_state == SENT_TAB)
        renderSent();
    else if (_state == LIKES_TAB)
        renderLikes();
    else
        renderMastered();
    // Runs after the rows are in place, so the owner can measure the finished content, and also
    // when the tab came out empty. A render nested in the likes fetch calls it once more.
    if (_renderCallback) _renderCallback();
}

void MusicCompatibilityDetailList::addRow(const MovieClipPtr& row) {
    // The first row sits at 75; with rows 100 high the next ones follow at 175 and 275. The
    // position must be taken before push_back, while _rows.back() is still the row above.
    row->setY(_rows.empty() ? ROWS_TOP : _rows.back()->y() + _rows.back()->height());
    _content->addChild(row);
    _rows.push_back(row);
}

// Row i pairs the i-th playlist of each player by XP, not the same playlist. With 3 and 5
// playlists there are 5 rows, and the last two hide the opponent's side.
void MusicCompatibilityDetailList::renderMastered() {
    if (!_details) return;
    const auto xp = [](const Genre& g) { return g.getXp(); };
    const auto other = sortedBy(_details->getOwnedAndMasteredPlaylists(), xp);
    const auto mine = sortedBy(_details->getUserOwnedAndMasteredPlaylists(), xp);
    IMasteryManager* mastery = IMasteryManager::installed();
    for (std::size_t i = 0; i < std::max(other.size(), mine.size()); ++i) {
        auto row = makeClip(MASTERED_ROW_LINKAGE);
        const auto side = [&](const std::vector<GenrePtr>& list, const char* name, const char* stars, std::int32_t align) {
            const bool has = i < list.size();
            show(*row, name, has);
            show(*row, stars, has);
            if (!has) return;
            musicCompatibilityDetailListWrite(*row, name, list[i]->getName());
            auto clip = row->getDescendantAs<MovieClip>(stars);
            if (clip && mastery) _stars.push_back(MasteryStarsHelper::setup(clip, mastery->getMasteryFromXp(list[i]->getXp()), align));
        };
        side(other, "opponentPlaylistName", "opponentMastery", MasteryStarsHelper::LEFT);
        side(mine, "userPlaylistName", "userMastery", MasteryStarsHelper::RIGHT);
        addRow(row);
    }
}

void MusicCompatibilityDetailList::renderSent() {
    if (!_details) return;
    // Drops the playlists never sent, so sent counts of 0, 7 and 3 leave 7 and 3. If neither
    // player has any left, the tab has no rows.
    const auto sentOnly = [](std::vector<GenrePtr> list) {
        list = sortedBy(std::move(list), [](const Genre& g) { return g.getSentNumber(); });
        std::erase_if(list, [](const GenrePtr& g) { return g->getSentNumber() <= 0; });
        return list;
    };
    const auto other = sentOnly(_details->getOwnedAndMasteredPlaylists());
    const auto mine = sentOnly(_details->getUserOwnedAndMasteredPlaylists());
    for (std::size_t i = 0; i < std::max(other.size(), mine.size()); ++i) {
        auto row = makeClip(SENT_ROW_LINKAGE);
        const auto side = [&](const std::vector<GenrePtr>& list, const char* name, const char* sent) {
            const bool has = i < list.size();
            show(*row, name, has);
            show(*row, sent, has);
            if (!has) return;
            musicCompatibilityDetailListWrite(*row, name, list[i]->getName());
            musicCompatibilityDetailListWrite(*row, sent, UIUtils::getFormattedNumber(list[i]->getSentNumber()));
        };
        side(other, "opponentPlaylist", "opponentSent");
        side(mine, "userPlaylists", "userSent");
        addRow(row);
    }
}

void MusicCompatibilityDetailList::renderLikes() {
    if (!_details) return;
    // 1.
    if (_likesNotFetched) {
        // Cleared before the fetch, because a page arriving during the call renders this tab again
        // and would otherwise start another fetch from inside the first.
        _likesNotFetched = false;
        PictureManager::resetArtwork();
        if (ProfileController* profiles = ProfileController::instance())
            profiles->fetchAdditionalSongDetails(_details, std::string(ProfileDetails::PROFILE_LIKES_MODE));
        // The fetch may have merged a page and rendered this tab already.
        if (!_rows.empty() || _noLikesText) return;
    }
    // 2.
    const std::vector<SongPtr> common = _details->getCommonLikes();
    // An empty result shows the message even if songs are still to come; the next
    // onLikedSongsUpdated() clears it and builds the rows.
    if (common.empty()) {
        _noLikesText = ProfileTextFields::make(NO_LIKES_WIDTH, NO_LIKES_HEIGHT, NO_LIKES_SIZE, NO_LIKES_COLOR,
                                               TextAlign::Center, true);
        _noLikesText->setX((UIUtils::DEFAULT_WIDTH - NO_LIKES_WIDTH) / 2);
        _noLikesText->setY(ROWS_TOP + NO_LIKES_Y);
        ProfileTextFields::translate(_noLikesText, "NO_LIKES_IN_COMMON_LABEL");
        _content->addChild(_noLikesText);
        return;
    }
    // 3.
    const UIUtils::PictureLoader& draw = UIUtils::defaultArtworkPictureLoader();
    for (const SongPtr& song : common) {
        if (!song) continue;
        auto row = makeClip(LIKED_ROW_LINKAGE);
        musicCompatibilityDetailListWrite(*row, "artistName", song->getArtist());
        musicCompatibilityDetailListWrite(*row, "songTitle", song->getTitle());
        if (auto clip = row->getDescendantAs<MovieClip>("playBtn")) {
            auto button = std::make_shared<BasePlayMusicButton>(clip);
            NewReplayMusicButtonManager::setupPlayMusicButton(button, song);
            _playButtons.push_back(button);
        }
        if (auto cover = row->getDescendantAs<DisplayObjectContainer>("cover")) {
            std::weak_ptr<DisplayObjectContainer> weakCover = cover;
            // The loader is copied into the callback, which may run after this method has
            // returned. The cover is held weakly there, so the callback alone doesn't keep a
            // removed row's cover alive.
            PictureManager::loadArtwork(
                song->getPictureUrl(),
                [draw, weakCover](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    if (weakCover.lock() == container) draw(picture, container);
                },
                cover);
        }
        row->setMouseChildren(false);
        row->setButtonMode(true);
        // The row holds its listeners, so capturing it strongly in them would make a cycle that
        // keeps it alive.
        std::weak_ptr<MovieClip> weakRow = row;
        row->addEventListener(MouseEvent::MOUSE_DOWN, [this, weakRow] {
            if (auto r = weakRow.lock()) onRowDown(r);
        }, _renderLife);
        row->addEventListener(MouseEvent::CLICK, [this, weakRow, song] {
            if (auto r = weakRow.lock()) onRowTap(r, song);
        }, _renderLife);
        addRow(row);
    }
}

// Notes the row's place on the stage at the press, so that onRowTap() can tell a tap from a scroll
// that carried the row along.
void MusicCompatibilityDetailList::onRowDown(const MovieClipPtr& row) {
    _touchedRow = row;
    _touchedY = row->localToGlobal(Point{0, 0}).y;
}

void MusicCompatibilityDetailList::onRowTap(const MovieClipPtr& row, const std::shared_ptr<Song>& song) {
    // A render between press and click replaces the rows, so the pressed row is gone or differs
    // and the click is dropped.
    const bool sameRow = _touchedRow.lock() == row;
    const double moved = std::abs(row->localToGlobal(Point{0, 0}).y - _touchedY);
    // Each press counts for one click at most: without a new press the lock gives null and matches
    // no row.
    _touchedRow.reset();
    // It is the row's movement that counts, not the finger's. A row pressed at 300 and released at
    // 290 still opens, while one released at 288 doesn't.
    if (!sameRow || moved > TAP_TOLERANCE) return;
    PictureManager::resetArtwork();
    UIUtils::playClick();
    if (IGameHost* host = IGameHost::installed()) host->showSongDetails(Value(song), true);
}

}  // namespace qx
