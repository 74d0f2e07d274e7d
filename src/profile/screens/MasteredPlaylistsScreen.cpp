/*
 * Lists the playlists a player has mastered, each row with picture, name, rank and an on or off
 * mark. The playlists come from the player's own collection plus mastered ones that are not owned;
 * createList turns them into _data, and a scroll list asks takeRow and releaseRow for pooled row
 * clips. In edit mode the marks follow the limit checker, otherwise the flag stored in the
 * playlist. Row code pairs list elements with _data by index, so the two have to change together.
 * The scroll position is remembered when the list is disposed and restored when a new one is made.
 */
#include "profile/screens/MasteredPlaylistsScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "playlists/MasteryManager.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopUtil.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

// Built by the screen manager with [profile details].
QX_REGISTER_CLASS_WITH_ARGUMENTS(MasteredPlaylistsScreen, "profile", [](const std::vector<qx::Value>& a) {
    // With no argument the screen gets null details, which the methods here accept: ranks and the
    // unowned playlists are then left out.
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::MasteredPlaylistsScreen>(a.empty() ? nullptr : a[0].as<qx::ProfileDetails>()));
});
QX_REGISTER_INTERFACE(MasteredPlaylistsScreen, ITransitionScreen);

namespace qx {

namespace {

constexpr int PICTURE_SIZE = 180;
// The name box: sized to the text up to this many lines.
constexpr int NAME_LINES = 2;
constexpr double LABEL_GAP = 10;
// A text field's height for its text (the text plus its gutters).
constexpr double FIELD_GUTTERS = 4;

// Falls back to 1 when no ratio is set yet, as the stage size is divided by this value.
double scale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

// Null when no session exists; the instance is asked for only after that check.
std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().getUser() : nullptr; }

// Runs while the base class is being constructed, so it takes the details as an argument and turns
// null or a missing id into an empty string.
std::string idOf(const ProfileDetailsPtr& details) { return details ? details->getId().value_or("") : std::string(); }

}  // namespace

MasteredPlaylistsScreen::MasteredPlaylistsScreen(ProfileDetailsPtr profileDetails)
    : OwnedPlaylistViewScreen(idOf(profileDetails)),
      _pool([] {
          MovieClipPtr row = ClipLibrary::instance().create(ROW_LINKAGE);
          // An empty clip stands in when the library has no such row. The drawing code checks for
          // each named part, so such a row just stays blank.
          if (!row) row = std::make_shared<MovieClip>();
          row->stop();
          // Taps then land on the row as a whole and not on a part inside it.
          row->setMouseChildren(false);
          return row;
      }) {
    setProfileDetails(std::move(profileDetails));
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // The target is compared so that only the removal of the screen itself disposes the list,
        // not that of a child whose event arrives here.
        if (e.target() == this) disposeRows();
    }, _screenLife);
}

// The list's callbacks hold this screen's address, so the list is disposed while the members still
// exist. Does nothing if the removal from the stage already did it.
MasteredPlaylistsScreen::~MasteredPlaylistsScreen() { disposeRows(); }

// --- Data

double MasteredPlaylistsScreen::scrollPaddingTop() const { return _header ? _header->y() + _header->height() : 0; }

std::vector<GenrePtr> MasteredPlaylistsScreen::getPlaylistsData() const {
    return details() ? details()->getMasteredPlaylists() : std::vector<GenrePtr>{};
}

// The base's experience-order flag does not apply: the owned mastered ones keep the player's
// order. Every owned playlist is kept on the way for the activation checker.
std::vector<PlaylistPtr> MasteredPlaylistsScreen::getConvertedUserGenreToUserPlaylists(bool) const {
    _owned = ShopUtil::convertUserGenreToUserPlaylists();
    std::vector<PlaylistPtr> out;
    for (const PlaylistPtr& playlist : _owned)
        if (MasteryManager::hasMasteredGenre(playlist->userXP())) out.push_back(playlist);
    if (!details()) return out;
    MusicShopController& catalogue = MusicShopController::instance();
    // Second source: ids mastered without being owned, looked up in the catalogue, hidden ones
    // included. Ids unknown there are skipped, and so are owned ones, which the loop above has
    // already judged by their experience.
    for (const std::string& id : details()->getMateredPlaylistIdsNotOwned()) {
        PlaylistPtr playlist = catalogue.getPlaylistByIdIncludeHidden(id);
        if (!playlist || isOwned(id)) continue;
        // These have no switch of their own, so they are marked on and drawn without the tint.
        playlist->setIsActivated(true);
        out.push_back(std::move(playlist));
    }
    return out;
}

