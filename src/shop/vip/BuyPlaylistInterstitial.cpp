/*
 * Fetches an advertised playlist, shows it on a card and leads a tap to the playlist's details.
 * onAddedToStage() sends the request and waits behind a loading animation; onPlaylist() either
 * closes the screen or has buildCard() show the answer. _waiting marks the span in which an answer
 * counts, so a late one is dropped. One timer serves both phases, first as the request's time
 * limit and then as the close button's delay. Callbacks from the server and the picture loader
 * check _life before they act.
 */
#include "shop/vip/BuyPlaylistInterstitial.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "playlists/ITrophyIconView.h"
#include "server/IInterstitialController.h"
#include "server/IShopController.h"
#include "shop/MusicShopController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BuyPlaylistInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BuyPlaylistInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BuyPlaylistInterstitial);

namespace qx {

namespace {

void setKey(const MovieClipPtr& clip, const char* path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    // Without a translation manager the field shows the bare key.
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

void promoDisplay(const std::string& id, std::optional<std::string> ref) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, id, ref);
}

// A loaded picture drawn smoothly over the whole holder, in the holder's own units.
void fillHolder(const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
    if (!holder || !picture) return;
    // Dividing by the scale turns the holder's outer size into its own units: 100 wide at scale
    // 0.5 gives 200. A scale of 0 counts as 1 to avoid dividing by zero.
    const double scale = holder->scaleX() != 0 ? holder->scaleX() : 1;
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setName("picture");
    bitmap->setWidth(holder->width() / scale);
    bitmap->setHeight(holder->height() / scale);
    holder->addChild(bitmap);
}

}  // namespace

BuyPlaylistInterstitial::BuyPlaylistInterstitial(Value record) : InterstitialScreen(std::move(record)) {
    // Holds back the base's close button until onCloseButtonDelay() shows it.
    displayCloseButton = false;
}

BuyPlaylistInterstitial::~BuyPlaylistInterstitial() {
    // The timer's callbacks hold a bare this without a guard, so none may be left pending once the
    // screen is gone.
    timer.cancel();
    _life.end();
}

void BuyPlaylistInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // Coming back on stage repeats neither a running request nor a built card. A screen removed
    // while waiting has neither, so it asks again.
    if (_waiting || _content) return;
    // Set before the request because the answer can arrive inside the call, and onPlaylist()
    // ignores answers while this is false.
    _waiting = true;
    if (IInterstitialController* controller = IInterstitialController::installed())
        controller->getAdvertisedPlaylist([this, alive = _life.guard()](const Value& playlist) {
            if (!alive.expired()) onPlaylist(playlist);
        });
    // The answer may have come at once.
    if (!_waiting) return;
    _loadingAnimation = LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth(), UIUtils::stageHeight(), true);
    _loadingAnimation->setName("loadingAnimation");
    addChild(_loadingAnimation);
    // With no controller installed no request goes out, and this time limit is what closes the
    // screen.
    timer = Loop::current().setTimeout(REQUEST_TIME_OUT, [this] {
        timer.cancel();
        _waiting = false;
        closeInterstitial();
    });
}

void BuyPlaylistInterstitial::onPlaylist(const Value& playlist) {
    timer.cancel();
    // Drops an answer that comes after the time limit or after removal from the stage.
    if (!_waiting) return;
    _waiting = false;
    if (!stage()) return;
    if (!playlist.isObject()) {
        // The display is tracked even when no playlist came, then without a playlist id.
        if (const auto id = interstitialId()) promoDisplay(*id, std::nullopt);
        closeInterstitial();
        return;
    }
    _playlist = playlist;
    buildCard();
}

