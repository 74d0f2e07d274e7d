/*
 * Asks whether the player liked a playlist and, if so, offers it for sale. onAddedToStage()
 * requests the details, onDetails() stores them in _playlistInfo and _coinPack, and
 * showThumbsCard() puts up the question. A dislike fades the card out and closes; a like shrinks
 * the picture, and onCollapsed() then shows the offer card or asks for a choice between VIP and
 * coins. Both cards stay on stage during the offer, the first one supplying the picture and
 * savings badge. _life guards listeners and outside answers, while _animations owns the tweens and
 * ends on removal from the stage.
 */
#include "shop/vip/BuyTriedPlaylistInsterstitial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IInterstitialManager.h"
#include "server/IPlaylistPurchaseManager.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BuyTriedPlaylistInsterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BuyTriedPlaylistInsterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BuyTriedPlaylistInsterstitial);

namespace qx {

namespace {

void buyTriedPlaylistInsterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key, const Value& values = {}) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    // Without a translation manager the bare key is shown and the values go unused.
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

void setPlain(const MovieClipPtr& clip, const char* path, const std::string& text) {
    if (auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr) FontManager::setFormatedText(field, text);
}

// A loaded picture as a smoothed square of the holder's side, in whole units; the holder's
// placeholder art hidden.
void fitIntoSquare(const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
    if (!holder || !picture) return;
    const double scale = holder->scaleX() != 0 ? holder->scaleX() : 1;
    // The width alone sets both sides: 151 wide at scale 2 is 75.5 in the holder's units, floored
    // to 75.
    const double side = std::floor(holder->width() / scale);
    // Runs before the bitmap is added, otherwise the new picture would be hidden along with the
    // placeholder.
    for (int i = 0; i < holder->numChildren(); ++i) holder->getChildAt(i)->setVisible(false);
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setName("picture");
    bitmap->setWidth(side);
    bitmap->setHeight(side);
    holder->addChild(bitmap);
}

DisplayObjectPtr childOf(const MovieClipPtr& clip, const std::string& path) { return clip ? clip->getDescendant(path) : nullptr; }

}  // namespace

std::string BuyTriedPlaylistInsterstitial::percentageOff(int regular, int offered) {
    // Guards the division below; a regular price of zero or less reads as no discount.
    if (regular <= 0) return UIUtils::formatPercent(0);
    // The 100.0 makes the sum a floating-point one, and the cast drops the fraction: 30 down to 20
    // is 33.33, shown as 33. In whole numbers 10 / 30 would already be 0.
    return UIUtils::formatPercent(static_cast<int>(100.0 * (regular - offered) / regular));
}

BuyTriedPlaylistInsterstitial::BuyTriedPlaylistInsterstitial(Value record) : InterstitialScreen(std::move(record)) {
    // The close button is held back while the thumbs are shown; showOfferCard() brings it in.
    displayCloseButton = false;
}

BuyTriedPlaylistInsterstitial::~BuyTriedPlaylistInsterstitial() {
    // Timer and tween callbacks hold a bare this, so both are ended before the members they use
    // are destroyed.
    timer.cancel();
    _animations.end();
    _life.end();
}

void BuyTriedPlaylistInsterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // _answered keeps a screen that has had its reply from asking again when it returns to the
    // stage. After a time-out or a removal while waiting it is still false, so a new request is
    // made.
    if (_waiting || _answered) return;
    _waiting = true;
    // Added before the request, so that even a reply arriving inside the call finds the animation
    // in place to remove.
    _loadingAnimation = LoadingAnimationFactory::createLoadingAnimation(UIUtils::stageWidth(), UIUtils::stageHeight(), true);
    _loadingAnimation->setName("loadingAnimation");
    addChild(_loadingAnimation);
    // Each showing counts twice in the display history.
    if (const auto id = interstitialId())
        if (IInterstitialManager* manager = IInterstitialManager::installed()) manager->onDisplayed(*id);
    // Armed before the request for the same reason: onDetails() can then cancel it. With no
    // controller installed, this is what closes the screen.
    timer = Loop::current().setTimeout(REQUEST_TIME_OUT, [this] {
        timer.cancel();
        _waiting = false;
        closeInterstitial();
    });
    const std::string deviceType = DeviceUtil::isAndroid() ? "Android" : "iOS";
    if (IInterstitialController* controller = IInterstitialController::installed())
        controller->consumeAndGetPlaylistInfo(
            [this, alive = _life.guard()](const ServerCallEventPtr& event) {
                if (!alive.expired()) onDetails(event);
            },
            deviceType);
}

