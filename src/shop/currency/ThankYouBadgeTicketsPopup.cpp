/*
 * Plays the thank-you sequence from intro to closing. configurePopup() fills the texts through
 * virtual hooks, and animateViewIn() runs the intro clip and brings in the panel on a separate
 * delay. The first accepted button press sends off the badge and the icons, then passes to the
 * base button behaviour after CLOSE_DELAY. Tweens, delays and the stage listener are tied to
 * _life, while _finished is shared with whoever waits for the popup to end.
 */
#include "shop/currency/ThankYouBadgeTicketsPopup.h"

#include <array>

#include "core/value/ClassName.h"
#include "party/badges/PartyBadge.h"
#include "party/badges/TicketsHeader.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/tween/Tween.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ThankYouBadgeTicketsPopup, "shop.currency", [](const std::vector<qx::Value>& a) {
    // An argument that is absent counts as 0, so a call with one value gives that starting balance
    // and nothing bought.
    const auto number = [&a](std::size_t i) { return static_cast<int>(i < a.size() ? a[i].toInt(0) : 0); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ThankYouBadgeTicketsPopup>(number(0), number(1)));
});
QX_REGISTER_INTERFACE(ThankYouBadgeTicketsPopup, IFinishedView);

namespace qx {

namespace {

constexpr const char* BADGE_ID = "thankYou";
constexpr const char* BADGE_HOLDER = "currencyShop_BadgeHolder";
// Where the badge ends, in the popup's units before its scale.
constexpr double BADGE_CORNER = -50;
constexpr double BADGE_END_SCALE = 0.5;

}  // namespace

ThankYouBadgeTicketsPopup::ThankYouBadgeTicketsPopup(int startingTickets, int boughtTickets)
    : ThankYouBadgeTicketsPopup(startingTickets, boughtTickets, TRACKING_NAME) {}

// The tracking name comes in as a parameter because a virtual call made during construction would
// not reach a subclass's getTrackingName(). The body text is left empty for the same reason and is
// filled in by configurePopup().
ThankYouBadgeTicketsPopup::ThankYouBadgeTicketsPopup(int starting, int bought, const char* trackingName)
    : OneButtonPopup(UIUtils::translate("VIP_EXTENDED_HEADER"), "", UIUtils::translate("OK_BTN"), nullptr,
                     "thankYouBadgeTicket", std::string(trackingName)),
      _startingTickets(starting),
      _boughtItems(bought),
      _finished(std::make_shared<TriggerFuture>()) {
    // The callback holds the future itself and not the popup, so it needs nothing from this object
    // when it runs.
    _buttonCallback = [finished = _finished] { finished->complete(); };
    // Taken away by another popup or a screen change: it is gone all the same.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        // The target check ignores removal events that concern another display object.
        if (e.target() == this && isDisplaced()) _finished->complete();
    }, _life);
}

ThankYouBadgeTicketsPopup::~ThankYouBadgeTicketsPopup() {
    // Ending _life first cuts off the guarded tweens and listeners before the members go. The
    // future is completed afterwards if nothing has done so yet, so a waiter is not left hanging.
    _life.end();
    if (!_finished->isComplete()) _finished->complete();
}

std::string ThankYouBadgeTicketsPopup::getBodyText(int numItems) const {
    // Without a translation manager the raw key is shown in place of the text.
    ITranslationManager* translations = UIUtils::translationManager();
    const Value values = Value::object({{"numTickets", UIUtils::getFormattedNumber(numItems)}});
    return translations ? translations->getText("THANK_YOU_TICKETS_PACK_TEXT", values) : "THANK_YOU_TICKETS_PACK_TEXT";
}

std::string ThankYouBadgeTicketsPopup::getGraphicName() const { return "thankYouBadgeTicket"; }

std::string ThankYouBadgeTicketsPopup::getTrackingName() const { return TRACKING_NAME; }

