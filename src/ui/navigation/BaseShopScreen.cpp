#include "ui/navigation/BaseShopScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/ClickBlockTimer.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS(BaseShopScreen, "ui.navigation");

namespace qx {

namespace {

constexpr const char* TAB_ORDER[] = {BaseShopScreen::COINS_TAB, BaseShopScreen::POWERUP_TAB,
                                     BaseShopScreen::PLAYLIST_TAB, BaseShopScreen::VIP_TAB,
                                     BaseShopScreen::TICKETS_TAB};

IPackSaleController* sales() { return IPackSaleController::installed(); }

void setText(const std::shared_ptr<TextField>& field, const std::string& key, bool resize, bool center, bool upper) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, resize, center, upper);
}

double scale() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }

// The least room between the countdown's text and the purchases' label.
constexpr double BANNER_GAP = 10;
// The room a pill keeps before its first text, clear of its rounded end.
constexpr double PILL_PAD = 20;
// How far a pill may grow left of its drawn place: centred again, it keeps 8 of the banner's
// 20 on each side.
constexpr double PILL_GROWTH = 24;
// The least share of its style's size a label takes to stay on one line in its pill, or on two.
constexpr double LEAST_LABEL_SHARE = 0.75;
// The share of its style's size down to which a label keeps one line before it takes two.
constexpr double NEAR_LABEL_SHARE = 0.95;
// What a label's two lines' boxes keep from the pill's top and bottom, as a share of their
// size: two lines pressed to the pill's ends read as cramped.
constexpr double PILL_LINES_ROOM_SHARE = 0.5;
// How much higher the pill may grow for two lines to keep that room at a readable size (a
// phone's pill is drawn for one line).
constexpr double PILL_HEIGHT_GROWTH = 10;

// A label of the sale banner's pill on one line, sized to its text from its right edge.
void growLeftOnOneLine(TextField& field) {
    const double right = field.x() + field.width();
    const double middle = field.y() + field.height() / 2;
    field.setAutoSize(TextAutoSize::None);
    field.setMultiline(false);
    field.setWordWrap(false);
    // Its box no wider than its text: the panel centres itself by what reaches left of it.
    field.setWidth(std::ceil(field.textWidth()) + 2 * TextEngine::GUTTER + 1);
    field.setX(right - field.width());
    field.setHeight(field.textHeight() + 2 * TextEngine::GUTTER);
    field.setY(middle - field.height() / 2);
}

// A label of the sale banner's pill on two lines where it has a space, broken where its wider line
// is narrowest, sized to its lines from its right edge about its middle.
void growLeftOnTwoLines(TextField& field) {
    const std::string text = field.text();
    // Measured on one line in the face and size the label shows.
    field.setWordWrap(false);
    const TextFormat shown = field.getTextFormat(0);
    const auto widthOf = [&](const std::string& part) {
        field.setText(part);
        field.setTextFormat(shown);
        return field.textWidth();
    };
    double widest = -1;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const double wider = std::max(widthOf(text.substr(0, at)), widthOf(text.substr(at + 1)));
        if (widest < 0 || wider < widest) widest = wider;
    }
    field.setText(text);
    field.setTextFormat(shown);
    if (widest < 0) return growLeftOnOneLine(field);
    const double right = field.x() + field.width();
    const double middle = field.y() + field.height() / 2;
    field.setAutoSize(TextAutoSize::None);
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setWidth(std::ceil(widest) + 2 * TextEngine::GUTTER + 1);
    // The wrap counts the space that ends the first line.
    for (int grown = 0; field.numLines() > 2 && grown < 40; ++grown) field.setWidth(field.width() + 1);
    field.setX(right - field.width());
    field.setHeight(field.textHeight() + 2 * TextEngine::GUTTER);
    field.setY(middle - field.height() / 2);
}

// Where a right-aligned label's text starts.
double textStart(const TextField& field) { return field.x() + field.width() - TextEngine::GUTTER - field.textWidth(); }

