/*
 * Builds a scrolling list of a playlist's songs below a sub-header that carries the song count
 * and, where the catalogue has one, a description. The constructor settles the texts and song list
 * once, while setup() creates the clips afresh for each build and takeDown() discards them. Rows
 * pass between createRow() and releaseRow() through a pool that outlives the individual builds.
 * The scroll position is saved in takeDown() and put back at the end of setup(), so a rotation,
 * which runs both in turn, keeps the reader's place.
 */
#include "playlists/PlaylistSongInfoScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/Song.h"
#include "server/IGameHost.h"
#include "shop/Playlist.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistSongInfoScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    qx::GenrePtr genre = arguments.empty() ? nullptr : arguments[0].as<qx::Genre>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistSongInfoScreen>(std::move(genre)));
});
QX_REGISTER_INTERFACE(PlaylistSongInfoScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(PlaylistSongInfoScreen, IPageTracking);

namespace qx {

namespace {

// The sub-header of a description keeps, under the description's lines, the room the art keeps
// under its field (the count line 16 below it, the band 54 below the count line's top): a short
// description leaves no empty band above the count line. The band never grows past the art's.
void fitSongsSubHeaderToDescription(DisplayObjectContainer& subHeader) {
    auto description = subHeader.getDescendantAs<TextField>("descriptionText");
    auto line = subHeader.getDescendantAs<TextField>("text");
    if (!description || !line || subHeader.numChildren() == 0) return;
    // Everything here is in the sub-header's own unscaled units. With a field at y 20 and 200 high
    // and the count line at 236, the art's gap is 16. Text drawn 100 high puts the line at 20 +
    // 100 + 16 = 136, and the band loses the same 100.
    const double artLineY = line->y();
    const double drawn = description->textHeight() > 0 ? description->textHeight() + 2 * TextEngine::GUTTER : 0;
    const double lineY = std::min(artLineY, description->y() + drawn + (artLineY - description->y() - description->height()));
    const auto band = subHeader.getChildAt(0);
    // The band is taken to be the bottom child. If that child is one of the two fields, or the
    // text already fills its box, the art's layout stays untouched.
    if (!band || band == description || band == line || lineY >= artLineY) return;
    band->setHeight(band->height() - (artLineY - lineY));
    description->setHeight(std::max(drawn, 1.0));
    line->setY(lineY);
}

std::string playlistSongInfoScreenTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

PlaylistPtr storedPlaylist(const std::string& id) { return id.empty() ? nullptr : Vono::store().getModel<Playlist>(id); }

// Pooled rows get their mouse setup once, here, and createRow() only changes their content. With
// mouse children off, a tap anywhere on the row counts as a tap on the row itself.
MovieClipPtr makeRowClip() {
    MovieClipPtr row = ClipLibrary::instance().create(PlaylistSongInfoScreen::ROW_LINKAGE);
    if (!row) row = std::make_shared<MovieClip>();
    row->setMouseChildren(false);
    ButtonHelper::setupTintHitState(row);
    return row;
}

}  // namespace

PlaylistSongInfoScreen::PlaylistSongInfoScreen(GenrePtr genre)
    : _genre(genre ? std::move(genre) : std::make_shared<Genre>("")), _pool(&makeRowClip) {
    // The optional is filled even by an empty description, because its presence, not its length,
    // picks the header text and the sub-header's frame.
    if (PlaylistPtr playlist = storedPlaylist(_genre->getId()); playlist && playlist->hasDescription())
        _description = playlist->description();
    _headerText = TextCase::toUpper(playlistSongInfoScreenTranslate(_description ? "SONGS_AND_INFO" : "SONGS"));
    _songs = Value::list();
    // Null songs are dropped here, so the number in the count line agrees with the number of list
    // items.
    if (const auto& songs = _genre->getSongs())
        for (const auto& song : *songs)
            if (song) _songs.push(Value(song));
}

PlaylistSongInfoScreen::~PlaylistSongInfoScreen() = default;

std::string PlaylistSongInfoScreen::songsLabelKey(const std::string& playlistId) {
    PlaylistPtr playlist = storedPlaylist(playlistId);
    return playlist && playlist->hasDescription() ? "SONGS_AND_INFO" : "SONGS";
}

// Rotation is followed from the end of the transition in until the transition out begins. Ending
// the lifetime first stops a repeated call from registering a second listener, which would rebuild
// the screen twice per rotation.
void PlaylistSongInfoScreen::prepareForTransitionAsComplete() {
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
}

void PlaylistSongInfoScreen::prepareForTransitionOut() { _orientationLife.end(); }

void PlaylistSongInfoScreen::setup() {
    const double scale = UIUtils::widthScaleRatio;
    const double top = _header->y() + _header->height();
    _screen = std::make_shared<MovieClip>();
    // 2.
    _subHeader = ClipLibrary::instance().create(SUB_HEADER_LINKAGE);
    if (!_subHeader) _subHeader = std::make_shared<MovieClip>();
    if (_description) {
        // The frame is set before the fields are looked up, since changing frame can change which
        // children the clip holds.
        _subHeader->gotoAndStop(SONGS_AND_INFO_FRAME);
        if (auto field = _subHeader->getDescendantAs<TextField>("descriptionText")) {
            // The order matters: the text is written, then shrunk if too tall, and only then
            // measured to fit the band. Measuring earlier would use a height that the shrinking
            // makes stale.
            FontManager::setFormatedText(field, *_description);
            UIUtils::reduceFontSizeIfHeightTooBig(field, DESCRIPTION_SHRINK_STEPS);
        }
        fitSongsSubHeaderToDescription(*_subHeader);
    } else {
        _subHeader->gotoAndStop(1);
    }
    if (auto line = _subHeader->getDescendantAs<TextField>("text"))
        FontManager::setFormatedText(line, playlistSongInfoScreenTranslate("PLAYLIST_SONGS_DETAILS", Value::object({{"nb", static_cast<std::int64_t>(_songs.size())},
                                                                                           {"playlist", _genre->getName()}})));
    _subHeader->setScaleX(scale);
    _subHeader->setScaleY(scale);
    _subHeader->setY(top);
    // On a tablet the 640-wide art is centred: at a scale of 2 on a stage 1536 wide, x is (1536 -
    // 1280) / 2 = 128.
    if (DeviceUtil::isTablet()) _subHeader->setX((UIUtils::stageWidth() - ROW_WIDTH * scale) / 2);
    _screen->addChild(_subHeader);
    // 3.
    const double listTop = top + _subHeader->height();
    // The rows are centred inside the list, in units before scaling: (1536 / 2 - 640) / 2 = 64,
    // which the list's scale of 2 turns into the sub-header's 128. The window itself keeps the
    // full stage width.
    const double shift = DeviceUtil::isTablet() ? std::max(0.0, (UIUtils::stageWidth() / scale - ROW_WIDTH) / 2) : 0;
    // The division undoes the scale set on the list below. With 1136 of stage, a list top of 300,
    // a bottom offset of 36 and a scale of 2, the window is 400 high. A sub-header taller than the
    // room left gives 0, not a negative height.
    const double windowHeight = std::max(0.0, (UIUtils::stageHeight() - listTop - MobileDeviceUtil::getPossibleBottomOffset()) / scale);
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, _songs, Rectangle{0, 0, UIUtils::stageWidth() / scale, windowHeight},
        [shift](const Value&) { return Rectangle{shift, 0, ROW_WIDTH, ROW_HEIGHT}; },
        [this](const Value& item) { return createRow(item); }, [this](const DisplayObjectPtr& row) { releaseRow(row); });
    if (!_list) return;
    _list->setScaleX(scale);
    _list->setScaleY(scale);
    _list->setY(listTop);
    _list->addEventListener(ScrollListEvent::CLICK, [this](Event& e) {
        if (auto* tap = dynamic_cast<ScrollListEvent*>(&e)) onRowTap(tap->data());
    }, _listLife);
    _screen->addChild(_list);
    // The position is the one takeDown() stored, or the origin on the first build.
    if (const ScrollControllerPtr& engine = _list->scrollController()) engine->scrollTo(_scrollPosition, false);
}

DisplayObjectPtr PlaylistSongInfoScreen::createRow(const Value& item) {
    MovieClipPtr row = _pool.pop();
    const auto song = item.as<Song>();
    if (!song) return row;
    if (auto field = row->getDescendantAs<TextField>("artistText")) FontManager::setFormatedText(field, song->getArtist());
    if (auto field = row->getDescendantAs<TextField>("titleText")) FontManager::setFormatedText(field, song->getTitle());
    if (auto play = row->getDescendantAs<MovieClip>("playButton")) play->gotoAndStop("play");
    if (auto cover = row->getDescendantAs<DisplayObjectContainer>("cover")) {
        // Only the default art shows until the picture arrives, and it remains if none does.
        for (const auto& child : cover->children()) child->setVisible(child->name() == "defaultArt");
        const UIUtils::PictureLoader& draw = UIUtils::defaultArtworkPictureLoader();
        std::weak_ptr<DisplayObjectContainer> weakCover = cover;
        PictureManager::loadArtwork(
            song->getPictureUrl(),
            [draw, weakCover](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                // A row reused for another song meanwhile keeps its own cover.
                if (weakCover.lock() == container) draw(picture, container);
            },
            cover);
    }
    return row;
}

// Loaded pictures are stripped before the clip returns to the pool, so its next song does not
// start with an old cover. The loop runs backwards because removing a child shifts the indices of
// those after it.
void PlaylistSongInfoScreen::releaseRow(const DisplayObjectPtr& row) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(row)) {
        if (auto cover = clip->getDescendantAs<DisplayObjectContainer>("cover"))
            for (int i = cover->numChildren() - 1; i >= 0; --i)
                if (cover->getChildAt(i)->name() != "defaultArt") cover->removeChildAt(i);
        _pool.push(clip);
    }
}

void PlaylistSongInfoScreen::onRowTap(const Value& item) {
    if (!item.as<Song>()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IGameHost* game = IGameHost::installed()) game->showSongDetails(item, true);
}

// The position must be read before the list is disposed of and released. A second call finds no
// list and leaves the stored position as it was.
void PlaylistSongInfoScreen::takeDown() {
    if (_list) {
        if (const ScrollControllerPtr& engine = _list->scrollController()) _scrollPosition = engine->scrollPosition();
        _list->dispose();
    }
    _listLife.end();
    _list.reset();
    _subHeader.reset();
    removeChildren();
    _screen.reset();
}

void PlaylistSongInfoScreen::onRemovedFromStage(Event& event) {
    // Events aimed at another object are ignored; only the screen's own removal ends the build.
    if (event.target() != this) return;
    takeDown();
}

void PlaylistSongInfoScreen::onOrientationChanged() {
    if (!stage()) return;
    takeDown();
    // Passing an arrival event to the inherited handler sends the rebuild down the same path as a
    // real arrival, with the new stage sizes.
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