bool MasteredPlaylistsScreen::isOwned(const std::string& playlistId) const {
    const std::shared_ptr<User> user = currentUser();
    return user && user->getOwnedPlaylistInfo(playlistId) != nullptr;
}

// In edit mode an owned playlist takes its state from the checker, which holds the changes made so
// far. In the other cases, and for playlists not owned, the stored flag decides.
bool MasteredPlaylistsScreen::isOn(const PlaylistPtr& playlist) {
    if (isEditing() && isOwned(playlist->getId())) return limitCheck()->isPlaylistActivated(playlist->getId());
    return playlist->getIsActivated();
}

// --- Edit mode

std::shared_ptr<PlaylistBatchDeactivationChecker> MasteredPlaylistsScreen::createLimitCheck() {
    // The owned playlists are a by-product of the conversion, so it is run here for that effect if
    // none are held yet.
    if (_owned.empty()) getConvertedUserGenreToUserPlaylists();
    // Starts from all owned playlists that are on, mastered or not, so the checker also knows of
    // those that have no row here.
    std::vector<std::string> on;
    for (const PlaylistPtr& playlist : _owned)
        if (playlist->getIsActivated()) on.push_back(playlist->getId());
    return makeLimitCheck(std::move(on));
}

void MasteredPlaylistsScreen::enterEditModeForList() {
    // Called for its effect: the checker is there before isOn asks it about the rows.
    limitCheck();
    if (!_rows) return;
    const Value::List* items = _data.asList();
    for (std::size_t i = 0; items && i < _rows->elements().size(); ++i)
        if (auto row = std::dynamic_pointer_cast<MovieClip>(_rows->elements()[i])) {
            const PlaylistPtr playlist = (*items)[i].as<Playlist>();
            if (!playlist) continue;
            auto check = row->getDescendantAs<MovieClip>("checkCircle");
            // Read before the frame changes below: the label of the small mark tells which large
            // one has to replace it.
            const bool wasOn = check && check->currentLabel() == "activeSM";
            if (check) {
                check->setVisible(true);
                UIUtils::stopAtFrameLabel(*check, wasOn ? "activated" : "deactivated");
            }
            if (auto tint = row->getChildByName("deactivatedTint")) tint->setVisible(!isOn(playlist));
            if (auto arrow = row->getChildByName("arrow")) arrow->setVisible(false);
            moveMark(row, true, true);
        }
}

void MasteredPlaylistsScreen::exitEditModeForList() {
    if (!_rows) return;
    const Value::List* items = _data.asList();
    // Element i shows item i. This holds because createList leaves null playlists out of _data and
    // hands that same list to the scroll list.
    for (std::size_t i = 0; items && i < _rows->elements().size(); ++i)
        if (auto row = std::dynamic_pointer_cast<MovieClip>(_rows->elements()[i])) {
            const PlaylistPtr playlist = (*items)[i].as<Playlist>();
            if (!playlist) continue;
            // Takes the stored flag and not isOn, whose answer would depend on whether edit mode
            // has already been switched off.
            const bool stored = playlist->getIsActivated();
            if (auto check = row->getDescendantAs<MovieClip>("checkCircle"))
                UIUtils::playFromFrameLabel(*check, stored ? "activeShrink" : "deactivatedShrink");
            if (auto tint = row->getChildByName("deactivatedTint")) tint->setVisible(!stored);
            if (auto arrow = row->getChildByName("arrow")) arrow->setVisible(true);
            moveMark(row, false, true);
        }
}

// Outside edit mode a tap opens the playlist's info page. In edit mode it flips the state in the
// checker, and the playlist's stored flag is not written here.
void MasteredPlaylistsScreen::tapRow(const PlaylistPtr& playlist) {
    if (!playlist) return;
    UIUtils::playClick();
    const std::string& id = playlist->getId();
    if (isEditing()) {
        // A playlist mastered without being owned stays on: the switch is for owned ones.
        if (!isOwned(id)) return;
        const auto& checker = limitCheck();
        // Asks for the opposite of the present state. When the checker refuses, the popup explains
        // it and the row keeps its mark.
        if (!checker->updateActivatedPlaylist(id, !checker->isPlaylistActivated(id))) {
            if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
                screens->showErrorPopup(translate("PLAYLIST_DEACTIVATE_ERROR_POPUP_TITLE"),
                                        translate("PLAYLIST_DEACTIVATE_ERROR_POPUP_DESC"));
            return;
        }
        // Redraws the one row from the checker's new state; the rest of the list is untouched.
        if (MovieClipPtr row = rowOf(id)) showMark(row, playlist);
        return;
    }
    // Saved before leaving, so that a list made later can return to the same place.
    rememberScroll();
    if (IShopController* shop = IShopController::installed())
        shop->showPlaylistInfo(id, "", Value(), true, nullptr,
                               isOpponentProfile() && details() ? Value(std::static_pointer_cast<Object>(details())) : Value());
}

