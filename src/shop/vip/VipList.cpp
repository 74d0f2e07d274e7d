#include "shop/vip/VipList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IGameHost.h"
#include "server/ISpecialEventScreenController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "shop/vip/VipPurchaseUtil.h"
#include "shop/vip/VipSubscription.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// The room the buy button and its terms leave below them in the list's window (above the tab
// bar): about the terms' letters' size.
constexpr double WINDOW_MARGIN = 20;
// The benefits' rows.
constexpr int BENEFIT_ROWS = 6;

MovieClipPtr makeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (clip) clip->stop();
    return clip;
}

std::shared_ptr<TextField> fieldOf(const MovieClipPtr& clip, const std::string& path) {
    return clip ? clip->getDescendantAs<TextField>(path) : nullptr;
}

double designStageWidth() {
    const double scale = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    return UIUtils::stageWidth() / scale;
}

// What a tablet's benefits widened for a longer language keep from the stage's edges.
constexpr double BENEFITS_STAGE_MARGIN = 40;

// The benefits' width: the list's, wider in landscape, never past the stage.
double drawnBenefitsWidth(double listWidth) {
    return std::min(listWidth + (DeviceUtil::isLandscape() ? 200 : 0), designStageWidth());
}

std::shared_ptr<Shape> whiteRect(double x, double y, double width, double height) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xFFFFFF);
    shape->graphics().drawRect(x, y, width, height);
    shape->graphics().endFill();
    return shape;
}

}  // namespace

VipList::VipList(std::string source, double width, double offsetY)
    : _source(std::move(source)), _width(width), _offsetY(offsetY) {
    _illustrationCentre = _width / 2;
    _isVip = VipPurchaseUtil::isCurrentUserVip();
    if (_isVip)
        if (const MyProfileSummaryPtr me = ProfileService::me(); me && me->vip())
            if (const VipSubscriptionPtr& subscription = me->vip()->subscription())
                _isSubscriber = subscription->state() == std::optional<std::string>(VipSubscription::STATE_ACTIVE);
    _trialAvailable = VipPurchaseUtil::isFreeVipTrialAvailable();
    _iosOrTrial = DeviceUtil::isiOS() || _trialAvailable;
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) clearEventListeners();
    }, _life);
}

VipList::~VipList() { clearEventListeners(); }

