/*
 * Sells one discounted subscription item from a page that fills itself in stages, then hands
 * control back to the game flow. The constructor asks the shop for its items and, once they
 * arrive, keeps the one named in the record's params; its price feeds both price labels, and fixed
 * prices stand in while there is none. Going on stage creates the clip, whose events trigger the
 * texts and buttons of each part. A purchase looks the item up again by its id, subscribes, and
 * closes the page whatever the outcome. Callbacks that touch the page depend on _life, which the
 * destructor ends.
 */
#include "shop/vip/ThreeStarOfferInterstitial.h"

#include <cstdio>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/value/ClassName.h"
#include "opponents/ICurrencyManager.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "playlists/MasteryManager.h"
#include "server/IGameHost.h"
#include "shop/ShopService.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"

// The record is the optional first argument; an empty argument list gives the page a default Value
// instead of reading past the end.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ThreeStarOfferInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ThreeStarOfferInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(ThreeStarOfferInterstitial);

namespace qx {

namespace {

ITranslationManager* translations() { return UIUtils::translationManager(); }

// A missing clip or field is skipped silently, so a layout without one of the parts still works.
// Without a translation manager the raw key is shown and the values are dropped.
void threeStarOfferInterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key, const Value& values = {}) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = translations())
        t->setText(field, key, values);
    else
        FontManager::setFormatedText(field, key);
}

// Replaces one occurrence only and leaves the text alone when the placeholder is absent. The
// inserted value is not scanned again, so a playlist name containing braces cannot cause a loop.
void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// The first item of the list with that store id.
VonoSubscriptionItemPtr firstWithStoreId(const std::vector<VonoSubscriptionItemPtr>& items, const std::string& storeId) {
    for (const auto& item : items)
        if (item && item->storeID() == storeId) return item;
    return nullptr;
}

// A value that is not a list gives an empty vector, and entries of another type are dropped, so
// callers get only non-null items.
std::vector<VonoSubscriptionItemPtr> itemsOf(const Value& list) {
    std::vector<VonoSubscriptionItemPtr> items;
    if (const Value::List* entries = list.asList())
        for (const Value& entry : *entries)
            if (auto item = entry.as<VonoSubscriptionItem>()) items.push_back(item);
    return items;
}

}  // namespace

std::string ThreeStarOfferInterstitial::productIdKey() { return std::string("productId").append("Apple").append("Free"); }

double ThreeStarOfferInterstitial::offerPrice(const std::optional<double>& price) { return price ? *price : FALLBACK_PRICE; }

double ThreeStarOfferInterstitial::regularPrice(const std::optional<double>& price) {
    // Twice the offer plus a cent keeps the usual price ending: 0.99 * 2 + 0.01 = 1.99, the same
    // as the fallback pair.
    return price ? *price * 2 + 0.01 : FALLBACK_REGULAR_PRICE;
}

ThreeStarOfferInterstitial::ThreeStarOfferInterstitial(Value record) : InterstitialScreen(std::move(record)) {
    ShopService* service = Vono::shopService();
    if (!service) return;
    // The answer may come after the page is gone, so the guard is tested before any member is
    // touched.
    service->getPurchasableVipItems()->onSuccess([this, alive = _life.guard()] {
        if (!alive.expired()) onPurchasesItemsGot();
    });
}

ThreeStarOfferInterstitial::~ThreeStarOfferInterstitial() { _life.end(); }

void ThreeStarOfferInterstitial::onPurchasesItemsGot() {
    // Both the record and a text id are needed. Anything else leaves _productId empty, and then a
    // purchase fails with NO_ITEM_ERROR.
    const Value id = interstitial ? interstitial->params.get(productIdKey()) : Value();
    _productId = id.isText() ? std::optional<std::string>(id.text()) : std::nullopt;
    ShopService* service = Vono::shopService();
    if (!_productId || !service) return;
    // There is no early exit, so if several cached items share the id, the last one supplies the
    // price.
    for (const auto& item : service->getCachedSubscriptionItems())
        if (item && item->storeID() == *_productId) _vonoSubscriptionItem = item;
}

// Empty until onPurchasesItemsGot has found the item; offerPrice and regularPrice turn that into
// their fallbacks.
std::optional<double> ThreeStarOfferInterstitial::itemPrice() const {
    if (!_vonoSubscriptionItem) return std::nullopt;
    return _vonoSubscriptionItem->price();
}

