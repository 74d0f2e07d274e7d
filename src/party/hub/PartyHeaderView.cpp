/*
 * Drives a header art clip whose parts are looked up by dotted name path. The show methods pass
 * through setCurrentVisibleObject, which puts away the previous content, fades in the next and
 * decides whether the ticket meter takes taps. Coin and ticket fields are registered with shared
 * balance managers, while power-up counts arrive through a callback registered only while the clip
 * is on the stage. Back taps and the device's back key both end in one signal. reset withdraws the
 * listeners but leaves the balance fields registered; dispose, or else the destructor, withdraws
 * those too.
 */
#include "party/hub/PartyHeaderView.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "party/hub/HeaderVideoButtonHelper.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/CashAmountUIManager.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

// With no arguments, or a first one that is not a container, the clip is null and the constructor
// puts an empty sprite in its place.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyHeaderView, "party", [](const std::vector<qx::Value>& a) {
    auto clip = a.empty() ? nullptr : std::dynamic_pointer_cast<qx::DisplayObjectContainer>(a[0].ref());
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyHeaderView>(std::move(clip)));
});
QX_REGISTER_INTERFACE(PartyHeaderView, IPartyHeaderView);

namespace qx {

namespace {

// Null without a session as well as without a user; exists() is asked first so that instance() is
// not reached when there is no session.
std::shared_ptr<User> signedInPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

void hide(const DisplayObjectPtr& object) {
    if (object) object->setVisible(false);
}

}  // namespace

PartyHeaderView::PartyHeaderView(std::shared_ptr<DisplayObjectContainer> clip)
    : _clip(clip ? std::move(clip) : std::make_shared<Sprite>()) {
    // 1. The clip and its ticket meter.
    _ticketClip = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName("ticketMeter"));
    if (_ticketClip) hide(_ticketClip->getChildByName("notificationSettingsButton"));
    // 2. The countdown's timer is made when the countdown starts.
    // 3. The drawn background in place of the art's.
    _bgRect = _clip->getBounds(_clip.get());
    // The bounds are measured before this removal because the drawn rectangle takes its size from
    // them. Measured afterwards, they would no longer include the art's own background.
    if (auto artBg = _clip->getChildByName("bg")) _clip->removeChild(artBg.get());
    _bg = std::make_shared<Shape>();
    _bg->setName("bg");
    // Index 0 puts the rectangle behind all the other parts.
    _clip->addChildAt(_bg, 0);
    // 4. The back button; the share buttons stay hidden.
    if (auto back = child("backButton")) ButtonHelper::setupButton(back);
    hide(child("iosShare"));
    hide(child("androidShare"));
    // 5. The power-up counter follows the player's count while the clip is on the display.
    _setPowerups = std::make_shared<std::function<void(std::int32_t)>>([this](std::int32_t count) { onPowerups(count); });
    // The callback is withdrawn by the same shared pointer it was registered with, so _setPowerups
    // must not be replaced while registered. It holds a bare this, which is why the destructor
    // withdraws it too.
    listenToPowerupsOnDisplay();
    // 6. Every content hidden but the coin counter, which keeps the art's visibility.
    for (const char* name : {"headerText", "ticketMeter", "powerupCounter"}) {
        if (auto object = child(name)) {
            object->setVisible(false);
            object->setAlpha(1);
        }
    }
    // 7.
    hide(child("backButton"));
    setEnabled(false);
    drawBG();
    // 8. The coin and ticket balances.
    _coinsText = text("coinCounter.numCoinsText");
    _ticketsText = text("ticketMeter.ticketCounter.numTicketsText");
    // Each registration here is matched by one removal, in dispose or in the destructor, with
    // _disposed telling which of them did it.
    CashAmountUIManager::addInstance(_coinsText);
    TicketsUIManager::addTextfieldInstance(_ticketsText);
    // 9.
    if (auto video = std::dynamic_pointer_cast<MovieClip>(child("ticketMeter.videoAD")))
        _videoButton = std::make_unique<HeaderVideoButtonHelper>(video, VIDEO_BUTTON_SOURCE);
}