void VipList::build() {
    if (_built) {
        // Back on the display: only the tap needs listening again.
        if (auto button = _purchaseSection ? _purchaseSection->getChildByName("purchaseButton") : nullptr)
            addEventListenerSafe(button, MouseEvent::CLICK, [this](Event& e) { onUpgradeMonthlyNow(&e); });
        return;
    }
    _built = true;
    if (_isVip) {
        // The list starts under the VIP header; an empty band from its origin makes the
        // scroller, which measures the content's size from its origin, reach the list's end.
        auto band = std::make_shared<Shape>();
        band->graphics().beginFill(0xFFFFFF, 0);
        band->graphics().drawRect(0, 0, _width, _offsetY - 100);
        band->graphics().endFill();
        addChild(band);
    }
    if (_isSubscriber) {
        buildBenefits(_offsetY - 100 + 30, drawnBenefitsWidth(_width), _width / 2);
        return;
    }
    if (_isVip) {
        _background = std::make_shared<Shape>();
        addChild(_background);
        buildPurchaseSection(0);
        const auto limited = fieldOf(_purchaseSection, "limitedText");
        const double top = _offsetY - 100 + 45 - (limited ? limited->height() : 0);
        if (_purchaseSection) _purchaseSection->setY(top);
        const double sectionBottom = _purchaseSection ? top + _purchaseSection->height() : top;
        buildBenefits(sectionBottom, drawnBenefitsWidth(_width), _width / 2);
        _background->graphics().clear();
        _background->graphics().beginFill(0xFFFFFF);
        _background->graphics().drawRect(0, top - PADDING, _width, benefitsBottom() - (top - PADDING));
        _background->graphics().endFill();
        return;
    }
    if (DeviceUtil::isLandscape()) {
        buildSideBySide();
        return;
    }
    _illustration = makeClip(ILLUSTRATION_ART);
    double y = 0;
    if (_illustration) {
        const double ratio = static_cast<double>(UIUtils::stageWidth()) / std::max(1, UIUtils::stageHeight());
        _illustration->setX((_width - _illustration->width()) / 2);
        addChild(_illustration);
        runIllustrationEdgeToEdge();
        // On a screen as short as 16:9 or shorter a shorter picture leaves the buy button above the tab bar.
        if (ratio >= 0.562) shrinkIllustration(_illustration->height() * (1 - SHORT_SCREEN_ILLUSTRATION), SHORT_SCREEN_ILLUSTRATION);
        y = _illustration->height();
    }
    buildPurchaseSection(0);
    buildBenefits(y, drawnBenefitsWidth(_width), _width / 2);
    fitIllustrationToBenefits();
    if (_purchaseSection && _benefits) {
        // Over the end of the benefits, from just below their last line; their background
        // reaches under it.
        const auto last = fieldOf(_benefits, "descriptionTextfield5");
        const double lastBottom = last ? (last->y() + last->textHeight()) * _benefits->scaleY() : 0;
        const double top = _benefits->y() + lastBottom + PADDING;
        _purchaseSection->setY(top);
        // The section's white backing starts a padding above its button, below the last
        // benefit's icon (which reaches lower than a one-line text).
        const DisplayObjectPtr button = _purchaseSection->getChildByName("purchaseButton");
        if (const DisplayObjectPtr backing = _purchaseSection->getChildByName("sectionBg"); backing && button) {
            const double from = std::max(backing->y(), button->y() - PADDING);
            backing->setHeight(backing->height() - (from - backing->y()));
            backing->setY(from);
        }
        const double bottom = top + _purchaseSection->height();
        if (auto bg = _benefits->getChildByName("bg"))
            bg->setHeight(std::max(bg->height(), (bottom - _benefits->y()) / _benefits->scaleY()));
        _strip = whiteRect(0, bottom, _width, 60);
        addChild(_strip);
        addChild(_purchaseSection);
        fitIllustrationToWindow();
    }
}

void VipList::runIllustrationEdgeToEdge() {
    // On a stage wider than the list (a tablet's) the picture's band runs from the stage's left
    // edge to its right one, as it does on a phone; the drawing on it stays in the middle.
    const DisplayObjectPtr band = _illustration->numChildren() > 0 ? _illustration->getChildAt(0) : nullptr;
    const double stageWidth = designStageWidth();
    if (!band || stageWidth <= _width + 1 || _illustration->scaleX() <= 0) return;
    band->setWidth(stageWidth / _illustration->scaleX());
    band->setX(((_width - stageWidth) / 2 - _illustration->x()) / _illustration->scaleX());
}

void VipList::buildSideBySide() {
    _sideBySide = true;
    // Two columns, each half the stage, the list centred on it.
    const double stageWidth = designStageWidth();
    const double column = stageWidth / 2;
    const double left = (_width - stageWidth) / 2;
    _illustrationCentre = left + column / 2;
    buildPurchaseSection(0);
    const DisplayObjectPtr button = _purchaseSection ? _purchaseSection->getChildByName("purchaseButton") : nullptr;
    _illustration = makeClip(ILLUSTRATION_ART);
    double y = 0;
    if (_illustration) {
        // As wide as the buy button under it.
        const double natural = _illustration->width();
        const double size = button && natural > 0 ? std::min(1.0, button->width() / natural) : SHORT_SCREEN_ILLUSTRATION;
        _illustration->setScaleX(size);
        _illustration->setScaleY(size);
        _illustration->setX(_illustrationCentre - _illustration->width() / 2);
        addChildAt(_illustration, 0);
        y = _illustration->height();
    }
    buildBenefits(0, std::min(_width, column), left + column * 1.5);
    if (!_purchaseSection) return;
    _purchaseSection->setX(_illustrationCentre - _purchaseSection->width() / 2);
    _purchaseSection->setY(y);
    const double bottom = y + _purchaseSection->height();
    _strip = whiteRect(left, bottom, column, 60);
    addChild(_strip);
    addChild(_purchaseSection);
    fitIllustrationToWindow();
}