std::string ThreeStarOfferInterstitial::priceText(double price) const {
    if (ICurrencyManager* book = ICurrencyManager::installed()) return book->formatPriceForDisplay(price);
    // Without a currency manager the price is a bare number with two decimals, such as 0.99, and
    // no currency sign.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

void ThreeStarOfferInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // Taken before the picture and title steps, which both read it. Without a controller the page
    // goes on with no picture and no playlist name.
    if (IInterstitialController* controller = IInterstitialController::installed()) playlist = controller->getPlaylistInfo();
    _content = ClipLibrary::instance().create(CLIP);
    _content->setName("content");
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    centreContent();
    if (playlist && playlist->picUrl && !playlist->picUrl->empty()) showPlaylistImage();
    // The listeners are attached before the clip joins the stage, so an event raised as it starts
    // playing is not missed.
    _content->addEventListener("titleCreated", [this] { onTitleCreated(); }, _life);
    _content->addEventListener("bigBoxCreated", [this] { onBigBoxCreated(); }, _life);
    _content->addEventListener("fiftyPercentCreated", [this] { onFiftyPercentCreated(); }, _life);
    // Index 0 puts the content beneath whatever children the screen already has.
    addChildAt(_content, 0);
    if (IInterstitialController* controller = IInterstitialController::installed()) controller->updateOneTimeOffer(ONE_TIME_OFFER);
}

// Sets only the position, as the clip is placed by its centre; the scale stays as set when the
// page went on stage. The null check covers an orientation change that comes before the clip
// exists.
void ThreeStarOfferInterstitial::centreContent() {
    if (!_content) return;
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
}

void ThreeStarOfferInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

void ThreeStarOfferInterstitial::showPlaylistImage() {
    auto holder = _content->getDescendant("playlistImage");
    if (!holder) return;
    // A name is under the playlist pictures' folder; an address is used as it is.
    const std::string& name = *playlist->picUrl;
    const std::string url = PictureManager::isLoadableAddress(name) ? name : GameConfig::PLAYLIST_DIR_URL() + name;
    // Loading may outlast the page, hence the guard in the callback. The holder is passed along as
    // well, but the callback ignores that argument and finds it again through _content.
    PictureManager::loadImage(
        url,
        [this, alive = _life.guard()](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>&) {
            if (!alive.expired()) onPlaylistPictureLoaded(picture);
        },
        holder);
}

void ThreeStarOfferInterstitial::onPlaylistPictureLoaded(const BitmapDataPtr& picture) {
    auto holder = _content ? _content->getDescendantAs<DisplayObjectContainer>("playlistImage") : nullptr;
    if (!holder || !picture) return;
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setName("playlistPicture");
    // The size is forced after the bitmap has its picture, so an image of any proportions fills
    // the same 120 by 120 square, 10 units in from the holder's origin.
    bitmap->setWidth(PICTURE_SIZE);
    bitmap->setHeight(PICTURE_SIZE);
    bitmap->setX(PICTURE_OFFSET);
    bitmap->setY(PICTURE_OFFSET);
    holder->addChild(bitmap);
}

void ThreeStarOfferInterstitial::onTitleCreated() {
    threeStarOfferInterstitialSetKey(_content, "titleBox.title", "THREE_STAR_OFFER_TITLE");
    if (auto subtitle = _content->getDescendantAs<TextField>("titleBox.subtitle")) {
        // The count picks its form ("3 звезды").
        std::string text = translations() ? translations()->getText("STAR_OFFER_DESCRIPTION", Value::object({{"nb", 3}}))
                                          : "STAR_OFFER_DESCRIPTION";
        // Fills the count in if the translated text still carries the placeholder; otherwise this
        // changes nothing.
        replaceFirst(text, "{nb}", "3");
        if (playlist && playlist->name) replaceFirst(text, "{playlist}", *playlist->name);
        FontManager::setFormatedText(subtitle, text);
        // The text must be set before it is fitted, and fitted before it is centred, since each
        // step works on the result of the one before.
        UIUtils::autosize(subtitle);
        UIUtils::verticalCenterTextfield(*subtitle);
    }
    if (auto stars = _content->getDescendantAs<MovieClip>("titleBox.stars"))
        MasteryStarsHelper::setup(stars, MasteryManager::getMasteryFromXp(THREE_STARS_XP));
}