void BuyPlaylistInterstitial::buildCard() {
    _content = ClipLibrary::instance().create(CLIP);
    _content->setName("content");
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    centreCard();
    setKey(_content, "title", "EXPAND_MUSIC_COLLECTION_LABEL");
    if (auto name = _content->getDescendantAs<TextField>("playlistName")) FontManager::setFormatedText(name, _playlist.get("name").toText());
    setKey(_content, "button.text", "CHECK_IT_OUT_BTN");
    if (auto button = _content->getDescendantAs<MovieClip>("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onCheckItOut(); }, _life);
    }

    const Value& albums = _playlist.get("albumPics");
    // Six pictures give 4 and two give 2; a value that isn't a list gives 0, so the loop is
    // skipped.
    const int shown = std::min<int>(MAX_ALBUMS, albums.isList() ? static_cast<int>(albums.size()) : 0);
    for (int i = 0; i < shown; ++i)
        loadPicture(GameConfig::ALBUM_COVER_DIR_URL() + albums[static_cast<std::size_t>(i)].toText(), "cover" + std::to_string(i), false);
    // dynamicPicUrl is used as it stands, while picUrl is appended to the picture directory. With
    // neither, nothing is loaded into bigImage.
    if (_playlist.has("dynamicPicUrl"))
        loadPicture(_playlist.get("dynamicPicUrl").toText(), "bigImage", true);
    else if (_playlist.has("picUrl"))
        loadPicture(GameConfig::PLAYLIST_BIG_DIR_URL() + _playlist.get("picUrl").toText(), "bigImage", true);

    addChild(_content);
    if (const auto id = interstitialId()) promoDisplay(*id, _playlist.get("id").toText());

    _loadingWheel = LoadingAnimationFactory::getLoadingWheel(true);
    if (_loadingWheel) {
        _loadingWheel->setName("loadingWheel");
        positionLoadingCloseButton(_loadingWheel);
        _loadingWheel->play();
    }
    // The request's timer is finished by now, so the same member can be reused, and the cancel
    // calls elsewhere cover this delay too.
    timer = Loop::current().setTimeout(DELAY_BEFORE_CLOSE_BUTTON, [this] { onCloseButtonDelay(); });

    const auto playlist = MusicShopController::instance().getPlaylistByIdIncludeHidden(_playlist.get("id").toText());
    ITrophyIconView::setup(playlist, _content->getDescendantAs<MovieClip>("trophy"));
}

void BuyPlaylistInterstitial::loadPicture(const std::string& url, const std::string& holderName, bool shopImage) {
    auto holder = _content->getDescendant(holderName);
    if (!holder) return;
    // Pictures can arrive after the screen is gone; the guard stops the drawing then, and the
    // lambda holds no this.
    const auto draw = [alive = _life.guard()](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
        if (!alive.expired()) fillHolder(picture, container);
    };
    if (shopImage)
        PictureManager::loadShopImage(url, draw, holder);
    else
        PictureManager::loadImage(url, draw, holder, false, true);
}

void BuyPlaylistInterstitial::onCloseButtonDelay() {
    timer.cancel();
    displayTheCloseButton();
    if (_loadingWheel) {
        _loadingWheel->stop();
        _loadingWheel->setVisible(false);
    }
    // The waiting animation has stayed beneath the card until now. It is null if the answer came
    // at once.
    if (_loadingAnimation) _loadingAnimation->setVisible(false);
}

void BuyPlaylistInterstitial::onCheckItOut() {
    timer.cancel();
    // Everything the shop call needs is copied into locals, since closing may end the screen and
    // _playlist with it. A tracker "abc" gives the source "interstitial-abc"; an empty one gives
    // plain "interstitial" and is tracked as no value.
    const std::string tracker = _playlist.get("tracker").toText();
    const std::string source = tracker.empty() ? std::string(TRACKING_SOURCE) : std::string(TRACKING_SOURCE) + "-" + tracker;
    const std::string genreId = _playlist.get("id").toText();
    trackAction(tracker.empty() ? std::nullopt : std::optional<std::string>(tracker), "click");
    closeAndGoToHomeScreen();
    if (IShopController* shop = IShopController::installed()) shop->showPlaylistInfo(genreId, source);
}

void BuyPlaylistInterstitial::centreCard() {
    if (!_content) return;
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
}

void BuyPlaylistInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreCard();
}

void BuyPlaylistInterstitial::closeInterstitial() {
    timer.cancel();
    onClose();
}

void BuyPlaylistInterstitial::removedFromStage() {
    timer.cancel();
    // Makes an answer still on its way count for nothing and lets a later return to the stage
    // start a new request.
    _waiting = false;
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