void VipList::fitToWindow(double height) {
    _viewHeight = height;
    if (_built) fitIllustrationToWindow();
}

void VipList::fitIllustrationToWindow() {
    const DisplayObjectPtr button = _purchaseSection ? _purchaseSection->getChildByName("purchaseButton") : nullptr;
    if (!_illustration || !_benefits || !button || _viewHeight <= 0) return;
    // A taller picture (a narrow screen's) or longer benefits push the button and its terms,
    // which a player reads with it, below the window.
    double bottom = button->getBounds(this).bottom();
    if (const auto terms = fieldOf(_purchaseSection, "renewText"); terms && terms->visible())
        bottom = std::max(bottom, terms->getBounds(this).bottom());
    double over = bottom + WINDOW_MARGIN - _viewHeight;
    if (over <= 0) return;
    const double given = shrinkIllustration(over, LEAST_ILLUSTRATION);
    // Side by side the benefits stand beside the picture, not under it.
    const DisplayObjectPtr benefits = _sideBySide ? nullptr : DisplayObjectPtr(_benefits);
    for (const DisplayObjectPtr& below : {benefits, DisplayObjectPtr(_purchaseSection), DisplayObjectPtr(_strip)})
        if (below) below->setY(below->y() - given);
    over -= given;
    if (over <= 0 || _sideBySide) return;
    // The picture at its least, the section rises into the room above its button (its hidden
    // limited-time line), up to a padding below the last benefit.
    const double room = button->getBounds(this).top() - PADDING - lastBenefitBottom();
    const double rise = std::max(0.0, std::min(over, room));
    over -= rise;
    // Further, the benefits' rows come closer together and the section rises with the last one.
    const double closer = over > 0 ? closeUpBenefits(over) : 0;
    if (rise + closer <= 0) return;
    for (const DisplayObjectPtr& below : {DisplayObjectPtr(_purchaseSection), DisplayObjectPtr(_strip)})
        if (below) below->setY(below->y() - rise - closer);
}

double VipList::closeUpBenefits(double by) {
    const double scale = _benefits->scaleY();
    if (scale <= 0) return 0;
    // A row's top and bottom (its text's lines or its check, whichever reaches further).
    const auto rowOf = [this](int i) -> std::pair<DisplayObjectPtr, std::shared_ptr<TextField>> {
        return {_benefits->getChildByName("icon" + std::to_string(i)), fieldOf(_benefits, "descriptionTextfield" + std::to_string(i))};
    };
    const auto top = [](const DisplayObjectPtr& icon, const std::shared_ptr<TextField>& text) {
        return std::min(icon->y(), text->y() + TextEngine::GUTTER);
    };
    const auto bottom = [](const DisplayObjectPtr& icon, const std::shared_ptr<TextField>& text) {
        return std::max(icon->y() + icon->height(), text->y() + TextEngine::GUTTER + text->textHeight());
    };
    // The same step between each two rows, no larger than the least room any two leave above
    // LEAST_ROW_GAP.
    double step = by / scale / (BENEFIT_ROWS - 1);
    for (int i = 1; i < BENEFIT_ROWS; ++i) {
        const auto [icon, text] = rowOf(i);
        const auto [aboveIcon, aboveText] = rowOf(i - 1);
        if (!icon || !text || !aboveIcon || !aboveText) return 0;
        step = std::min(step, top(icon, text) - bottom(aboveIcon, aboveText) - LEAST_ROW_GAP);
    }
    if (step <= 0) return 0;
    for (int i = 1; i < BENEFIT_ROWS; ++i) {
        const auto [icon, text] = rowOf(i);
        icon->setY(icon->y() - i * step);
        text->setY(text->y() - i * step);
    }
    const double given = step * (BENEFIT_ROWS - 1);
    if (auto bg = _benefits->getChildByName("bg")) bg->setHeight(bg->height() - given);
    return given * scale;
}

