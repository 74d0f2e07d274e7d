/*
 * Offers to play the turn with a playlist that was just added to the collection. The registered
 * factory turns a loose argument list into a typed constructor call, and the constructor hands the
 * translated texts and both callbacks to TwoButtonPopup. configurePopup then dresses the clip with
 * the playlist's picture, trophy and coins header, and needs _clip to be set by that time.
 */
#include "shop/playlists/PlayWithBoughtPlaylistPopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "playlists/ITrophyIconView.h"
#include "server/IMusicShopController.h"
#include "shop/playlists/PlaylistPopupTopGraphic.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with [genre, tracking name, play action, any other close].
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlayWithBoughtPlaylistPopup, "shop", [](const std::vector<qx::Value>& a) {
    // Arguments may be left off from the end: each missing one becomes a null genre, an empty
    // tracking name or an empty Value.
    auto genre = a.empty() ? nullptr : a[0].as<qx::Genre>();
    const std::string tracking = a.size() > 1 ? a[1].toText() : std::string();
    const qx::Value play = a.size() > 2 ? a[2] : qx::Value();
    const qx::Value other = a.size() > 3 ? a[3] : qx::Value();
    // The lambdas hold their own copies of the two actions, because they run long after the
    // argument vector is gone.
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlayWithBoughtPlaylistPopup>(
        std::move(genre), tracking, [play] { qx::ScreenCallback::run(play); }, [other] { qx::ScreenCallback::run(other); }));
});

namespace qx {

namespace {

// Without a translation manager the key itself is shown.
std::string playWithBoughtPlaylistPopupTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

std::string addedText(const std::shared_ptr<Genre>& genre) {
    // A null genre puts an empty name in the sentence rather than failing.
    return playWithBoughtPlaylistPopupTranslate("POP_UP_PLAYLIST_ADDED_TO_COLLECTION",
                     Value::object({{"playlist", genre ? genre->getName() : std::string()}})) +
           "\n\n" + playWithBoughtPlaylistPopupTranslate("PLAY_YOUR_TURN_WITH_THIS_PLAYLIST");
}

}  // namespace

// The base is initialised before _genre, so addedText still reads the genre before it is moved
// away. An empty tracking name is passed on as nullopt, not as an empty string.
PlayWithBoughtPlaylistPopup::PlayWithBoughtPlaylistPopup(std::shared_ptr<Genre> genre, std::string trackingName,
                                                         std::function<void()> onSuccess, std::function<void()> onFailed)
    : TwoButtonPopup(playWithBoughtPlaylistPopupTranslate("THANKYOU2_INTERSTITIAL_TITLE"), addedText(genre), playWithBoughtPlaylistPopupTranslate("PLAY_BTN"), std::move(onSuccess),
                     playWithBoughtPlaylistPopupTranslate("DONT_PLAY_BUTTON"), std::move(onFailed), std::string(PlaylistPopupTopGraphic::FRAME), nullptr,
                     trackingName.empty() ? std::nullopt : std::optional<std::string>(std::move(trackingName))),
      _genre(std::move(genre)) {}

PlayWithBoughtPlaylistPopup::~PlayWithBoughtPlaylistPopup() = default;

MovieClipPtr PlayWithBoughtPlaylistPopup::getView() {
    MovieClipPtr view = ClipLibrary::instance().create(LINKAGE);
    // An empty clip stands in when the library has none, so the caller never receives null.
    return view ? view : std::make_shared<MovieClip>();
}

void PlayWithBoughtPlaylistPopup::configurePopup() {
    UIUtils::stopAtFrameLabel(*_clip, "noElement");
    auto top = _clip->getDescendantAs<MovieClip>("topGraphic");
    if (PlaylistPopupTopGraphic::show(top, _genre ? _genre->dynamicPicUrl() : std::string())) {
        IMusicShopController* catalogue = IMusicShopController::installed();
        // The genre's id is looked up among hidden playlists as well. With no catalogue or no
        // genre the playlist is null, and the trophy setup is still called with it.
        const PlaylistPtr playlist = catalogue && _genre ? catalogue->getPlaylistByIdIncludeHidden(_genre->getId()) : nullptr;
        if (auto trophy = top->getDescendantAs<MovieClip>("trophy")) ITrophyIconView::setup(playlist, trophy);
    }
    addCoinsHeader(true);
    PlaylistPopupTopGraphic::playCheckmark(top);
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

}  // namespace qx