// The style's size stays the field's default: what it is drawn at shows against it.
void setLabelSize(TextField& field, int size) {
    TextFormat format = field.getTextFormat(0);
    format.size = size;
    field.setTextFormat(format);
}

// A panel of the sale banner with its labels on one line: the countdown and its label take the
// free room before the purchases' label (or give way to it), the pill grows left to hold what
// still reaches past its rounded end, and labels that would take it past the banner's margin
// take two lines where the pill's height holds them, else a smaller size, both alike.
void holdInPill(MovieClip& panel) {
    const auto pill = panel.numChildren() > 0 ? panel.getChildAt(0) : nullptr;
    auto expires = panel.getDescendantAs<TextField>("expires");
    auto timer = panel.getDescendantAs<TextField>("timer");
    auto buysLeft = panel.getDescendantAs<TextField>("buysLeft");
    if (!pill || !expires || !timer) return;
    const Rectangle drawn = pill->getBounds(&panel);
    const int styleSize = expires->getTextFormat(0).size.value_or(0);
    const int leastSize = static_cast<int>(std::ceil(styleSize * LEAST_LABEL_SHARE));
    struct Place {
        DisplayObjectPtr object;
        double x, width;
    };
    std::vector<Place> drawnPlaces;
    for (const char* name : {"expires", "timer", "shineExpiration", "buysLeft"})
        if (auto child = panel.getDescendant(name)) drawnPlaces.push_back({child, child->x(), child->width()});
    const auto moveCountdown = [&](double dx) {
        for (const char* moved : {"expires", "timer", "shineExpiration"})
            if (auto child = panel.getDescendant(moved)) child->setX(child->x() + dx);
    };
    // Each size lays the labels out from their drawn places, on one line, else on two where the
    // pill's height holds them: true when the pill holds the line.
    const auto layOut = [&](bool expiresOnTwo, bool buysOnTwo) {
        for (const Place& place : drawnPlaces) {
            place.object->setX(place.x);
            if (std::dynamic_pointer_cast<TextField>(place.object)) place.object->setWidth(place.width);
        }
        if (expiresOnTwo) growLeftOnTwoLines(*expires);
        else growLeftOnOneLine(*expires);
        if (buysLeft && buysOnTwo) growLeftOnTwoLines(*buysLeft);
        else if (buysLeft) growLeftOnOneLine(*buysLeft);
        const double timerEnd = timer->x() + TextEngine::GUTTER + timer->textWidth();
        const double room = (buysLeft ? textStart(*buysLeft) - BANNER_GAP : drawn.right() - PILL_PAD) - timerEnd;
        if (room < 0)
            moveCountdown(room);
        else
            moveCountdown(std::min(room, std::max(0.0, drawn.x + PILL_PAD - textStart(*expires))));
        // Narrower labels leave the room between the countdown and the purchases' label even with
        // the room before the countdown's label.
        if (buysLeft) {
            const double before = textStart(*expires) - drawn.x;
            const double between = textStart(*buysLeft) - (timer->x() + TextEngine::GUTTER + timer->textWidth());
            const double boxesApart = buysLeft->x() - (timer->x() + timer->width());
            if (between > before) moveCountdown(std::min((between - before) / 2, std::max(0.0, boxesApart)));
        }
        return textStart(*expires) - PILL_PAD >= drawn.x - PILL_GROWTH;
    };
    // The pill's height that two lines of a label need to keep their room.
    const auto neededHeight = [](const TextField& label) {
        return label.textHeight() + 2 * PILL_LINES_ROOM_SHARE * label.getTextFormat(0).size.value_or(0);
    };
    const auto twoLinesFit = [&] {
        for (const TextField* label : {expires.get(), buysLeft.get()})
            if (label && label->numLines() > 1 && neededHeight(*label) > drawn.height + PILL_HEIGHT_GROWTH) return false;
        return true;
    };
    const auto sized = [&](int size) {
        setLabelSize(*expires, size);
        if (buysLeft) setLabelSize(*buysLeft, size);
    };
    // One line near the style's size, else two lines, else one line as small as it must.
    const int nearSize = static_cast<int>(std::ceil(styleSize * NEAR_LABEL_SHARE));
    bool held = layOut(false, false) || styleSize <= 0;
    for (int size = styleSize - 1; !held && size >= nearSize; --size) {
        sized(size);
        held = layOut(false, false);
    }
    // The purchases' label on two lines first, then the countdown's, then both; a label left on
    // one line keeps its style's size.
    const auto onTwoLinesAt = [&](int size, bool expiresOnTwo, bool buysOnTwo) {
        setLabelSize(*expires, expiresOnTwo ? size : styleSize);
        if (buysLeft) setLabelSize(*buysLeft, buysOnTwo ? size : styleSize);
        return layOut(expiresOnTwo, buysOnTwo) && twoLinesFit();
    };
    for (int size = styleSize; !held && size >= leastSize; --size)
        held = onTwoLinesAt(size, false, true) || onTwoLinesAt(size, true, false) || onTwoLinesAt(size, true, true);
    for (int size = nearSize - 1; !held && size >= leastSize; --size) {
        sized(size);
        held = layOut(false, false) || size == leastSize;
    }
    const double left = textStart(*expires) - PILL_PAD;
    if (left < drawn.x) {
        pill->setX(pill->x() - (drawn.x - left));
        pill->setWidth(drawn.right() - left);
    }
    double high = drawn.height;
    for (const TextField* label : {expires.get(), buysLeft.get()})
        if (label && label->numLines() > 1) high = std::max(high, std::min(neededHeight(*label), drawn.height + PILL_HEIGHT_GROWTH));
    // It grows downward, clear of the banner's title over it, and its texts keep its middle.
    if (high > drawn.height) {
        pill->setHeight(high);
        for (const char* name : {"expires", "timer", "shineExpiration", "buysLeft"})
            if (auto child = panel.getDescendant(name)) child->setY(child->y() + (high - drawn.height) / 2);
    }
}