// --- The list

void MasteredPlaylistsScreen::createScreen() {
    OwnedPlaylistViewScreen::createScreen();
    // The base's screen has no tab strip: the scrolled part starts under the header.
    _scrollContent->setY(scrollPaddingTop());
}

// The list begins below the header, and lower by SEARCH_OFFSET while the search is open.
double MasteredPlaylistsScreen::listTop() const { return scrollPaddingTop() + (_searchOpen ? SEARCH_OFFSET : 0); }

Rectangle MasteredPlaylistsScreen::listBounds() const {
    // The stage size is turned into design units first. A stage height of 1600 at scale 2 is 800,
    // and with a top of 150 the list gets 650. The limit of 0 covers a stage shorter than the
    // header.
    const double top = listTop();
    return Rectangle{0, 0, UIUtils::stageWidth() / scale(), std::max(0.0, UIUtils::stageHeight() / scale() - top)};
}

// Without a filter all playlists are shown. The first call makes the list; later calls, such as
// those with search results, reuse it and exchange its data.
void MasteredPlaylistsScreen::createList(const std::optional<std::vector<PlaylistPtr>>& filteredPlaylists) {
    Value data = Value::list();
    for (const PlaylistPtr& playlist : filteredPlaylists.value_or(playlists))
        if (playlist) data.push(Value(std::static_pointer_cast<Object>(playlist)));
    _data = data;
    if (!_rows) {
        _rows = ScrollList::create(
            ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, _data, listBounds(),
            [](const Value&) { return Rectangle{0, 0, ROW_WIDTH, ROW_HEIGHT}; },
            [this](const Value& item) -> DisplayObjectPtr { return takeRow(item); },
            [this](const DisplayObjectPtr& row) { releaseRow(row); }, nullptr, ScrollList::OUT_OF_BOUND_SCROLL_TOP);
        if (!_rows) return;
        _rows->setName("masteredList");
        _rows->addEventListener(ScrollListEvent::CLICK, [this](Event& e) {
            if (auto* tap = dynamic_cast<ScrollListEvent*>(&e)) onRowClick(*tap);
        }, _screenLife);
        _rows->setY(listTop());
        // Inserted at the header's own index, which pushes the header one place up: a header at 3
        // moves to 4 and stays drawn over the rows. With no header on the screen the list goes to
        // the bottom.
        addChildAt(_rows, _header && _header->parent() == this ? getChildIndex(_header) : 0);
        // Only a new list goes back to the remembered position.
        restoreScroll();
        return;
    }
    _rows->setDataProvider(_data);
    // The search may have opened or closed since the list was last placed, so position and height
    // are set again.
    placeRows();
    if (_rows->parent() != this) addChildAt(_rows, _header && _header->parent() == this ? getChildIndex(_header) : 0);
}

MovieClipPtr MasteredPlaylistsScreen::takeRow(const Value& item) {
    const PlaylistPtr playlist = item.as<Playlist>();
    if (!playlist) return nullptr;
    // The clip may have shown another playlist before, so drawRow has to set every part that
    // differs between rows.
    MovieClipPtr row = _pool.pop();
    drawRow(row, playlist);
    return row;
}

void MasteredPlaylistsScreen::releaseRow(const DisplayObjectPtr& row) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(row);
    if (!clip) return;
    // A mark still moving would go on changing the clip after the pool has handed it to another
    // playlist.
    if (auto check = clip->getDescendantAs<MovieClip>("checkCircle")) Tween::killTweensOf(check);
    if (auto pic = clip->getDescendantAs<DisplayObjectContainer>("pic"))
        if (auto holder = pic->getChildByName("picture")) UIUtils::removeFromParent(holder);
    UIUtils::removeFromParent(clip);
    _pool.push(clip);
}

void MasteredPlaylistsScreen::disposeRows() {
    if (!_rows) return;
    // Has to come before dispose, since the position is read from the list's controller. Clearing
    // _rows at the end tells createList to make a new list.
    rememberScroll();
    _rows->dispose();
    UIUtils::removeFromParent(_rows);
    _rows = nullptr;
}

void MasteredPlaylistsScreen::rememberScroll() {
    if (_rows && _rows->scrollController()) _rememberedScroll = _rows->scrollController()->scrollPosition().y;
}

void MasteredPlaylistsScreen::restoreScroll() {
    if (!_rows || !_rows->scrollController()) return;
    _rows->scrollController()->scrollToXY(0, _rememberedScroll, false);
}

