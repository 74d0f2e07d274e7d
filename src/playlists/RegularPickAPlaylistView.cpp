/*
 * Draws the parts of the playlist pick screen and wires their taps to the callbacks, the shop and
 * the tracker. The slot and its divider go into the content container, the banner goes into that
 * container's parent, and the header and footer are left for the caller to place. The banner takes
 * its height from the divider, so checkToasts() belongs after createFeatureContent() and needs the
 * content to have a parent already. A shared lifetime bounds the slot's removal signal and the
 * banner's tweens.
 */
#include "platform/TextCase.h"
#include "playlists/RegularPickAPlaylistView.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "platform/tween/Tween.h"
#include "server/IShopController.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "tracking/TrackerController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ToastsHelper.h"

namespace qx {

namespace {

constexpr const char* VIP_PLACEHOLDER = "{myvip}";
// Counted inside the placeholder, where 0 is the opening brace and 5 the letter p. A placeholder
// found at 10 therefore gives character 15 of the whole text.
constexpr int VIP_PLACEHOLDER_CHARACTER = 5;  // the sixth, from 0

std::string regularPickAPlaylistViewTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

// A missing field is skipped, and without a translation manager the field keeps the text it has.
void regularPickAPlaylistViewSetText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool resize = true,
             bool center = true) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values, resize, center);
}

// The click is reported under the same promotion name that setupVipLine() reports as displayed, so
// the two can be matched.
void openVipShop() {
    UIUtils::playClick();
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(RegularPickAPlaylistView::VIP_PICK);
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::OFFER, RegularPickAPlaylistView::VIP_PICK, "click");
}

}  // namespace

RegularPickAPlaylistView::RegularPickAPlaylistView(DisplayObjectContainerPtr content) : _content(std::move(content)) {}

RegularPickAPlaylistView::~RegularPickAPlaylistView() = default;

// --- Header

void RegularPickAPlaylistView::createHeader(bool showBackButton, Action onBackClick) {
    _header = ClipLibrary::instance().create(HEADER_LINKAGE);
    if (!_header) _header = std::make_shared<MovieClip>();
    auto title = _header->getDescendantAs<TextField>("headerText");
    if (title) {
        // The title ends a gap short of the coin display.
        if (auto coins = _header->getChildByName("coins")) {
            // The bounds' x is added because the coin art need not begin at its clip's origin.
            // With the clip at 480, bounds starting at -10 and the title at 100, the width is
            // capped at 470 - 24 - 100 = 346. A title that is already narrower keeps its width.
            const double coinsLeft = coins->x() + coins->getBounds(coins.get()).x;
            title->setWidth(std::min(title->width(), coinsLeft - TITLE_COINS_GAP - title->x()));
        }
        // The place and height are kept before the first writing, because fitting and centring can
        // change them and writeTitle() starts again from these values.
        _titleY = title->y();
        _titleHeight = title->height();
        _titleText = TextCase::toUpper(regularPickAPlaylistViewTranslate("PLAYLIST_TITLE"));
        writeTitle(title);
    }
    if (auto cash = _header->getDescendantAs<TextField>("coins.cashValue")) {
        // The cash field is registered for amount updates only while the header is on the stage.
        // The listeners hold it weakly, so they do not prolong its life.
        std::weak_ptr<TextField> weak = cash;
        _header->addEventListener(DisplayEventType::ADDED_TO_STAGE, [weak] {
            if (auto field = weak.lock()) CashAmountUIManager::addInstance(field);
        });
        _header->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [weak] {
            if (auto field = weak.lock()) CashAmountUIManager::removeInstance(field);
        });
    }
    _header->setScaleX(UIUtils::widthScaleRatio);
    _header->setScaleY(UIUtils::widthScaleRatio);
    if (auto back = _header->getDescendantAs<MovieClip>("backButton")) {
        back->setVisible(showBackButton);
        if (showBackButton && title) {
            // The title's letters keep half their size from the back arrow's ink.
            const DisplayObjectPtr arrow = back->getChildByName("arrow");
            // The edge is measured in the header's own space, so the scale set on the header above
            // does not enter into it. Without an arrow child the whole back button is measured.
            const double arrowRight = (arrow ? *arrow : static_cast<DisplayObject&>(*back)).getBounds(_header.get()).right();
            // An arrow ending at 70 and a text size of 40 ask for letters from 90 on. The box
            // starts one gutter further left, as a text field insets its text by that much. A
            // style without a size adds nothing.
            const double clear = arrowRight + title->defaultTextFormat().size.value_or(0) * TITLE_BACK_SHARE - TextEngine::GUTTER;
            // Only the left edge moves. The right edge is passed on unchanged, so the gap to the
            // coins survives.
            if (title->x() < clear) fitTitle(clear, title->x() + title->width());
        }
        if (showBackButton) {
            ButtonHelper::setupButton(back);
            back->addEventListener(MouseEvent::CLICK, [action = std::move(onBackClick)] {
                if (action) action();
            });
        } else if (title) {
            title->setX(TITLE_X_WITHOUT_BACK);
        }
    }
}