void BuyTriedPlaylistInsterstitial::onDetails(const ServerCallEventPtr& event) {
    timer.cancel();
    // A reply after the time limit or after removal is ignored and leaves _answered false.
    if (!_waiting) return;
    _waiting = false;
    _answered = true;
    if (!stage()) return;
    UIUtils::removeFromParent(_loadingAnimation);
    Value reply;
    // A missing event or unreadable JSON leaves reply at its default, so both end in the check for
    // details below, like a reply without them.
    if (event) {
        const Either parsed = Json::parse(event->target.data);
        if (parsed.isLeft())
            Logger::deprecatedError("Playlist Details", "Wrong data sent");
        else
            reply = parsed.getRight();
    }
    const Value& details = reply.get("details");
    if (!details.isObject()) {
        // The showing is tracked without a playlist id, as no playlist is known.
        if (const auto id = interstitialId())
            if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, *id);
        closeInterstitial();
        return;
    }
    // The cards, prices and tracking below dereference _playlistInfo unchecked, so it must be set
    // before the first card is shown.
    _playlistInfo.emplace(details);
    const Value& pack = reply.get("coinPack");
    // Null, an empty object and an empty text all mean no coin pack. Anything else switches
    // onKeepIt() to the promo purchase.
    if (!pack.isNull() && !(pack.isObject() && pack.empty()) && !(pack.isText() && pack.text().empty())) {
        _coinPack = pack;
        _isPromo = true;
    }
    showThumbsCard();
    if (const auto id = interstitialId())
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, *id, _playlistInfo->id);
}

void BuyTriedPlaylistInsterstitial::showThumbsCard() {
    _contentB = ClipLibrary::instance().create(THUMBS_CLIP);
    _contentB->setName("contentB");
    _contentB->setScaleX(UIUtils::scaleRatio);
    _contentB->setScaleY(UIUtils::scaleRatio);
    centreCards();
    // Stays hidden through the question; showOfferCard() reveals this same badge if there is a
    // discount.
    if (auto savings = childOf(_contentB, "savings")) savings->setVisible(false);
    buyTriedPlaylistInsterstitialSetKey(_contentB, "title", "POP_UP_THUMBS_UP_DOWN_TITLE", Value::object({{"playlist", _playlistInfo->name}}));
    buyTriedPlaylistInsterstitialSetKey(_contentB, "didntLike.textfield", "DIDNT_LIKE");
    buyTriedPlaylistInsterstitialSetKey(_contentB, "likedIt.textfield", "LIKED_IT");

    // dynamicPicUrl is used whole when present; otherwise picUrl is appended to the picture
    // directory.
    const std::string url = !_playlistInfo->dynamicPicUrl.empty() ? _playlistInfo->dynamicPicUrl
                                                                   : GameConfig::PLAYLIST_BIG_DIR_URL() + _playlistInfo->picUrl;
    if (auto holder = childOf(_contentB, "playlistImg.playlist"))
        PictureManager::loadShopImage(
            url,
            [alive = _life.guard()](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                if (!alive.expired()) fitIntoSquare(picture, container);
            },
            holder);
    if (auto trophy = childOf(_contentB, "playlistImg.trophy")) trophy->setVisible(_playlistInfo->hasMasteryRace);

    for (const char* name : {"didntLike", "likedIt"})
        if (auto button = _contentB->getDescendantAs<MovieClip>(name)) {
            // Rests the thumb on frame 1; the answer handlers play it on from frame 2.
            button->gotoAndStop(1);
            // The conversion to std::string compares the characters; two bare pointers would
            // compare addresses.
            const bool liked = std::string(name) == "likedIt";
            button->addEventListener(MouseEvent::CLICK, [this, liked] { liked ? onLikedIt() : onDidntLike(); }, _life);
        }
    addChild(_contentB);
    playEntryAnimation();
}