double VipList::lastBenefitBottom() const {
    if (!_benefits) return 0;
    double bottom = 0;
    if (const auto last = fieldOf(_benefits, "descriptionTextfield5")) bottom = last->y() + last->textHeight();
    if (const auto icon = _benefits->getChildByName("icon5")) bottom = std::max(bottom, icon->y() + icon->height());
    return _benefits->y() + bottom * _benefits->scaleY();
}

double VipList::shrinkIllustration(double by, double leastShare) {
    const double height = _illustration->height();
    const DisplayObjectPtr band = _illustration->numChildren() > 0 ? _illustration->getChildAt(0) : nullptr;
    if (!band || height <= 0) return 0;
    // The least as a share of the art's own height, whatever the picture's scale.
    const double least = band->height() / band->scaleY() * leastShare;
    const double wanted = std::max(std::min(least, height), height - by);
    const double factor = wanted / height;
    // The band under the drawing keeps its width, the picture's edge to edge: it only grows
    // shorter, and the drawing on it shrinks about its middle.
    const double middle = band->x() + band->width() / 2;
    band->setScaleY(band->scaleY() * factor);
    for (int i = 1; i < _illustration->numChildren(); ++i) {
        const DisplayObjectPtr drawing = _illustration->getChildAt(i);
        drawing->setScaleX(drawing->scaleX() * factor);
        drawing->setScaleY(drawing->scaleY() * factor);
        drawing->setX(middle - (middle - drawing->x()) * factor);
        drawing->setY(band->y() + (drawing->y() - band->y()) * factor);
    }
    return height - wanted;
}

void VipList::fitIllustrationToBenefits() {
    const auto last = fieldOf(_benefits, "descriptionTextfield5");
    if (!_illustration || !last || last->numLines() < 2) return;
    // The last benefit's further lines push the buy button down: the picture gives up as much
    // height (never below the short screens' size), so that the button stays where it is drawn.
    const double grown = last->textHeight() * (last->numLines() - 1) / last->numLines() * _benefits->scaleY();
    _benefits->setY(_benefits->y() - shrinkIllustration(grown, SHORT_SCREEN_ILLUSTRATION));
}

void VipList::buildBenefits(double y, double width, double centreX) {
    _benefits = makeClip(BENEFITS_ART);
    if (!_benefits) return;
    ITranslationManager* t = UIUtils::translationManager();
    std::vector<std::shared_ptr<TextField>> fields;
    for (int i = 0; i < 6; ++i)
        if (const auto field = fieldOf(_benefits, "descriptionTextfield" + std::to_string(i)); field && t) {
            t->setText(field, BENEFIT_KEYS[i], {}, false, false);
            fields.push_back(field);
        }
    if (auto gradient = _benefits->getChildByName("descriptionGradient")) gradient->setVisible(false);
    const double natural = _benefits->width() > 0 ? _benefits->width() : width;
    const double scale = width / natural;
    // Beside a list narrower than the stage (a tablet upright), the benefits take the room a
    // longer one needs on one line, up to the stage's margin, and stay centred.
    double widened = 0;
    if (!_sideBySide && !DeviceUtil::isLandscape() && scale > 0 && !fields.empty()) {
        // Widened on both sides alike, the benefits keep their own margin or the stage's.
        const double ownMargin = std::max(0.0, natural - (fields.front()->x() + fields.front()->width()));
        const double spare = (designStageWidth() - width) / scale + 2 * (ownMargin - BENEFITS_STAGE_MARGIN / scale);
        for (const auto& field : fields) {
            // Its one line's width.
            field->setWordWrap(false);
            widened = std::max(widened, std::ceil(field->textWidth()) + 2 * TextEngine::GUTTER + 1 - field->width());
            field->setWordWrap(true);
        }
        widened = std::clamp(widened, 0.0, std::max(0.0, spare));
        for (const auto& field : fields) field->setWidth(field->width() + widened);
        if (auto bg = _benefits->getChildByName("bg")) bg->setWidth(bg->width() + widened);
    }
    // Even lines: a benefit's last word never alone under a long line.
    for (const auto& field : fields) UIUtils::wrapEvenly(*field);
    _benefits->setScaleX(scale);
    _benefits->setScaleY(scale);
    _benefits->setX(centreX - width / 2 - widened * scale / 2);
    _benefits->setY(y);
    if (auto bg = _benefits->getChildByName("bg")) {
        double bottom = 0;
        if (auto last = fieldOf(_benefits, "descriptionTextfield5")) bottom = last->y() + last->textHeight();
        // The purchase note counts where the section lies over the benefits' end.
        double note = 0;
        if (_iosOrTrial && !_sideBySide)
            if (auto renew = fieldOf(_purchaseSection, "renewText")) note = renew->height() / scale;
        bg->setHeight(std::max(bottom, note) + 100);
    }
    addChild(_benefits);
}