void ThreeStarOfferInterstitial::onBigBoxCreated() {
    threeStarOfferInterstitialSetKey(_content, "bigBox.oneTimeOffer", "THREE_STAR_OFFER_ONE_TIME");
    threeStarOfferInterstitialSetKey(_content, "bigBox.neverAgain", "THREE_STAR_OFFER_NEVER_AGAIN");
    threeStarOfferInterstitialSetKey(_content, "bigBox.VIP", "THREE_STAR_OFFER_VIP");
    threeStarOfferInterstitialSetKey(_content, "bigBox.oneWeek", "THREE_STAR_OFFER_ONE_WEEK");
    // The price is read when this event fires: with an item at 1.49 the label shows 2.99, and with
    // no item yet it shows 1.99.
    if (auto regular = _content->getDescendantAs<TextField>("bigBox.chatButton.text"))
        FontManager::setFormatedText(regular, priceText(regularPrice(itemPrice())));
    threeStarOfferInterstitialSetKey(_content, "bigBox.whatsVIP", "THREE_STAR_OFFER_WHATS_VIP");
    if (auto tag = _content->getDescendant("bigBox.chatButton")) ButtonHelper::setupButton(tag);
}

void ThreeStarOfferInterstitial::onFiftyPercentCreated() {
    threeStarOfferInterstitialSetKey(_content, "fiftyBadge.fiftyPercent", "THREE_STAR_OFFER_FIFTY_PERCENT");
    // The buy button has no event of its own here; it is wired together with the badge.
    onButtonCreated();
}

void ThreeStarOfferInterstitial::onButtonCreated() {
    if (auto buy = _content->getDescendant("buyButton")) {
        ButtonHelper::setupButton(buy);
        // The offer price goes in as the {price} value of the translated text, so the wording
        // around it belongs to the translation.
        threeStarOfferInterstitialSetKey(_content, "buyButton.text", "THREE_STAR_OFFER_BUY_TEXT",
               Value::object({{"price", priceText(offerPrice(itemPrice()))}}));
        buy->addEventListener(MouseEvent::CLICK, [this] { onBuy(); }, _life);
    }
    // The caption and the help button both lead to the same explanation; either may be absent from
    // the clip.
    for (const char* link : {"bigBox.whatsVIP", "bigBox.helpButton"})
        if (auto target = _content->getDescendant(link)) target->addEventListener(MouseEvent::CLICK, [this] { onWhatsVipClick(); }, _life);
}

void ThreeStarOfferInterstitial::onBuy() {
    // One purchase at a time: the overlay is up until it ends.
    if (_buying) return;
    // Set before any asynchronous work starts, so a second click is turned away until the result
    // callback clears it.
    _buying = true;
    UIUtils::playClick();
    trackAction(std::nullopt, "click");
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    const Guard alive = _life.guard();
    // The item is resolved first and only then subscribed to; a failed lookup skips the
    // subscription and goes straight to onResult.
    getDiscountedVIPOffer()
        ->chain([](const Value& item) {
            ShopService* service = Vono::shopService();
            return service ? service->subscribe(item.as<VonoSubscriptionItem>()) : Future::failed(Value("no shop service"));
        })
        ->onResult([this, alive] {
            // Bought, failed or abandoned: the game flow goes on.
            if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
            // The overlay belongs to the host, so it is removed before this test; otherwise a page
            // destroyed during the purchase would leave it up. Everything after the test uses
            // members.
            if (alive.expired()) return;
            _buying = false;
            signalCloseToGameFlow();
        });
}

// Gives a future of the item to buy, or one failed with NO_ITEM_ERROR when there is no id, no
// service or no match.
FuturePtr ThreeStarOfferInterstitial::getDiscountedVIPOffer() {
    // The id is copied so that the lookup captures no page pointer and can still run after the
    // page is destroyed.
    const std::optional<std::string> storeId = _productId;
    const auto pick = [storeId](const std::vector<VonoSubscriptionItemPtr>& items) -> FuturePtr {
        const auto item = storeId ? firstWithStoreId(items, *storeId) : nullptr;
        return item ? Future::completed(Value(item)) : Future::failed(Value(NO_ITEM_ERROR));
    };
    ShopService* service = Vono::shopService();
    if (!service) return Future::failed(Value(NO_ITEM_ERROR));
    const auto cached = service->getCachedSubscriptionItems();
    // A cache that holds anything is final: if the id is not in it, the lookup fails without
    // asking the shop again. Only an empty cache leads to a request.
    if (!cached.empty()) return pick(cached);
    return service->getPurchasableVipItems()->chain([pick](const Value& list) { return pick(itemsOf(list)); });
}

void ThreeStarOfferInterstitial::onWhatsVipClick() {
    UIUtils::playClick();
    // The page stays open underneath; nothing here signals a close.
    if (IInterstitialController* controller = IInterstitialController::installed()) controller->showVipPopUp();
}

void ThreeStarOfferInterstitial::removedFromStage() {
    // Reported on every removal, bought or not, and before the base class does its own teardown.
    if (IInterstitialController* controller = IInterstitialController::installed()) controller->storeStarInterstitialInfo(3);
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
