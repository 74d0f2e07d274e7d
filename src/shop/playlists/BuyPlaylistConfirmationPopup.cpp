/*
 * Works out price and discount once in the constructor, from the genre and its catalogue entry,
 * and dresses the popup accordingly. A discount above 0 makes configurePopup() choose the sale
 * frame, whose extra fields and colours setTextFieldsAndResize() then fills. Without a genre, a
 * catalogue entry or a lower price the popup keeps its plain look.
 */
#include "shop/playlists/BuyPlaylistConfirmationPopup.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "shop/ShopUIUtils.h"
#include "shop/playlists/PlaylistPopupTopGraphic.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with [genre, onSuccess, onFail].
QX_REGISTER_CLASS_WITH_ARGUMENTS(BuyPlaylistConfirmationPopup, "shop", [](const std::vector<qx::Value>& a) {
    // Arguments missing at the end of the list become a null genre or empty callback values. The
    // lambdas hold copies of the values, so they do not depend on the list after this call.
    auto genre = a.empty() ? nullptr : a[0].as<qx::Genre>();
    const qx::Value success = a.size() > 1 ? a[1] : qx::Value();
    const qx::Value fail = a.size() > 2 ? a[2] : qx::Value();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BuyPlaylistConfirmationPopup>(
        std::move(genre), [success] { qx::ScreenCallback::run(success); }, [fail] { qx::ScreenCallback::run(fail); }));
});

namespace qx {

namespace {

// Without a translation manager the key itself is shown.
std::string translate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

PlaylistPtr catalogueEntry(const std::string& id) {
    IMusicShopController* catalogue = IMusicShopController::installed();
    return catalogue ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr;
}

}  // namespace

// The base class is initialised before _genre, so genre still holds its pointer when getName() is
// called; the move happens only afterwards.
BuyPlaylistConfirmationPopup::BuyPlaylistConfirmationPopup(std::shared_ptr<Genre> genre, std::function<void()> onSuccess,
                                                           std::function<void()> onFail)
    : TwoButtonPopup(genre ? genre->getName() : std::string(), translate("BUY_PLAYLIST_ACCESS"), translate("BUY_IT"),
                     std::move(onSuccess), translate("NO_BTN"), std::move(onFail), std::string(PlaylistPopupTopGraphic::FRAME)),
      _genre(std::move(genre)) {
    _currentPrice = _genre ? _genre->getPrice() : 0;
    _playlist = _genre ? catalogueEntry(_genre->getId()) : nullptr;
    // The division drops fractions: 200 down to 150 gives 25, 300 down to 200 gives 33, and 200
    // down to 199 gives 0, which shows no sale. The check for a positive base price also keeps the
    // divisor from being zero.
    if (_playlist && _playlist->basePrice() > 0 && _currentPrice < _playlist->basePrice())
        _percentDiscount = (_playlist->basePrice() - _currentPrice) * 100 / _playlist->basePrice();
}

BuyPlaylistConfirmationPopup::~BuyPlaylistConfirmationPopup() = default;

MovieClipPtr BuyPlaylistConfirmationPopup::getView() {
    MovieClipPtr view = ClipLibrary::instance().create(LINKAGE);
    return view ? view : std::make_shared<MovieClip>();
}

void BuyPlaylistConfirmationPopup::configurePopup() {
    _clip->gotoAndStop(1);
    // The frame is chosen before any child is looked up, because a frame change can replace the
    // clip's children.
    if (_percentDiscount > 0) UIUtils::stopAtFrameLabel(*_clip, SALE_FRAME);
    auto top = _clip->getDescendantAs<MovieClip>("topGraphic");
    PlaylistPopupTopGraphic::show(top, _genre ? _genre->dynamicPicUrl() : std::string());
    addCoinsHeader(true);
    PlaylistPopupTopGraphic::showTrophyWhileInRace(top, _playlist);
    _yesButton = _clip->getChildByName("yesButton");
    _noButton = _clip->getChildByName("noButton");
}

void BuyPlaylistConfirmationPopup::setTextFieldsAndResize() {
    TwoButtonPopup::setTextFieldsAndResize();
    auto price = _clip->getDescendantAs<TextField>("additionalElement.price");
    // The price to pay is written with or without a sale; everything after the return below is for
    // the sale frame.
    if (price) FontManager::setFormatedText(price, std::to_string(_currentPrice));
    if (_percentDiscount <= 0 || !_playlist) return;
    // Despite its name, "newPrice" holds the regular price, the one struck through; the reduced
    // price is in "additionalElement.price".
    if (auto base = _clip->getDescendantAs<TextField>("newPrice")) {
        FontManager::setFormatedText(base, std::to_string(_playlist->basePrice()));
        if (const DisplayObjectPtr stroke = _clip->getChildByName("stroke")) ShopUIUtils::strikeThrough(*base, *stroke);
    }
    if (auto percentage = _clip->getDescendantAs<TextField>("savings.percentage"))
        FontManager::setFormatedText(percentage, UIUtils::formatPercent(_percentDiscount));
    // Without a sale controller the default colour is used, so a discounted playlist is still
    // tinted.
    IPackSaleController* sale = IPackSaleController::installed();
    const ColorTransform tint = sale ? sale->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
    if (price) {
        price->setTextColor(SALE_PRICE_GREY);
        price->setColorTransform(tint);
    }
    if (auto savings = _clip->getDescendant("savings.background")) savings->setColorTransform(tint);
    if (auto background = _clip->getDescendant("yesButton.background")) background->setColorTransform(tint);
    // The rim under the face a shade darker, not the plain button's green.
    if (auto rim = _clip->getDescendant("yesButton.rim")) {
        // Multipliers and offsets are both scaled, as a tint can carry its colour in either: at
        // 0.75 a red offset of 200 becomes 150. Alpha is not in the list, so the rim stays as
        // opaque as the tint makes it.
        ColorTransform darker = tint;
        for (double* channel : {&darker.redMultiplier, &darker.greenMultiplier, &darker.blueMultiplier, &darker.redOffset,
                                &darker.greenOffset, &darker.blueOffset})
            *channel *= RIM_SHADE;
        rim->setColorTransform(darker);
    }
}

}  // namespace qx