// Finds the row by searching _data for the id and taking the element at the same index. Null when
// the playlist is not listed or its element is no MovieClip.
MovieClipPtr MasteredPlaylistsScreen::rowOf(const std::string& playlistId) const {
    const Value::List* items = _data.asList();
    if (!_rows || !items) return nullptr;
    for (std::size_t i = 0; i < items->size() && i < _rows->elements().size(); ++i)
        if (const PlaylistPtr playlist = (*items)[i].as<Playlist>(); playlist && playlist->getId() == playlistId)
            return std::dynamic_pointer_cast<MovieClip>(_rows->elements()[i]);
    return nullptr;
}

void MasteredPlaylistsScreen::onRowClick(ScrollListEvent& event) { tapRow(event.data().as<Playlist>()); }

// --- A row

void MasteredPlaylistsScreen::drawRow(const MovieClipPtr& row, const PlaylistPtr& playlist) {
    // The name is fitted first because writeRank places the lines below it by its height.
    fitName(row, playlist->getName());
    writeRank(row, playlist->getId());
    if (auto pic = row->getDescendantAs<DisplayObjectContainer>("pic")) {
        auto holder = std::make_shared<Sprite>();
        holder->setName("picture");
        pic->addChild(holder);
        PictureManager::loadDynamicPlaylistImage(playlist->dynamicPicUrl(), UIUtils::loadPicture(PICTURE_SIZE), holder,
                                                 PICTURE_SIZE);
    }
    if (auto flag = row->getChildByName("countryFlag")) flag->setVisible(false);
    // The mark's frame follows the playlist, its size and place follow the mode. No animation
    // here, as the row is only just coming into view.
    showMark(row, playlist);
    moveMark(row, isEditing(), false);
    stretchForTablet(row);
}

// Up to two lines, the field shrinks to its text. A longer name gets the full height and loses 2
// points of size at a time, for example 30, 28, 26, until it fits or NAME_MAX_SHRINKS is reached;
// after that it may still be too long.
void MasteredPlaylistsScreen::fitName(const MovieClipPtr& row, const std::string& name) {
    auto field = row->getDescendantAs<TextField>("playlistName");
    if (!field) return;
    FontManager::setFormatedText(field, name);
    if (field->numLines() <= NAME_LINES) {
        field->setHeight(field->textHeight() + FIELD_GUTTERS);
        return;
    }
    field->setHeight(NAME_MAX_HEIGHT);
    int size = field->defaultTextFormat().size.value_or(12);
    for (int i = 0; i < NAME_MAX_SHRINKS && field->numLines() > NAME_LINES; ++i) {
        size -= 2;
        UIUtils::setTextSize(*field, size);
    }
}

void MasteredPlaylistsScreen::writeRank(const MovieClipPtr& row, const std::string& playlistId) {
    auto name = row->getDescendantAs<TextField>("playlistName");
    auto mastered = row->getDescendantAs<TextField>("mastered");
    auto rank = row->getDescendantAs<TextField>("rank");
    if (mastered) {
        FontManager::setFormatedText(mastered, translate("MASTERED_IT"));
        // Uses the smaller of field and text height, so a tall field with little text leaves no
        // hole. With y 20, height 80 and a text height of 66 the label goes to 20 + 70 + 10 = 100.
        if (name) mastered->setY(name->y() + std::min(name->height(), name->textHeight() + FIELD_GUTTERS) + LABEL_GAP);
    }
    if (!rank) return;
    if (mastered) rank->setY(mastered->y() + mastered->height() + LABEL_GAP);
    // The choice between the two maps yields a temporary, which the const reference keeps in
    // existence to the end of the method; the iterator found below depends on that.
    const auto& ranks = details() ? details()->masteredPlaylistsRanks() : std::map<std::string, int, std::less<>>{};
    const auto found = ranks.find(playlistId);
    if (found == ranks.end()) {
        FontManager::setFormatedText(rank, translate("UNAVAILABLE_RANK"));
        rank->setTextFormat(TextFormat{.color = NO_RANK_COLOR});
        return;
    }
    const std::string text = translate("RANK_NB", Value::object({{"num", found->second}}));
    FontManager::setFormatedText(rank, text);
    // The whole text gets the plain colour first, then the part from the hash sign to the end is
    // coloured over it. In a text like "Rank #12" that is 5 up to 8. A translation without the
    // sign stays plain.
    rank->setTextFormat(TextFormat{.color = NO_RANK_COLOR});
    if (const std::size_t hash = text.find('#'); hash != std::string::npos)
        rank->setTextFormat(TextFormat{.color = RANK_COLOR}, static_cast<int>(hash), static_cast<int>(text.size()));
}