// A tab narrowed to make room for another keeps at least this share of its drawn width.
constexpr double LEAST_TAB_SHARE = 0.75;

// Gives a tab of the bar the width w: its backgrounds span it, its label keeps its margins, its
// pictures stay centred and its sale tag stays where it is drawn beside them.
void resizeTab(MovieClip& tab, TextField& label, double drawn, double w) {
    const double grown = w - drawn;
    for (int i = 0; i < tab.numChildren(); ++i) {
        const DisplayObjectPtr child = tab.getChildAt(i);
        if (child.get() == &label) label.setWidth(label.width() + grown);
        else if (child->name() == "saleTag") child->setX(child->x() + grown / 2);
        else if (child->x() == 0 && child->width() == drawn) child->setWidth(w);
        else child->setX(child->x() + grown / 2);
    }
}

// Where a tab's label is wider than its tab, that tab takes the room it lacks from the others,
// each giving in proportion to what it can spare (never below its own label, nor below
// LEAST_TAB_SHARE of its width). A bar whose labels fit stays as drawn.
void spreadTabsForLabels(DisplayObjectContainer& bar) {
    struct Slot {
        MovieClipPtr tab;
        std::shared_ptr<TextField> label;
        double drawn;
        double need;
    };
    std::vector<Slot> slots;
    for (const char* id : TAB_ORDER) {
        auto tab = std::dynamic_pointer_cast<MovieClip>(bar.getChildByName(id));
        auto label = tab ? tab->getDescendantAs<TextField>("textfield") : nullptr;
        if (!label || tab->numChildren() == 0) continue;
        const double drawn = tab->getChildAt(0)->width();
        const double margins = drawn - label->width();
        slots.push_back({tab, label, drawn, std::ceil(label->textWidth()) + 2 * TextEngine::GUTTER + 1 + margins});
    }
    double lacking = 0;
    double spare = 0;
    for (const Slot& slot : slots) {
        lacking += std::max(0.0, slot.need - slot.drawn);
        spare += std::max(0.0, slot.drawn - std::max(slot.need, slot.drawn * LEAST_TAB_SHARE));
    }
    if (lacking <= 0 || spare <= 0) return;
    const double moved = std::min(lacking, spare);
    double x = slots.front().tab->x();
    for (const Slot& slot : slots) {
        double w = slot.drawn;
        if (slot.need > slot.drawn) w += (slot.need - slot.drawn) * moved / lacking;
        else w -= std::max(0.0, slot.drawn - std::max(slot.need, slot.drawn * LEAST_TAB_SHARE)) * moved / spare;
        resizeTab(*slot.tab, *slot.label, slot.drawn, w);
        slot.tab->setX(x);
        x += w;
    }
}