// Restoring the box first makes the call repeatable: a second fit would otherwise start from a box
// already shifted by the first. The text is written again so that it can be sized to the current
// width, and it is centred only when autosize reports true.
void RegularPickAPlaylistView::writeTitle(const std::shared_ptr<TextField>& title) const {
    title->setY(_titleY);
    title->setHeight(_titleHeight);
    FontManager::setFormatedText(title, _titleText);
    if (UIUtils::autosize(title)) UIUtils::verticalCenterTextfield(*title);
}

// Both edges are in the header's unscaled units. Nothing happens before createHeader(), without a
// title field or when the span is empty.
void RegularPickAPlaylistView::fitTitle(double left, double right) {
    auto title = _header ? _header->getDescendantAs<TextField>("headerText") : nullptr;
    if (!title || right <= left) return;
    title->setX(left);
    title->setWidth(right - left);
    writeTitle(title);
}

double RegularPickAPlaylistView::headerHeight() const { return _header ? _header->height() : 0; }

// --- Fourth slot

double RegularPickAPlaylistView::createFeatureContent(FourthSlotButton::ClickCallback clickCallback, bool forcePurchasePlaylist) {
    // 1.
    if (_freeGenreButton) {
        // The old slot is disconnected before it is replaced, so a late request from it cannot
        // remove its successor.
        _slotRemoval.disconnect();
        if (_freeGenreButton->parent() == _content.get()) _content->removeChild(_freeGenreButton);
    }
    // 2.
    _freeGenreButton = std::make_shared<FourthSlotButton>();
    _content->addChild(_freeGenreButton);
    // The connection is made before init(), so a removal request raised during init() is also
    // passed on. Each slot can relay it once.
    _slotRemoval = _freeGenreButton->requestRemove().addOnce([this] { _remove4thSlot.dispatch(); }, _lifetime);
    _freeGenreButton->init(forcePurchasePlaylist, std::move(clickCallback));
    // 3.
    if (_divider) UIUtils::removeFromParent(_divider);
    // 4.
    _freeGenreButton->setY(ITEM_MARGIN_BOTTOM);
    // The cover is read after init(), and a slot without one counts as 0 high.
    const double coverHeight = _freeGenreButton->cover() ? _freeGenreButton->cover()->height() : 0;
    _divider = ClipLibrary::instance().create(DIVIDER_LINKAGE);
    if (!_divider) _divider = std::make_shared<MovieClip>();
    _divider->setY(ITEM_MARGIN_BOTTOM + coverHeight + DIVIDER_GAP);
    _content->addChild(_divider);
    // The result is where the next content may start, in content units. A cover 200 high puts the
    // divider at 30 + 200 + 20 = 250, and a divider 2 high gives 250 + 2 + 10 = 262.
    return _divider->y() + _divider->height() + BELOW_DIVIDER;
}