void BuyTriedPlaylistInsterstitial::playEntryAnimation() {
    // Ties every tween below to _animations, which removedFromStage() and the destructor end.
    const Guard owner = _animations.guard();
    const auto part = [this](const char* name) { return childOf(_contentB, name); };
    // Starting values are set before the card is added to the stage, so it doesn't flash up
    // complete ahead of its entry.
    for (const char* name : {"title", "shadow", "background"})
        if (auto p = part(name)) p->setAlpha(0);
    // savings is shrunk here but gets no tween below, as it is hidden until the offer scales it
    // up.
    for (const char* name : {"didntLike", "likedIt", "playlistImg", "savings"})
        if (auto p = part(name)) {
            p->setScaleX(0);
            p->setScaleY(0);
        }
    if (auto shadow = part("shadow")) shadow->setScaleX(0);
    // Picture, title and shadow start at 0.5 and end at 1, when didntLike begins; likedIt follows
    // at 1.2 and ends the entry at 1.7.
    if (auto p = part("playlistImg"))
        Tween::to(p, 0.5, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}}, {.delay = 0.5, .ease = "popUp", .owner = owner});
    if (auto p = part("title")) Tween::to(p, 0.5, {{"alpha", 1}}, {.delay = 0.5, .ease = "strongOut", .owner = owner});
    if (auto p = part("shadow")) Tween::to(p, 0.5, {{"scaleX", 1}, {"alpha", 1}}, {.delay = 0.5, .ease = "popUp", .owner = owner});
    if (auto p = part("didntLike")) Tween::to(p, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, {.delay = 1, .ease = "popUp", .owner = owner});
    if (auto p = part("likedIt")) Tween::to(p, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, {.delay = 1.2, .ease = "popUp", .owner = owner});
}

void BuyTriedPlaylistInsterstitial::onLikedIt() {
    const Guard owner = _animations.guard();
    const auto part = [this](const char* name) { return childOf(_contentB, name); };
    // Blocks a second tap and a tap on the other thumb, so only one answer is played and tracked.
    _contentB->setMouseChildren(false);
    if (auto liked = _contentB->getDescendantAs<MovieClip>("likedIt")) {
        liked->gotoAndPlay(2);
        Tween::to(liked, 0.8, {{"scaleX", 1.4}, {"scaleY", 1.4}}, {.ease = "popUp", .owner = owner});
        // Starts at 0.5 while the same clip is still growing until 0.8; overwrite = false lets
        // both tweens run together.
        Tween::to(liked, 0.5, {{"alpha", 0}}, {.delay = 0.5, .overwrite = false, .owner = owner});
    }
    if (auto other = part("didntLike")) Tween::to(other, 0.8, {{"alpha", 0}}, {.owner = owner});
    for (const char* label : {"didntLike.textfield", "likedIt.textfield"})
        if (auto p = part(label)) Tween::to(p, 0.3, {{"alpha", 0}}, {.owner = owner});
    if (auto title = part("title"))
        Tween::to(title, 0.8, {{"alpha", 0}, {"y", title->y() + 30}}, {.delay = 0.5, .owner = owner});
    if (auto shadow = part("shadow")) Tween::to(shadow, 0.8, {{"alpha", 0}}, {.delay = 0.5, .owner = owner});
    // This tween ends at 0.5 + 0.8 = 1.3, together with title and shadow and after the thumbs have
    // faded, so onCollapsed() removes parts no longer seen. A clip without the picture goes on at
    // once.
    if (auto picture = part("playlistImg"))
        Tween::to(picture, 0.8, {{"width", COLLAPSED_SIZE}, {"height", COLLAPSED_SIZE}, {"y", COLLAPSED_Y}},
                  {.delay = 0.5, .ease = "cardCollapse", .owner = owner, .onComplete = [this] { onCollapsed(); }});
    else
        onCollapsed();
}