double VipList::benefitsBottom() const {
    if (!_benefits) return 0;
    auto bg = _benefits->getChildByName("bg");
    const double height = bg ? bg->height() * _benefits->scaleY() : _benefits->height();
    return _benefits->y() + height;
}

void VipList::buildPurchaseSection(double y) {
    _purchaseSection = makeClip(PURCHASE_ART);
    if (!_purchaseSection) return;
    _purchaseSection->gotoAndStop(_trialAvailable ? "freeTrial212" : "noFreeTrialiOS");
    _purchaseSection->setX((_width - _purchaseSection->width()) / 2);
    _purchaseSection->setY(y);
    auto button = std::dynamic_pointer_cast<MovieClip>(_purchaseSection->getChildByName("purchaseButton"));
    auto price = fieldOf(_purchaseSection, "priceText");
    if (!price) price = fieldOf(_purchaseSection, "purchaseButton.priceText");
    VipPurchaseUtil::displayPurchaseButton(fieldOf(_purchaseSection, "purchaseButton.textfield"),
                                           fieldOf(_purchaseSection, "renewText"),
                                           fieldOf(_purchaseSection, "limitedText"), price);
    if (auto limited = fieldOf(_purchaseSection, "limitedText")) limited->setVisible(false);
    if (button) {
        ButtonHelper::setupButton(button);
        addEventListenerSafe(button, MouseEvent::CLICK, [this](Event& e) { onUpgradeMonthlyNow(&e); });
    }
    addChild(_purchaseSection);
}

void VipList::redrawBgShape() {
    if (!_background) return;
    const Rectangle box = _background->getBounds(this);
    const double width = designStageWidth();
    _background->graphics().clear();
    _background->graphics().beginFill(0xFFFFFF);
    _background->graphics().drawRect(-(width - _width) / 2, box.y, width, box.height);
    _background->graphics().endFill();
}

void VipList::onUpgradeMonthlyNow(Event*) {
    VipPurchaseUtil::purchaseVip(PAGE_NAME, _source)->onSuccess([] {
        if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed();
            events && events->ftueCurrentStateName() == SHOP_TIP_STATE)
            events->completeShopTip();
        auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        IGameHost* host = IGameHost::installed();
        const auto previous = screens ? screens->getPreviousScreenPageTrackingName() : std::nullopt;
        if (previous == std::optional<std::string>(DAILY_BONUS_PAGE)) {
            if (host) host->showLoadingScreen();
            SessionController::instance().getFullAuthenticatedUser()->onResult([] {
                if (IGameHost* h = IGameHost::installed()) h->removeLoadingScreen();
                if (IScreenManager* s = IScreenManager::installed()) s->showPreviousScreen();
            });
            return;
        }
        if (host) host->showMainScreen();
    });
}

}  // namespace qx