// --- Footer

PickPlaylistFooterPtr RegularPickAPlaylistView::createFooter(Action clickCallback) {
    // 1.
    _footer = std::make_shared<PickPlaylistFooter>();
    regularPickAPlaylistViewSetText(_footer->pickGenreButton()->getDescendantAs<TextField>("text"), "SHUFFLE_PLAYLIST");
    if (!UserCategory::isEarly()) {
        // 2.
        setupVipLine(*_footer);
    } else {
        // 3.
        _footer->vipTextfield()->setVisible(false);
        _footer->vipIcon()->setVisible(false);
        // With the VIP line hidden, the second button moves to sit 20 below the first one.
        _footer->moreGenreButton()->setY(PickPlaylistFooter::PICK_BUTTON_Y + _footer->pickGenreButton()->height() +
                                         EARLY_MORE_BUTTON_GAP);
    }
    // 4.
    const MovieClipPtr& more = _footer->moreGenreButton();
    regularPickAPlaylistViewSetText(more->getDescendantAs<TextField>("textfield"), "PLAYLIST_HEADER");
    more->setMouseChildren(false);
    UIUtils::stopAllClips(*more);
    more->addEventListener(MouseEvent::CLICK, [action = std::move(clickCallback)] {
        if (action) action();
    });
    ButtonHelper::setupButton(more);
    return _footer;
}

// The line is written twice. The first text serves to find where the placeholder falls once the
// field has been sized, and the icon is placed there; the second replaces the placeholder with
// nothing and does not resize, so the measured place still fits the letters.
void RegularPickAPlaylistView::setupVipLine(PickPlaylistFooter& footer) {
    const auto& field = footer.vipTextfield();
    const auto& icon = footer.vipIcon();
    // 1.
    regularPickAPlaylistViewSetText(field, "PICK_PLAYLIST_VIP", {}, true, false);
    // 2.
    const std::string text = field->text();
    // When the translation has no placeholder, or the character has no bounds, the icon stays
    // where the art put it.
    const std::size_t at = text.find(VIP_PLACEHOLDER);
    if (at != std::string::npos)
        if (auto box = field->getCharBoundaries(static_cast<int>(at) + VIP_PLACEHOLDER_CHARACTER))
            icon->setX(field->x() + box->x + VIP_ICON_OFFSET);
    // 3.
    regularPickAPlaylistViewSetText(field, "PICK_PLAYLIST_VIP", Value::object({{"myvip", ""}}), false, false);
    // 4. and 5.
    field->addEventListener(MouseEvent::CLICK, [] { openVipShop(); });
    // The icon and the text open the same shop, so the pair acts as one button.
    icon->addEventListener(MouseEvent::CLICK, [] { openVipShop(); });
    ButtonHelper::setupTextFieldActingLikeButton(field, true);
    ButtonHelper::setupTextActingLikeButton(icon, field, true);
    // 6.
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::OFFER, VIP_PICK);
}

// --- Banner