void BuyTriedPlaylistInsterstitial::onCollapsed() {
    // playlistImg and savings are left in place because the offer card uses them. The labels are
    // looked up through their buttons, so they come before them in the list.
    for (const char* name : {"didntLike.textfield", "likedIt.textfield", "content", "didntLike", "likedIt", "shadow"})
        UIUtils::removeFromParent(childOf(_contentB, name));
    trackAction(_playlistInfo->id, "like");
    IGameHost* host = IGameHost::installed();
    // Without a host the plain offer card is shown.
    if (host && host->shouldShowVipUpsellPromos()) {
        IInterstitialController* controller = IInterstitialController::installed();
        // A missing controller is treated as a failed choice, so it takes the same way to
        // onKeepIt() as choosing coins.
        const FuturePtr choice = controller ? controller->showVipVsBuyAccessInterstitial() : Future::failed(Value("no interstitials"));
        // Coins chosen: the purchase starts at once, without the offer card.
        choice->onError([this, alive = _life.guard()] {
            if (!alive.expired()) onKeepIt();
        });
        return;
    }
    showOfferCard();
}

void BuyTriedPlaylistInsterstitial::onDidntLike() {
    const Guard owner = _animations.guard();
    const auto part = [this](const char* name) { return childOf(_contentB, name); };
    // As with a like, further taps are shut out once an answer is given.
    _contentB->setMouseChildren(false);
    if (auto other = _contentB->getDescendantAs<MovieClip>("didntLike")) {
        other->gotoAndPlay(2);
        Tween::to(other, 0.8, {{"scaleX", 1.4}, {"scaleY", 1.4}}, {.ease = "popUp", .owner = owner});
        Tween::to(other, 0.5, {{"alpha", 0}}, {.delay = 0.4, .overwrite = false, .owner = owner});
    }
    for (const char* label : {"didntLike.textfield", "likedIt.textfield"})
        if (auto p = part(label)) Tween::to(p, 0.3, {{"alpha", 0}}, {.owner = owner});
    for (const char* name : {"title", "shadow", "playlistImg"})
        if (auto p = part(name)) Tween::to(p, 0.5, {{"alpha", 0}}, {.delay = 0.5, .owner = owner});
    // Shared by the tween's end and the direct call below, so tracking and closing happen either
    // way.
    const auto done = [this] {
        UIUtils::removeFromParent(_contentB);
        trackAction(_playlistInfo->id, "dontlike");
        closeInterstitial();
    };
    // If the clip has no likedIt, no tween would report its end, and the screen is closed
    // directly.
    if (auto liked = part("likedIt"))
        Tween::to(liked, 0.8, {{"alpha", 0}}, {.owner = owner, .onComplete = done});
    else
        done();
}

int BuyTriedPlaylistInsterstitial::offeredPrice() const {
    IGameHost* host = IGameHost::installed();
    const bool vip = host && host->isCurrentUserVip();
    // With a regular price of 200 and 150 after discount, a VIP is offered 150 and others 200. No
    // host counts as not VIP.
    return vip ? _playlistInfo->priceAfterDiscount : _playlistInfo->regularPrice;
}

bool BuyTriedPlaylistInsterstitial::showsDiscount() const {
    IGameHost* host = IGameHost::installed();
    // Both conditions are needed: a non-VIP sees no discount on a discounted playlist, nor does a
    // VIP on one at full price.
    return host && host->isCurrentUserVip() && _playlistInfo->isDiscounted();
}