PartyHeaderView::~PartyHeaderView() {
    // Ending the lifetime first expires the guard that the back callback tests and that owns the
    // tweens, so neither acts on a bar that is being destroyed.
    _life.end();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_setPowerups) PowerUpUIManager::removeSetCountInstance(_setPowerups);
    if (!_disposed) {
        CashAmountUIManager::removeInstance(_coinsText);
        TicketsUIManager::removeTextfieldInstance(_ticketsText);
    }
    _fadeTimeline.kill();
}

DisplayObjectPtr PartyHeaderView::child(std::string_view path) const { return _clip->getDescendant(path); }

std::shared_ptr<TextField> PartyHeaderView::text(std::string_view path) const {
    return std::dynamic_pointer_cast<TextField>(child(path));
}

void PartyHeaderView::listenToPowerupsOnDisplay() {
    _clipAdded = _clip->addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // The target test reacts to the clip's own arrival and ignores events whose target is a
        // part inside it.
        if (e.target() == _clip.get()) PowerUpUIManager::addSetCountInstance(_setPowerups);
    });
    _clipRemoved = _clip->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == _clip.get()) PowerUpUIManager::removeSetCountInstance(_setPowerups);
    });
    // A clip that is already on the stage sends no arrival event, so it is registered here
    // directly.
    if (_clip->stage()) PowerUpUIManager::addSetCountInstance(_setPowerups);
}

// --- Background

void PartyHeaderView::drawBG() {
    auto& g = _bg->graphics();
    // Without the clear, each change would lay a new rectangle over the old ones: two fills at
    // alpha 0.5 would cover at 0.75.
    g.clear();
    g.beginFill(_bgColor, _bgAlpha);
    g.drawRect(0, 0, _bgRect.width, _bgRect.height);
    g.endFill();
}

void PartyHeaderView::setBgColor(std::uint32_t colour) {
    // The digits are coloured before the equality test. Setting the default 0x0060D1 on a new bar
    // therefore still colours them, though the background needs no redraw.
    for (const char* name : {"hour", "min", "sec"}) {
        const std::string path = std::string("ticketMeter.unlimitedTicketCounter.unlimitedTicketsCounter.") + name;
        if (auto field = text(path)) field->setTextColor(colour);
    }
    if (colour == _bgColor) return;
    _bgColor = colour;
    drawBG();
}

void PartyHeaderView::setBgAlpha(double alpha) {
    if (alpha == _bgAlpha) return;
    _bgAlpha = alpha;
    drawBG();
}

// --- Power-ups

void PartyHeaderView::setAutoUpdatePowerups(bool on) {
    _autoUpdatePowerups = on;
    if (!on) return;
    // Fetches the present count at once instead of waiting for the next callback. Switching off
    // leaves the last number on show.
    if (auto player = signedInPlayer()) setNumPowerups(player->powerups());
}

void PartyHeaderView::onPowerups(int count) {
    // The callback stays registered while updates are off, and this flag drops what it brings.
    if (_autoUpdatePowerups) setNumPowerups(count);
}

void PartyHeaderView::setNumPowerups(int count) {
    auto field = text("powerupCounter.numPowerupsText");
    if (!field) return;
    // The first call keeps the field's format and later calls put it back before the new text, so
    // a size change made to fit a long count does not carry over to a short one.
    if (!_powerupTextFormat)
        _powerupTextFormat = field->getTextFormat();
    else
        field->setTextFormat(*_powerupTextFormat);
    field->setText(UIUtils::getFormattedNumber(count));
    UIUtils::autosizeAndCenter(field);
}

// --- Contents

