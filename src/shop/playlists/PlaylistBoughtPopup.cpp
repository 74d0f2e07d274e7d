/*
 * Fills a one-button popup that confirms a playlist purchase: the genre's name goes into the
 * message, and its picture, a checkmark and a race trophy go to the top graphic. The constructor
 * translates the texts and hands them to the base popup together with the click callback. getView
 * supplies the clip, and the later steps look up their parts in _clip by name, so it must be set
 * before they run.
 */
#include "shop/playlists/PlaylistBoughtPopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "shop/playlists/PlaylistPopupTopGraphic.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with [genre, tracking name, click callback].
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistBoughtPopup, "shop", [](const std::vector<qx::Value>& a) {
    auto genre = a.empty() ? nullptr : a[0].as<qx::Genre>();
    const std::string tracking = a.size() > 1 ? a[1].toText() : std::string();
    const qx::Value callback = a.size() > 2 ? a[2] : qx::Value();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistBoughtPopup>(
        std::move(genre), tracking, [callback] { qx::ScreenCallback::run(callback); }));
});

namespace qx {

namespace {

// Without a translation manager the key itself is returned, so the button would read GREAT_BTN.
std::string playlistBoughtPopupTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

}  // namespace

// The base is initialised before _genre, so the name is read from genre before the pointer is
// moved away. An empty tracking name is passed on as nullopt.
PlaylistBoughtPopup::PlaylistBoughtPopup(std::shared_ptr<Genre> genre, std::string trackingName,
                                         std::function<void()> onClickCallback)
    : OneButtonPopup(playlistBoughtPopupTranslate("THANKYOU2_INTERSTITIAL_TITLE"),
                     playlistBoughtPopupTranslate("POP_UP_PLAYLIST_ADDED_TO_COLLECTION",
                               Value::object({{"playlist", genre ? genre->getName() : std::string()}})),
                     playlistBoughtPopupTranslate("GREAT_BTN"), std::move(onClickCallback), PlaylistPopupTopGraphic::FRAME,
                     trackingName.empty() ? std::nullopt : std::optional<std::string>(std::move(trackingName))),
      _genre(std::move(genre)) {}

PlaylistBoughtPopup::~PlaylistBoughtPopup() = default;

MovieClipPtr PlaylistBoughtPopup::getView() {
    MovieClipPtr view = ClipLibrary::instance().create(LINKAGE);
    if (!view) view = std::make_shared<MovieClip>();
    view->stop();
    return view;
}

void PlaylistBoughtPopup::configurePopup() {
    OneButtonPopup::configurePopup();
    auto top = _clip->getDescendantAs<MovieClip>("topGraphic");
    PlaylistPopupTopGraphic::show(top, _genre ? _genre->dynamicPicUrl() : std::string());
    addCoinsHeader(true);
    PlaylistPopupTopGraphic::playCheckmark(top);
    // Hidden playlists are included in this lookup. Without a catalogue or a genre, null is passed
    // on instead of a playlist.
    IMusicShopController* catalogue = IMusicShopController::installed();
    PlaylistPopupTopGraphic::showTrophyWhileInRace(
        top, catalogue && _genre ? catalogue->getPlaylistByIdIncludeHidden(_genre->getId()) : nullptr);
}

void PlaylistBoughtPopup::setTextFieldsAndResize() {
    if (auto field = _clip->getDescendantAs<TextField>("text")) {
        // Wrapping is switched on before the base step, so that step already works with a
        // multi-line message.
        field->setMultiline(true);
        field->setWordWrap(true);
    }
    OneButtonPopup::setTextFieldsAndResize();
}

}  // namespace qx