MovieClipPtr ThankYouBadgeTicketsPopup::getIntroAnimation() const {
    return ClipLibrary::instance().create("PartyTicketThankYouPackAnimation");
}

void ThankYouBadgeTicketsPopup::addThankYouHeader() { addHeader(CoinsHeader::create<TicketsHeader>(false, _startingTickets)); }

DisplayObjectPtr ThankYouBadgeTicketsPopup::createIcon(const IconProps& props) const {
    // The picture is the first child of its library wrapper; a wrapper with no children serves as
    // the icon itself. It is detached first because flyIcons() adds it to the popup.
    auto wrapper = ClipLibrary::instance().create("PartyTicketWrapper");
    DisplayObjectPtr icon = wrapper->numChildren() > 0 ? wrapper->getChildAt(0) : DisplayObjectPtr(wrapper);
    UIUtils::removeFromParent(icon);
    icon->setX(props.x);
    icon->setY(props.y);
    icon->setScaleX(props.scale);
    icon->setScaleY(props.scale);
    icon->setRotation(props.rotation);
    return icon;
}

void ThankYouBadgeTicketsPopup::configurePopup() {
    // These hooks run here and not in the constructor so that a subclass's overrides take effect.
    // The frame and the text are set before the base configuration runs.
    addThankYouHeader();
    _graphicKeyFrame = getGraphicName();
    _text = getBodyText(_boughtItems);
    OneButtonPopup::configurePopup();
}

void ThankYouBadgeTicketsPopup::animateViewIn(std::function<void()> callback) {
    // The overlay is dark at once; the panel waits below the stage while the intro plays.
    if (_overlay) {
        Tween::killTweensOf(_overlay);
        _overlay->setAlpha(1);
    }
    _introAnimation = getIntroAnimation();
    if (_introAnimation) {
        _introAnimation->gotoAndStop(1);
        _introAnimation->setScaleX(UIUtils::scaleRatio);
        _introAnimation->setScaleY(UIUtils::scaleRatio);
        // Its origin is the top middle of the design canvas, which is centred on the stage.
        _introAnimation->setX(UIUtils::stageWidth() * 0.5);
        // Centres the scaled canvas vertically. With a stage 1000 high and a scaled canvas of 800,
        // the clip starts at y = 100; a canvas taller than the stage gives a negative y.
        _introAnimation->setY((UIUtils::stageHeight() - UIUtils::DEFAULT_HEIGHT * UIUtils::scaleRatio) * 0.5);
        addChild(_introAnimation);
        const int frames = _introAnimation->totalFrames();
        // The clip is driven by tweening its frame number, linearly so that the frames pass
        // evenly. A clip of 360 frames takes 360 / 60 = 6 seconds.
        Tween::to(_introAnimation, frames / INTRO_FPS, {{"frame", static_cast<double>(frames)}},
                  {.ease = "linear", .owner = _life.guard(), .onComplete = [this] {
                       UIUtils::removeFromParent(_introAnimation);
                       _introAnimation = nullptr;
                   }});
    }
    // This delay is separate from the intro tween: 316 / 60 is about 5.27 seconds, and it runs
    // even when there is no intro clip. A popup removed or displaced during the wait does not
    // bring its panel in. The lambda is mutable because it moves the callback out.
    Tween::delayedCall(PANEL_FRAME / INTRO_FPS, [this, callback = std::move(callback)]() mutable {
        if (!isRemoved() && !isDisplaced()) OneButtonPopup::animateViewIn(std::move(callback));
    }, {.owner = _life.guard()});
}