// Three looks: large marks in edit mode, small ones on the player's own profile, none on an
// opponent's. All parts are set in each case, because a pooled row may come from another mode.
void MasteredPlaylistsScreen::showMark(const MovieClipPtr& row, const PlaylistPtr& playlist) {
    auto check = row->getDescendantAs<MovieClip>("checkCircle");
    auto tint = row->getChildByName("deactivatedTint");
    auto arrow = row->getChildByName("arrow");
    const bool on = isOn(playlist);
    if (isEditing()) {
        if (check) {
            check->setVisible(true);
            UIUtils::stopAtFrameLabel(*check, on ? "activated" : "deactivated");
        }
        if (tint) tint->setVisible(!on);
        if (arrow) arrow->setVisible(false);
    } else if (!isOpponentProfile()) {
        if (check) {
            check->setVisible(true);
            UIUtils::stopAtFrameLabel(*check, on ? "activeSM" : "deactivatedSM");
        }
        if (tint) tint->setVisible(!on);
        if (arrow) arrow->setVisible(true);
    } else {
        if (check) check->setVisible(false);
        if (tint) tint->setVisible(false);
        if (arrow) arrow->setVisible(true);
    }
}

void MasteredPlaylistsScreen::moveMark(const MovieClipPtr& row, bool large, bool animated) {
    auto check = row->getDescendantAs<MovieClip>("checkCircle");
    if (!check) return;
    const double s = large ? EDIT_CHECK_SCALE : SMALL_CHECK_SCALE;
    const double x = large ? EDIT_CHECK_X : SMALL_CHECK_X;
    const double y = large ? EDIT_CHECK_Y : SMALL_CHECK_Y;
    // Stopped in both cases: a tween still running would overwrite the values set directly, or
    // work against the new one.
    Tween::killTweensOf(check);
    if (!animated) {
        check->setScaleX(s);
        check->setScaleY(s);
        check->setX(x);
        check->setY(y);
        return;
    }
    // The guard ties the tween to the screen's lifetime.
    Tween::to(check, CHECK_DURATION, {{"scaleX", s}, {"scaleY", s}, {"x", x}, {"y", y}},
              {.ease = "popUp", .owner = _screenLife.guard()});
}

void MasteredPlaylistsScreen::stretchForTablet(const MovieClipPtr& row) {
    if (!DeviceUtil::isTablet()) return;
    const double width = UIUtils::stageWidth() / scale();
    auto background = row->getChildByName("background");
    auto line = row->getChildByName("dividingLine");
    auto arrow = row->getChildByName("arrow");
    // Pooled rows keep their stretch; the pool is emptied when the stage's width changes.
    if (!background || background->width() >= width) return;
    background->setWidth(width);
    if (!line) return;
    const double before = line->width();
    // Leaves the same margin right as left, and the arrow moves by the growth of the line. With a
    // width of 900 and the line at x 30, a line of 580 becomes 840 and the arrow moves 260 to the
    // right.
    line->setWidth(width - 2 * line->x());
    if (arrow) arrow->setX(arrow->x() + (line->width() - before));
}

// --- Search and orientation

void MasteredPlaylistsScreen::showSearch() {
    OwnedPlaylistViewScreen::showSearch();
    // Set before placeRows, which reads it through listTop.
    _searchOpen = true;
    placeRows();
}

void MasteredPlaylistsScreen::hideSearch() {
    OwnedPlaylistViewScreen::hideSearch();
    _searchOpen = false;
    placeRows();
}

// Position and bounds go together: the lower the top, the shorter the visible part, so that the
// list still ends at the stage's lower edge.
void MasteredPlaylistsScreen::placeRows() {
    if (!_rows) return;
    _rows->setY(listTop());
    _rows->setBounds(listBounds());
}

void MasteredPlaylistsScreen::onOrientationChanged() {
    OwnedPlaylistViewScreen::onOrientationChanged();
    // A new list for the new stage size, with the same rows.
    const Value data = _data;
    // Disposed before the pool is emptied, so that rows the old list gives back are dropped too
    // and none returns with the old stretch.
    disposeRows();
    _pool.dealloc();
    std::vector<PlaylistPtr> same;
    if (const Value::List* items = data.asList())
        for (const Value& item : *items)
            if (PlaylistPtr playlist = item.as<Playlist>()) same.push_back(std::move(playlist));
    // Passing the same playlists keeps a search result in place, where an empty argument would
    // bring back the full list. The scroll position saved by disposeRows is restored on the way.
    createList(same);
}

}  // namespace qx