void RegularPickAPlaylistView::checkToasts(double maskHeight) {
    // 1.
    if (!UserStatusService::isThirdPvpQuizComplete()) return;
    // 2.
    MovieClipPtr banner = ToastsHelper::shouldShowToast();
    // The banner hangs beside the content, not inside it, so the content's scale does not apply to
    // it. Content that is not yet attached has no parent, and no banner is built.
    DisplayObjectContainer* screen = _content ? _content->parent() : nullptr;
    if (!banner || !screen) return;
    // 3. Below the top safe area, so that the banner never covers the header of a notched phone.
    const double stripTop = MobileDeviceUtil::getPossibleTopOffset() + maskHeight - 1;
    // The divider's y is in content units and the strip in the parent's, hence the scale: a
    // divider at 250 under a scale of 1.5 gives a strip 375 high.
    const double stripHeight = (_freeGenreButton && _divider ? _divider->y() : maskHeight) * _content->scaleY();
    const double stripWidth = UIUtils::stageWidth();
    // 4.1
    _toastBanner = std::make_shared<Sprite>();
    // The mask limits the banner to the strip, so during the slide it appears from the strip's
    // upper edge and not across the header.
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, stripTop, stripWidth, stripHeight);
    mask->graphics().endFill();
    _toastBanner->addChild(mask);
    // 4.2
    auto background = banner->getChildByName("bg");
    // The background, not the whole clip, is made to fill the strip, as other parts of the banner
    // may reach beyond it. A background 250 high in a strip of 375 gives 1.5, and a height of 0
    // falls back to 1.
    const double backgroundHeight = background ? background->height() : banner->height();
    const double scale = backgroundHeight > 0 ? stripHeight / backgroundHeight : 1;
    banner->setScaleX(scale);
    banner->setScaleY(scale);
    banner->setX((stripWidth - banner->width()) / 2);
    // The height is read after scaling, so the start position lies a full drawn banner above the
    // holder's top.
    const double hiddenY = -banner->height();
    banner->setY(hiddenY);
    _toastBanner->addChild(banner);
    banner->setMask(mask);
    // 4.3
    auto close = banner->getChildByName("closeBtn");
    // The close button moves from the banner to the holder, where the mask does not cut it and the
    // slide does not carry it. It loses the banner's scale that way and needs its own.
    if (close) {
        close->setScaleX(scale);
        close->setScaleY(scale);
        _toastBanner->addChild(close);
        // A fifth of the button hangs over the strip's right and upper edges: 50 wide in a strip
        // of 640, it sits at x 600 and 10 above the top.
        close->setX(stripWidth - 0.8 * close->width());
        close->setY(stripTop - 0.2 * close->width());
        close->setVisible(true);
    }
    // 4.4
    screen->addChild(_toastBanner);
    const std::string promoName = bannerPromoName(banner->name());
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::OFFER, promoName);
    // 4.5
    Tween::to(banner, BANNER_SLIDE, {{"y", stripTop}}, {.delay = BANNER_DELAY, .owner = _lifetime.guard()});
    // 5.
    std::weak_ptr<Sprite> holder = _toastBanner;
    // The handlers refer to the clips weakly, since a clip's listener that owned the clip or its
    // parent would keep both alive.
    std::weak_ptr<MovieClip> weakBanner = banner;
    Guard owner = _lifetime.guard();
    if (close) {
        std::weak_ptr<DisplayObject> weakClose = close;
        // The flag is shared with the handler so that it lasts between taps; a second tap would
        // start another slide.
        auto taken = std::make_shared<bool>(false);
        close->addEventListener(MouseEvent::CLICK, [holder, weakBanner, weakClose, hiddenY, owner, taken] {
            // Once the view's lifetime is over the tap does nothing.
            if (*taken || owner.expired()) return;
            *taken = true;
            if (auto c = weakClose.lock()) UIUtils::removeFromParent(c);
            auto b = weakBanner.lock();
            if (!b) return;
            Tween::to(b, BANNER_SLIDE, {{"y", hiddenY}},
                      {.owner = owner, .onComplete = [holder] {
                           // The holder leaves the display only after the slide out has finished;
                           // removing it earlier would cut the movement short.
                           if (auto h = holder.lock()) UIUtils::removeFromParent(h);
                       }});
        });
    }
    // 6.
    if (auto button = banner->getChildByName("button")) {
        // This flag is separate from the close button's: it allows one opening of the shop and one
        // reported click per banner. The tap leaves the banner in place.
        auto taken = std::make_shared<bool>(false);
        button->addEventListener(MouseEvent::CLICK, [promoName, taken] {
            if (*taken) return;
            *taken = true;
            UIUtils::playClick();
            if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_REFERENCE);
            if (TrackerController* tracker = TrackerController::instance())
                tracker->promoAction(PromoTypeTracking::OFFER, promoName, "click");
        });
    }
}

}  // namespace qx