void BuyTriedPlaylistInsterstitial::showOfferCard() {
    // Settled once at the start, so button, badge and texts of this card agree with each other.
    const bool discount = showsDiscount();
    const int offered = offeredPrice();
    _contentA = ClipLibrary::instance().create(OFFER_CLIP);
    _contentA->setName("contentA");
    centreCards();
    displayTheCloseButton();
    // Starts from nothing and grows to scaleRatio, the scale the thumbs card has from the
    // beginning.
    _contentA->setScaleX(0);
    _contentA->setScaleY(0);
    Tween::to(_contentA, 0.2, {{"scaleX", UIUtils::scaleRatio}, {"scaleY", UIUtils::scaleRatio}}, {.ease = "popUp", .owner = _animations.guard()});

    buyTriedPlaylistInsterstitialSetKey(_contentA, "title", "EXPAND_MUSIC_COLLECTION_LABEL");
    if (auto name = _contentA->getDescendantAs<TextField>("playlistName")) {
        FontManager::setFormatedText(name, _playlistInfo->name);
        UIUtils::autosize(name);
        UIUtils::verticalCenterTextfield(*name);
    }

    auto ownKeep = _contentA->getDescendantAs<MovieClip>("keepButton");
    if (discount) {
        // The clip's own button has the discount price field, so it is kept only for a discount.
        _keepButton = ownKeep;
        setPlain(_keepButton, "discountPriceText", std::to_string(offered));
    } else {
        // At full price a button from another clip takes over the position of the card's own,
        // which is hidden, stopped and closed to taps.
        _keepButton = ClipLibrary::instance().create(NO_DISCOUNT_BUTTON_CLIP);
        _keepButton->setName("keepButtonNoDiscount");
        if (ownKeep) {
            _keepButton->setX(ownKeep->x());
            _keepButton->setY(ownKeep->y());
            ownKeep->setVisible(false);
            ownKeep->stop();
            ownKeep->setMouseEnabled(false);
            ownKeep->setMouseChildren(false);
        }
        _contentA->addChild(_keepButton);
    }
    if (_keepButton) {
        buyTriedPlaylistInsterstitialSetKey(_keepButton, "keepItText", "KEEP_IT_FOR");
        // Set for both buttons: beside the discount price it is the old price, otherwise the price
        // to pay.
        setPlain(_keepButton, "originalPriceText", std::to_string(_playlistInfo->regularPrice));
        ButtonHelper::setupButton(_keepButton);
        _keepButton->addEventListener(MouseEvent::CLICK, [this] { onKeepIt(); }, _life);
    }
    loadAlbums();
    UIUtils::removeFromParent(childOf(_contentA, "bigImage"));
    addChild(_contentA);
    // The collapsed picture stands as the offer's picture.
    if (_contentB) {
        // Adding it again moves it above the offer card. Its mouse input is switched off so that
        // it doesn't catch taps meant for the offer's button.
        addChild(_contentB);
        _contentB->setMouseChildren(false);
        _contentB->setMouseEnabled(false);
    }
    if (auto savings = childOf(_contentA, "savings")) savings->setVisible(false);
    if (discount) {
        // The badge belongs to the thumbs card, next to the collapsed picture; the offer card's
        // own one is hidden above. A price of 200 offered at 150 reads 25 percent.
        if (auto badge = childOf(_contentB, "savings")) {
            setPlain(_contentB, "savings.percentage", percentageOff(_playlistInfo->regularPrice, offered));
            badge->setVisible(true);
            badge->setScaleX(0);
            badge->setScaleY(0);
            Tween::to(badge, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = "popUp", .owner = _animations.guard()});
        }
        buyTriedPlaylistInsterstitialSetKey(_contentA, "oneTimeOfferText", "ONE_TIME_VIP_ONLY");
    } else if (auto oneTime = childOf(_contentA, "oneTimeOfferText")) {
        oneTime->setVisible(false);
    }
    // The close button above the cards.
    if (_closeButton) addChild(_closeButton);
}