void PartyHeaderView::setCurrentVisibleObject(const DisplayObjectPtr& object) {
    // A null object, from art without that part, keeps the present content. Repeating the present
    // one does not restart its fade.
    if (!object || object == _currentVisibleObject) return;
    // The running fade is cleared before the old content's alpha is restored; otherwise it could
    // go on changing that alpha.
    _fadeTimeline.clear();
    if (_currentVisibleObject) {
        _currentVisibleObject->setVisible(false);
        _currentVisibleObject->setAlpha(1);
    }
    _currentVisibleObject = object;
    auto powerups = child("powerupCounter");
    if (object == powerups) {
        _powerupTap = object->addEventListener(MouseEvent::CLICK, [](Event&) {
            UIUtils::playClick();
            if (IShopController* shop = IShopController::installed()) shop->openPowerupShop(SHOP_SOURCE);
        });
    } else {
        _powerupTap.disconnect();
        // True for the ticket meter only. For the coins or the title, this also cancels the
        // countdown timer.
        setEnabled(object == _ticketClip);
    }
    object->setVisible(true);
    object->setAlpha(0);
    if (!_fadeTimeline.valid()) _fadeTimeline = Timeline::create({.owner = _life.guard()});
    _fadeTimeline.append(Tween::to(object, FADE_SECONDS, {{"alpha", 1}}, {.ease = "linear"}));
}

void PartyHeaderView::finishFade() {
    if (_fadeTimeline.valid()) _fadeTimeline.jumpToEnd();
}

void PartyHeaderView::hideInboxGroup() {
    for (const char* name : {"inboxButton", "requestAmountBackground", "requestAmount"}) hide(child(name));
}

void PartyHeaderView::hideInboxButton() { hideInboxGroup(); }

void PartyHeaderView::showInboxAndTickets() {
    setCurrentVisibleObject(_ticketClip);
    // Comes after the switch, which may have cancelled the timer. It also runs when the meter was
    // already showing, so a repeated call refreshes the countdown and the video button.
    updateUnlimitedTicketCountdown(false);
    if (_videoButton) _videoButton->updateVideoState();
    // The coin counter can be visible from the art without ever having been the current content,
    // in which case the switch does not hide it.
    hide(child("coinCounter"));
    hideInboxGroup();
    for (const char* name : {"inboxButton", "requestAmountBackground"}) {
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child(name))) clip->stop();
    }
}

void PartyHeaderView::showStatsCoins() {
    setCurrentVisibleObject(child("coinCounter"));
    hideInboxGroup();
}

void PartyHeaderView::showStatsWithPowerups() {
    setCurrentVisibleObject(child("powerupCounter"));
    hideInboxGroup();
}

void PartyHeaderView::showText(const std::string& value) {
    // The words are set before the switch, so a new title over an old one changes in place, with
    // no second fade.
    if (auto field = text("headerText")) {
        FontManager::setFormatedText(field, value);
        UIUtils::truncate(field);
    }
    setCurrentVisibleObject(child("headerText"));
    hide(child("coinCounter"));
    hideInboxGroup();
}

void PartyHeaderView::bounceText() {
    auto title = child("headerText");
    if (!title) return;
    // Scaled about the title's centre: the position moves with the scale.
    const Rectangle box = title->getBounds(title.get());
    // The box is in the title's own unscaled coordinates, hence the factor of its scale. For a box
    // from 0 to 200 and a title at x 100 with scale 1, the centre is 200, the start x at 0.65 is
    // 200 - 65 = 135, and the tween brings it back to 100.
    const double centreX = title->x() + (box.x + box.width / 2) * title->scaleX();
    const double centreY = title->y() + (box.y + box.height / 2) * title->scaleY();
    const double restX = centreX - (box.x + box.width / 2);
    const double restY = centreY - (box.y + box.height / 2);
    constexpr double small = 0.65;
    title->setScaleX(small);
    title->setScaleY(small);
    title->setX(centreX - (box.x + box.width / 2) * small);
    title->setY(centreY - (box.y + box.height / 2) * small);
    Tween::to(title, 1.5, {{"scaleX", 1}, {"scaleY", 1}, {"x", restX}, {"y", restY}},
              {.ease = "elasticOut", .owner = _life.guard()});
}

// --- Tickets

void PartyHeaderView::setEnabled(bool enabled) {
    auto counter = child("ticketMeter.ticketCounter");
    if (enabled) {
        if (counter) {
            _ticketTap = counter->addEventListener(MouseEvent::CLICK, [](Event&) {
                UIUtils::playClick();
                if (IShopController* shop = IShopController::installed()) shop->openTicketShop(SHOP_SOURCE);
            });
            ButtonHelper::setupAlphaButton(counter);
        }
    } else {
        // The countdown stops with the taps; showInboxAndTickets starts it again if time is left.
        _unlimitedTicketTimer.cancel();
        _ticketTap.disconnect();
        if (counter) ButtonHelper::removeExistingHandlers(counter.get());
    }
    if (_videoButton) _videoButton->setEnabled(enabled);
}