void ThankYouBadgeTicketsPopup::onButtonClick() {
    if (_pressed || isRemoved() || isDisplaced()) return;
    // Set before the effects start, so further taps during the closing delay do not launch a
    // second set of icons or another close.
    _pressed = true;
    if (auto top = _clip->getChildByName("topGraphic")) {
        // Goes through stage coordinates because the graphic sits inside _clip, while the badge
        // and the icons are added to the popup itself.
        const Point centre = globalToLocal(top->localToGlobal({0, 0}));
        showBadge(centre, top->width() * 0.5 * _clip->scaleX());
        flyIcons(centre);
    }
    if (auto header = std::dynamic_pointer_cast<CoinsHeader>(_header)) header->doNumberAnimation();
    // The last icon starts at 8 * 0.1 = 0.8 seconds and lands at 1.1, before the 1.3 second delay
    // ends. Longer icon timings need a longer CLOSE_DELAY.
    Tween::delayedCall(CLOSE_DELAY, [this] { OneButtonPopup::onButtonClick(); }, {.owner = _life.guard()});
}

void ThankYouBadgeTicketsPopup::showBadge(const Point& centre, double width) {
    _badge = ClipLibrary::instance().create(BADGE_HOLDER);
    if (IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed()) {
        // The view is kept in a member so that it lives on after this method while the badge is
        // flying.
        _badgeView = factory->create(_badge);
        if (_badgeView) _badgeView->setBadge(std::make_shared<PartyBadge>(BADGE_ID, 1, 0, 1));
    }
    // Scales the holder to the requested width: a target of 80 on a holder 160 wide gives 0.5. A
    // holder without width keeps its scale, which avoids a division by zero.
    if (_badge->width() > 0) {
        const double scale = width / _badge->width();
        _badge->setScaleX(scale);
        _badge->setScaleY(scale);
    }
    _badge->setX(centre.x);
    _badge->setY(centre.y);
    addChild(_badge);
    // Undoes the popup's own scale, so at a scale of 0.5 the local target is -100. A scale of zero
    // or below counts as 1.
    const double corner = BADGE_CORNER / (scaleX() > 0 ? scaleX() : 1);
    Tween::to(_badge, BADGE_SECONDS,
              {{"x", corner}, {"y", corner}, {"scaleX", BADGE_END_SCALE}, {"scaleY", BADGE_END_SCALE}},
              {.ease = "linear", .owner = _life.guard()});
}

void ThankYouBadgeTicketsPopup::flyIcons(const Point& centre) {
    const std::array<IconProps, 3> props{{{centre.x - 50, centre.y, 0.35, 0.03},
                                          {centre.x + 50, centre.y - 5, 0.3, 0.05},
                                          {centre.x, centre.y + 5, 0.35, -0.31}}};
    // Without a header icon the target stays at the centre, and the icons gather there.
    Point target = centre;
    if (auto header = std::dynamic_pointer_cast<CoinsHeader>(_header)) {
        if (auto mark = header->icon()) {
            // The bounds are taken in the popup's coordinates, the same ones the icons are tweened
            // in. A box at x = 300 with width 40 gives a target x of 320.
            const Rectangle box = mark->getBounds(this);
            target = {box.x + box.width / 2, box.y + box.height / 2};
        }
    }
    for (int i = 0; i < 9; ++i) {
        // The three starting looks are used in turn, so icons 0, 3 and 6 share the first.
        auto icon = createIcon(props[i % 3]);
        // The icons are added together but start 0.1 seconds apart, so each stays hidden until its
        // own tween begins.
        icon->setVisible(false);
        addChild(icon);
        _icons.push_back(icon);
        // The callbacks hold the icon weakly, so they do not extend its life; _icons and the
        // display list keep it.
        std::weak_ptr<DisplayObject> weak = icon;
        TweenOptions options{.delay = ICON_DELAY * i, .ease = "linear", .owner = _life.guard()};
        options.onStart = [weak] {
            if (auto shown = weak.lock()) shown->setVisible(true);
        };
        options.onComplete = [weak] {
            // An icon that has landed is hidden but not removed, so _icons still lists it.
            if (auto arrived = weak.lock()) arrived->setVisible(false);
        };
        Tween::to(icon, ICON_SECONDS, {{"x", target.x}, {"y", target.y}}, options);
    }
}

}  // namespace qx