void BuyTriedPlaylistInsterstitial::loadAlbums() {
    const Value& albums = _playlistInfo->albumPics;
    // Limits the count to MAX_ALBUMS and turns a value that isn't a list into 0.
    const int shown = std::min<int>(MAX_ALBUMS, albums.isList() ? static_cast<int>(albums.size()) : 0);
    for (int i = 0; i < shown; ++i) {
        // Holder names count from 1, the list from 0: the first picture goes into album1.
        auto holder = childOf(_contentA, "album" + std::to_string(i + 1));
        if (!holder) continue;
        PictureManager::loadImage(
            GameConfig::ALBUM_COVER_DIR_URL() + albums[static_cast<std::size_t>(i)].toText(),
            [alive = _life.guard()](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                if (!alive.expired()) fitIntoSquare(picture, container);
            },
            holder, false, true);
    }
}

void BuyTriedPlaylistInsterstitial::onKeepIt() {
    UIUtils::playClick();
    // Worked out again here because this method also runs straight from the coins choice, without
    // an offer card.
    const int offered = offeredPrice();
    GenrePtr genre = _playlistInfo->genre;
    // Writes the offered price into the genre before it is handed to the purchase, so a VIP's
    // discount goes along with it.
    if (genre) genre->fillFromObject(Value::object({{"price", offered}}));
    IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed();
    // With no purchase manager the attempt ends as a cancelled one and the screen closes.
    if (!purchases) {
        onPurchaseCancelled();
        return;
    }
    // The outcome may come after the screen is gone, so both handlers check this guard before
    // using this.
    const Guard alive = _life.guard();
    const auto complete = [this, alive] {
        if (!alive.expired()) onPurchaseComplete();
    };
    const auto cancel = [this, alive] {
        if (!alive.expired()) onPurchaseCancelled();
    };
    // The promo route also takes the coin pack and receives the handlers as arguments; the plain
    // route returns a future they are attached to.
    if (_isPromo) {
        purchases->makePromoPlaylistPurchase(genre, _coinPack, REFERENCE_SCREEN, PURCHASE_SCENARIO, PURCHASE_SOURCE, complete, cancel);
        return;
    }
    purchases->makePlaylistPurchaseWithFuture(genre, REFERENCE_SCREEN, PURCHASE_SCENARIO, PURCHASE_SOURCE)
        ->onSuccess(complete)
        ->onError(cancel);
}

void BuyTriedPlaylistInsterstitial::onPurchaseComplete() {
    timer.cancel();
    // The "click" is tracked for a completed purchase, not for the tap on the button; a cancelled
    // one closes without it.
    trackAction(_playlistInfo->id, "click");
    closeInterstitial();
}

void BuyTriedPlaylistInsterstitial::onPurchaseCancelled() {
    timer.cancel();
    closeInterstitial();
}

void BuyTriedPlaylistInsterstitial::closeInterstitial() {
    timer.cancel();
    onClose();
}

void BuyTriedPlaylistInsterstitial::onClose() {
    // The screen closes once, however many ways lead there.
    if (_closed) return;
    // Set before the base's call, so a further onClose() made during closing returns at once.
    _closed = true;
    InterstitialScreen::onClose();
}

void BuyTriedPlaylistInsterstitial::centreCards() {
    // Before the offer _contentA is null and is skipped; afterwards both cards share one centre,
    // which keeps the collapsed picture in place on the offer.
    for (const auto& card : {_contentA, _contentB})
        if (card) {
            card->setX(UIUtils::stageWidth() / 2.0);
            card->setY(UIUtils::stageHeight() / 2.0);
        }
}

void BuyTriedPlaylistInsterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreCards();
}

void BuyTriedPlaylistInsterstitial::removedFromStage() {
    timer.cancel();
    // A reply still on its way is then ignored by onDetails().
    _waiting = false;
    // Ends the tweens of a card leaving the stage, so a half-played answer doesn't go on to the
    // next step.
    _animations.end();
    InterstitialScreen::removedFromStage();
    UIUtils::removeChildren(*this);
}

}  // namespace qx