void PartyHeaderView::startUnlimitedTicketTimer() {
    _unlimitedTicketTimer =
        Loop::current().setInterval(UNLIMITED_TICKET_TICK_MS, [this] { updateUnlimitedTicketCountdown(true); });
}

void PartyHeaderView::updateUnlimitedTicketCountdown(bool fromTimer) {
    // The time left is read afresh on each tick, not counted down here, so late ticks add up to no
    // error. With nobody signed in it counts as 0, which ends the countdown and brings the ticket
    // count back.
    auto player = signedInPlayer();
    const int seconds = player ? static_cast<int>(player->unlimitedTicketTimeLeft()) : 0;
    auto countdown = std::dynamic_pointer_cast<MovieClip>(child("ticketMeter.unlimitedTicketCounter"));
    auto count = child("ticketMeter.ticketCounter");
    if (seconds <= 0) {
        _unlimitedTicketTimer.cancel();
        hide(countdown);
        if (count) count->setVisible(true);
        return;
    }
    // Ticks never start a timer, and an outside call starts one only if none is running.
    if (!fromTimer && !_unlimitedTicketTimer.active()) startUnlimitedTicketTimer();
    if (countdown) {
        countdown->setVisible(true);
        countdown->gotoAndStop(countdown->totalFrames());
    }
    hide(count);
    // The figures come in the order of the names below: 3725 seconds are 1 hour, 2 minutes and 5
    // seconds.
    const auto figures = UIUtils::getHoursMinutesAndSeconds(seconds);
    const char* names[] = {"hour", "min", "sec"};
    for (int i = 0; i < 3; ++i) {
        const std::string path =
            std::string("ticketMeter.unlimitedTicketCounter.unlimitedTicketsCounter.") + names[i];
        if (auto field = text(path)) field->setText(figures[static_cast<std::size_t>(i)]);
    }
}

// --- Back

void PartyHeaderView::setBackButtonVisible(bool visible) {
    auto back = child("backButton");
    if (visible) {
        if (back) {
            back->setVisible(true);
            _backTap = back->addEventListener(MouseEvent::CLICK, [this](Event&) { onBack(); });
        }
        // Made once and kept, because unregistering needs the same callback. The device key is
        // registered even when the art has no back button.
        if (!_backCallback) {
            const Guard alive = _life.guard();
            _backCallback = NativeApplicationBackButtonUtil::makeCallback([this, alive](Event&) {
                if (!alive.expired()) onBack();
            });
        }
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    } else {
        hide(back);
        _backTap.disconnect();
        if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    }
}

void PartyHeaderView::onBack() {
    UIUtils::playClick();
    _onBackClicked.dispatch();
}

// --- Video

void PartyHeaderView::updateVideoButtonState() {
    if (_videoButton) _videoButton->updateVideoState();
}

// --- Release

void PartyHeaderView::reset() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backTap.disconnect();
    _clipAdded.disconnect();
    _clipRemoved.disconnect();
    // Done by hand, since the listener that does this when the clip leaves the stage has just been
    // disconnected.
    PowerUpUIManager::removeSetCountInstance(_setPowerups);
    _ticketTap.disconnect();
    setEnabled(false);
    _fadeTimeline.clear();
}

void PartyHeaderView::dispose() {
    reset();
    // Makes a second dispose harmless to the balance managers and tells the destructor that the
    // fields are already withdrawn.
    if (!_disposed) {
        _disposed = true;
        CashAmountUIManager::removeInstance(_coinsText);
        TicketsUIManager::removeTextfieldInstance(_ticketsText);
    }
    _fadeTimeline.clear();
    _fadeTimeline.kill();
    _onBackClicked.removeAll();
    if (_videoButton) _videoButton->dispose();
    UIUtils::removeFromParent(_clip);
}

}  // namespace qx