MovieClipPtr makeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

}  // namespace

std::string BaseShopScreen::tabLabelKey(const std::string& tabId) {
    static const std::map<std::string, std::string> keys = {{COINS_TAB, "COINS_TAB"},
                                                            {POWERUP_TAB, "POWERUPS_TAB"},
                                                            {PLAYLIST_TAB, "PLAYLISTS_TAB"},
                                                            {VIP_TAB, "VIP_TAB"},
                                                            {TICKETS_TAB, "TICKETS_LABEL"}};
    const auto found = keys.find(tabId);
    return found == keys.end() ? std::string() : found->second;
}

BaseShopScreen::BaseShopScreen(std::string source, bool canShowSale)
    : _source(std::move(source)), _contentContainer(std::make_shared<Sprite>()), _canShowSale(canShowSale) {
    addChild(_contentContainer);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
    setScaleX(scale());
    setScaleY(scale());
}

BaseShopScreen::~BaseShopScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroller) _scroller->removeScrollControll();
    if (_headerCash) CashAmountUIManager::removeInstance(_headerCash);
}

std::string BaseShopScreen::getTrackingName() const { return ClassName::shortName(*this); }

void BaseShopScreen::onAddedToStage() {
    // A new tab takes no taps for its first 500 ms.
    if (!ClickBlockTimer::isBlocked(this) && !_blockedOnce) {
        _blockedOnce = true;
        ClickBlockTimer::block(std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    }
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { onBack(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    if (_content) resetScroller();
}

void BaseShopScreen::onRemoved() {
    if (_scroller) _scroller->removeScrollControll();
    _scroller.reset();
    _offerTimer.cancel();
    _offerTicks = 0;
    _saleStatus.disconnect();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void BaseShopScreen::fadeInContent() {
    if (_contentHasBeenFadedIn || !_content || _content->numChildren() == 0) return;
    _contentHasBeenFadedIn = true;
    auto cover = std::make_shared<Shape>();
    cover->graphics().beginFill(0xFFFFFF);
    cover->graphics().drawRect(0, 0, UIUtils::stageWidth() / scale(), UIUtils::stageHeight() / scale());
    cover->graphics().endFill();
    cover->setName("fadeCover");
    _contentContainer->addChild(cover);
    std::weak_ptr<Shape> weak = cover;
    Tween::to(cover, 0.3, {{"alpha", 0}}, {.ease = "linear", .onComplete = [weak] {
                  if (auto c = weak.lock()) UIUtils::removeFromParent(c);
              }});
}

void BaseShopScreen::init() {
    // 1.
    if (_header) {
        onRemoveHeader();
        UIUtils::removeFromParent(_header);
    }
    if (_content) UIUtils::removeFromParent(_content);
    if (_tabs) UIUtils::removeFromParent(_tabs);
    // 2.
    IPackSaleController* sale = sales();
    _hasAnySale = sale && sale->hasSaleStarted();
    _isTabOnSale = _hasAnySale && _canShowSale;
    // 3.
    if (_canShowSale) _isTabOnSale ? createSaleOffer() : destroySaleOffer();
    // 4.
    _content = std::make_shared<Sprite>();
    _content->setName("content");
    _contentContainer->addChildAt(_content, 0);
    // 5.
    createHeader();
    // 6.
    if (_topBannerSale && _header) {
        _topBannerSale->setY(_header->y() + _header->height());
        addChild(_topBannerSale);
    }
    // 7.
    if (auto stage = UIUtils::stage()) stage->setColor(0xFFFFFF);
    // 8.
    createContent();
    // 9.
    _content->setY(getHeaderHeight() + MobileDeviceUtil::getPossibleTopOffset() / scale());
    // 10.
    initTabs();
    // 11.
    resetScroller();
    // 12.
    addSafeAreaStrips();
}

void BaseShopScreen::addSafeAreaStrips() {
    if (_iphoneXTopPadding) UIUtils::removeFromParent(_iphoneXTopPadding);
    if (_iphoneXBottomPadding) UIUtils::removeFromParent(_iphoneXBottomPadding);
    _iphoneXTopPadding.reset();
    _iphoneXBottomPadding.reset();
    if (!MobileDeviceUtil::isIOSWithSafeArea()) return;
    const double width = UIUtils::stageWidth() / scale();
    const double top = MobileDeviceUtil::getPossibleTopOffset() / scale();
    const double bottom = MobileDeviceUtil::getPossibleBottomOffset() / scale();
    IGameHost* host = IGameHost::installed();
    const bool vipRed = getTabName() == VIP_TAB && host && host->isCurrentUserVip();
    _iphoneXTopPadding = UIUtils::createIPhoneXPaddingShape(0, width, top, vipRed ? VIP_SAFE_AREA_COLOR : SAFE_AREA_COLOR);
    addChild(_iphoneXTopPadding);
    if (_tabs) {
        const double tabsBottom = _tabs->y() + _tabs->height() * _tabs->scaleY();
        _iphoneXBottomPadding = UIUtils::createIPhoneXPaddingShape(tabsBottom - 18, width, bottom, SAFE_AREA_COLOR);
        addChild(_iphoneXBottomPadding);
    }
}

void BaseShopScreen::createSaleOffer() {
    if (!_offerTimer.active()) {
        _offerTicks = 0;
        _offerTimer = Loop::current().setInterval(OFFER_TIMER_MS, [this] { updateOfferTimer(true); });
    }
    if (!_topBannerSale) {
        _topBannerSale = makeClip(BANNER_ART);
        if (_topBannerSale) {
            _topBannerSale->setName("saleBanner");
            renderTopBannerSale();
        }
    }
}

void BaseShopScreen::destroySaleOffer() {
    if (_topBannerSale) UIUtils::removeFromParent(_topBannerSale);
    _topBannerSale.reset();
    _bannerLife.end();
    _saleStatus.disconnect();
    _offerTimer.cancel();
}

void BaseShopScreen::renderTopBannerSale() {
    IPackSaleController* sale = sales();
    const ColorTransform tint = sale ? sale->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
    if (auto top = _topBannerSale->getChildByName("shopTop")) top->setColorTransform(tint);
    if (auto title = _topBannerSale->getDescendantAs<TextField>("title")) {
        const std::optional<std::string> own = sale ? sale->getSaleTitle() : std::nullopt;
        if (own && !own->empty()) {
            FontManager::setFormatedText(title, *own);
            UIUtils::autosize(title);
        } else {
            setText(title, "IAP_SALE_PROMO_DEFAULT_TITLE", true, true, true);
        }
    }
    auto plain = _topBannerSale->getDescendantAs<MovieClip>("offerExpiring");
    auto withBuys = _topBannerSale->getDescendantAs<MovieClip>("offerExpiringWithBuys");
    if (plain) plain->setVisible(false);
    if (withBuys) withBuys->setVisible(false);
    if (sale && sale->isMaxPurchaseSale()) {
        if (withBuys) {
            // Its purchases' label first: the pill holds both labels on one line.
            if (auto buysLeft = withBuys->getDescendantAs<TextField>("buysLeft"))
                setText(buysLeft, "IAP_SALE_BUYS_DESC", false, false, true);
            setupPanel(withBuys, "IAP_SALE_ENDS_DESC");
            writeBuys();
            if (Signal<>* status = sale->saleStatusSignal()) _saleStatus = status->add([this] { writeBuys(); }, _bannerLife);
            if (auto buys = withBuys->getDescendant("buys")) buys->setColorTransform(tint);
            if (getSalePurchaseCount() == 0)
                _flashingAnimationAllowed = false;
            else
                addEventListener(PACK_PURCHASED_EVENT, [this] { onPackPurchased(); }, _bannerLife);
        }
    } else if (plain) {
        setupPanel(plain, "IAP_SALE_EXPIRES_DESC");
    }
    if (DeviceUtil::isTablet()) {
        if (auto top = _topBannerSale->getChildByName("shopTop")) {
            const double widening = UIUtils::stageWidth() / scale() - top->width();
            top->setWidth(UIUtils::stageWidth() / scale());
            for (int i = 0; i < _topBannerSale->numChildren(); ++i) {
                auto child = _topBannerSale->getChildAt(i);
                if (child != top) child->setX(child->x() + widening / 2);
            }
        }
    }
}

void BaseShopScreen::setupPanel(const MovieClipPtr& panel, const char* expiresKey) {
    panel->setVisible(true);
    IPackSaleController* sale = sales();
    if (auto expires = panel->getDescendantAs<TextField>("expires")) setText(expires, expiresKey, false, false, true);
    if (auto timer = panel->getDescendant("timer"))
        timer->setColorTransform(sale ? sale->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1));
    updateOfferTimer(false);
    holdInPill(*panel);
    // Keeps the panel centred on its origin when its content reaches left of it.
    const Rectangle bounds = panel->getBounds(panel.get());
    if (bounds.x < 0) panel->setX(panel->x() - bounds.x / 2);
}

void BaseShopScreen::writeBuys() {
    if (!_topBannerSale) return;
    if (auto buys = _topBannerSale->getDescendantAs<TextField>("offerExpiringWithBuys.buys"))
        FontManager::setFormatedText(buys, std::to_string(getSalePurchaseCount()));
}

void BaseShopScreen::updateOfferTimer(bool tick) {
    if (!_topBannerSale) return;
    IPackSaleController* sale = sales();
    const std::string left = sale ? sale->getTimestampExpirationText() : std::string();
    for (const char* panel : {"offerExpiring", "offerExpiringWithBuys"}) {
        auto clip = _topBannerSale->getDescendantAs<MovieClip>(panel);
        if (!clip || !clip->visible()) continue;
        if (auto timer = clip->getDescendantAs<TextField>("timer")) FontManager::setFormatedText(timer, left);
    }
    if (!tick) return;
    ++_offerTicks;
    if (!_flashingAnimationAllowed) return;
    auto shine = [this](const char* name) {
        if (auto clip = _topBannerSale->getDescendantAs<MovieClip>(std::string("offerExpiringWithBuys.") + name))
            clip->gotoAndPlay(2);
    };
    if (_offerTicks >= 2 && (_offerTicks - 2) % 8 == 0) shine("shineExpiration");
    if (_offerTicks >= 3 && (_offerTicks - 3) % 8 == 0) shine("shineBuys");
}

void BaseShopScreen::onPackPurchased() {
    _flashingAnimationAllowed = false;
    if (!_topBannerSale) return;
    auto circle = _topBannerSale->getDescendantAs<MovieClip>("offerExpiringWithBuys.bgCircle");
    auto buys = _topBannerSale->getDescendant("offerExpiringWithBuys.buys");
    for (const DisplayObjectPtr& target : {std::static_pointer_cast<DisplayObject>(circle), buys}) {
        if (!target) continue;
        Tween::to(target, 0.8, {{"scaleX", 1.3}, {"scaleY", 1.3}}, {.delay = 0.5, .ease = "strongOut"});
        Tween::to(target, 0.8, {{"scaleX", 1}, {"scaleY", 1}}, {.delay = 1.2, .ease = "strongOut"});
    }
    if (circle) circle->gotoAndPlay(2);
}

void BaseShopScreen::createHeader() {
    _headerLife.end();
    _header = makeClip(HEADER_ART);
    if (!_header) return;
    _header->setName("header");
    for (const char* hidden : {"search", "flags"})
        if (auto child = _header->getChildByName(hidden)) child->setVisible(false);
    if (auto back = _header->getChildByName("back")) {
        ButtonHelper::setupButton(back);
        back->addEventListener(MouseEvent::CLICK, [this] { onBack(); }, _headerLife);
    }
    _header->setY(MobileDeviceUtil::getPossibleTopOffset() / scale());
    addChild(_header);
    setupHeaderCoins();
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth() / scale();
        const double offset = (stageWidth - UIUtils::DEFAULT_WIDTH) / 2;
        _header->setX(offset);
        if (_header->numChildren() > 0) {
            auto background = _header->getChildAt(0);
            background->setWidth(stageWidth);
            background->setX(-offset);
        }
        if (auto back = _header->getChildByName("back")) back->setX(back->x() - offset);
        if (auto search = _header->getChildByName("search")) search->setX(search->x() + offset);
    }
}

void BaseShopScreen::setupHeaderCoins() {
    if (!_header) return;
    if (auto coins = _header->getChildByName("coins")) {
        ButtonHelper::setupAlphaButton(coins);
        coins->addEventListener(MouseEvent::CLICK, [this] { openTab(COINS_TAB); }, _headerLife);
    }
    onAddHeader();
}

void BaseShopScreen::addAdditionalHeader(const DisplayObjectPtr& addedHeader) {
    if (!_header || !addedHeader) return;
    _header->addChild(addedHeader);
    if (auto coins = _header->getChildByName("coins")) MobileUIUtils::addShopAdditionalHeader(*coins, *addedHeader);
}

void BaseShopScreen::onAddHeader() {
    if (!_header) return;
    if (_headerCash) CashAmountUIManager::removeInstance(_headerCash);
    _headerCash = _header->getDescendantAs<TextField>("coins.cashValue");
    if (_headerCash) CashAmountUIManager::addInstance(_headerCash);
}

void BaseShopScreen::onRemoveHeader() {
    if (_headerCash) CashAmountUIManager::removeInstance(_headerCash);
    _headerCash.reset();
}

void BaseShopScreen::onBack() {
    UIUtils::playClick();
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void BaseShopScreen::openTab(const std::string& tabId) {
    IShopController* shop = IShopController::installed();
    if (shop) {
        if (tabId == COINS_TAB) shop->openCashShop(_source);
        else if (tabId == POWERUP_TAB) shop->openPowerupShop(_source);
        else if (tabId == PLAYLIST_TAB) shop->openPlaylistShop(_source);
        else if (tabId == VIP_TAB) shop->openVipShop(_source);
        else if (tabId == TICKETS_TAB) shop->openTicketShop(_source);
    }
    UIUtils::playClick();
}

void BaseShopScreen::initTabs() {
    _tabsLife.end();
    const bool tablet = DeviceUtil::isTablet();
    _tabs = makeClip(tablet ? TABLET_TABS_ART : TABS_ART);
    if (!_tabs) return;
    _tabs->setName("tabs");
    addChild(_tabs);
    const double stageWidth = UIUtils::stageWidth() / scale();
    if (tablet) {
        if (_tabs->width() > stageWidth) {
            const double ratio = stageWidth / _tabs->width();
            _tabs->setScaleX(ratio);
            _tabs->setScaleY(ratio);
        } else {
            _tabs->setX((stageWidth - _tabs->width()) / 2);
            if (_tabs->numChildren() > 0) {
                auto background = _tabs->getChildAt(0);
                background->setWidth(stageWidth);
                background->setX(-_tabs->x());
            }
        }
    }
    const double barHeight = _tabs->height() * _tabs->scaleY();
    _tabs->setY(UIUtils::stageHeight() / scale() - (barHeight - 8) - MobileDeviceUtil::getPossibleBottomOffset() / scale());
    IPackSaleController* sale = sales();
    const bool running = sale && sale->hasSaleStarted();
    const ColorTransform tint =
        running ? sale->getSaleColor() : ColorTransform::tint(IPackSaleController::DEFAULT_SALE_COLOR, 1);
    const std::string own = getTabName();
    for (const char* id : TAB_ORDER) {
        auto tab = _tabs->getDescendantAs<MovieClip>(id);
        if (!tab) continue;
        auto tag = tab->getDescendantAs<DisplayObject>("saleTag");
        bool tagShown = false;
        if (tag && std::string(id) != VIP_TAB) {
            if (std::string(id) == COINS_TAB) tagShown = running && sale->isCoinSale();
            else if (std::string(id) == TICKETS_TAB) tagShown = running && sale->isTicketSale();
            else if (std::string(id) == POWERUP_TAB) tagShown = running && sale->isPowerupSale();
            tag->setVisible(tagShown);
        }
        // The label of the frame shown (each frame has its own field).
        const auto label = [&tab] { return tab->getDescendantAs<TextField>("textfield"); };
        // Every tab speaks the player's language (the drawn labels are English); fitted once
        // the bar has spread its tabs for the longer labels.
        if (own == id) {
            tab->gotoAndStop("selected");
            setText(label(), tabLabelKey(id), false, false, true);
            continue;
        }
        tab->gotoAndStop("Normal");
        setText(label(), tabLabelKey(id), false, false, true);
        ButtonHelper::setupButton(tab);
        const std::string tabId = id;
        tab->addEventListener(MouseEvent::CLICK, [this, tabId] { openTab(tabId); }, _tabsLife);
        if (tagShown)
            if (auto background = tab->getDescendant("saleTag.saleTagBackground.background"))
                background->setColorTransform(tint);
    }
    spreadTabsForLabels(*_tabs);
    for (const char* id : TAB_ORDER)
        if (auto label = _tabs->getDescendantAs<TextField>(std::string(id) + ".textfield")) UIUtils::autosize(label);
}

double BaseShopScreen::containerViewPortHeight() const {
    const double s = scale();
    const double tabsHeight = _tabs ? _tabs->height() * _tabs->scaleY() : 0;
    return UIUtils::stageHeight() - getHeaderHeight() * s - (tabsHeight - 8) * s -
           (MobileDeviceUtil::getPossibleBottomOffset() + MobileDeviceUtil::getPossibleTopOffset());
}

void BaseShopScreen::resetScroller() {
    if (_scroller) {
        if (getTabName() == VIP_TAB) _lastScrollPosition = _scroller->scrollPosition().y;
        _scroller->removeScrollControll();
    }
    if (!_content) return;
    _scroller = std::make_shared<ScrollController>();
    _scroller->setHorizontalScrollingEnabled(false);
    auto self = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
    // The window on the stage, in stage pixels, given in this screen's own (scaled) units, as
    // the scroller reads both its window and the presses it takes: the content's end then comes
    // up to the tab bar, and a drag anywhere between the header and the tab bar scrolls.
    const double s = scale();
    _scroller->addScrollControll(_content, self,
                                 Rectangle{0, (MobileDeviceUtil::getPossibleTopOffset() + getHeaderHeight() * s) / s,
                                           UIUtils::stageWidth() / s, containerViewPortHeight() / s});
    if (_lastScrollPosition != 0) _scroller->scrollToXY(0, _lastScrollPosition, false);
}

void BaseShopScreen::rememberVerticalScrollPosition() {
    if (_scroller) _lastScrollPosition = _scroller->scrollPosition().y;
}

double BaseShopScreen::getHeaderHeight() const {
    if (!_header) return 0;
    if (_topBannerSale) return _header->height() + _topBannerSale->height() - 25 * _topBannerSale->scaleY();
    return _header->height();
}

}  // namespace qx
