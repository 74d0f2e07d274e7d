/*
 * Turns a VIP end time into flags and a days-to-seconds countdown, then shows the time left in
 * registered clips. The end enters through initClock, and sync compares it with the server time,
 * sets the flags and keeps a repeating timer running. Between syncs each tick only decrements the
 * countdown, without reading the clock, then rebuilds the text, the clips and lastly the signal's
 * listeners. Everything but that signal lives in one ClockState. A sync does not touch the text or
 * the clips, which follow on the next tick.
 */
#include "shop/vip/VipTimeUIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/IInterstitialController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The game object keeps the clock's service for its lifetime.
const bool vipTimeUIManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("vipTimeUIManager", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<VipTimeUIManager::Service>();
    return made;
});

// Hooks resetInstance into the Game group of resets during static initialization.
const InstanceResets::Registration resetRegistration(InstanceResets::Game, &VipTimeUIManager::resetInstance);

constexpr int DEFAULT_TEXT_SIZE = 20;
constexpr int SMALLEST_STATUS_SIZE = 14;
constexpr double TITLE_GAP = 5;

// A status right-aligned after its title shrinks until it starts clear of the title.
void fitAfterTitle(const TextField& title, TextField& status) {
    // Where the title's drawn text ends, not its box, since the box may be wider than the words.
    const double titleEnd = title.x() + TextEngine::GUTTER + title.textWidth() + TITLE_GAP;
    const double end = status.x() + status.width() - TextEngine::GUTTER;
    // The width is measured again after each one-point step. Shrinking stops at 14 even if the two
    // still overlap, so a status of 20 loses at most six points; a format without a size reads as
    // 0 and is left alone.
    for (int size = status.getTextFormat().size.value_or(0); size > SMALLEST_STATUS_SIZE && end - status.textWidth() < titleEnd;
         --size)
        UIUtils::setTextSize(status, size - 1);
}

// The state shared by all the static methods. Clips are held weakly, so registering one does not
// keep a closed screen alive.
struct ClockState {
    std::unique_ptr<Timer> timer;
    // Epoch seconds; 0 means there is no VIP time.
    std::int32_t endTimestamp = 0;
    VipTimeUIManager::Countdown countdown;
    bool vip = false;
    bool expired = false;
    bool expiringSoon = false;
    bool autoRenew = false;
    std::string timeLeft;
    std::vector<VipTimeUIManager::StatusChangeCallback> callbacks;
    std::vector<std::weak_ptr<DisplayObjectContainer>> settingsClips;
    std::vector<std::weak_ptr<DisplayObjectContainer>> accountClips;
};

ClockState& state() {
    // Built on first use, so it does not depend on the order in which source files are
    // initialized.
    static ClockState s;
    return s;
}

Signal<>& updated() {
    static Signal<> signal;
    return signal;
}

std::string vipTimeUIManagerTranslate(const std::string& key, const Value& values = {}) {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a translation manager the key itself becomes the text.
    return translations ? translations->getText(key, values) : key;
}

using ClipList = std::vector<std::weak_ptr<DisplayObjectContainer>>;

// Adds the clip once (a second time only warns); drops clips that have ended.
void addClip(ClipList& list, const VipTimeUIManager::Clip& clip) {
    // Pruning on each add keeps ended clips from piling up when screens never unregister.
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    const bool present = std::any_of(list.begin(), list.end(), [&](const auto& weak) { return weak.lock() == clip; });
    if (present)
        Logger::warn("VipTimeUIManager", VipTimeUIManager::DUPLICATE_WARNING);
    else
        list.push_back(clip);
}

void removeClip(ClipList& list, const VipTimeUIManager::Clip& clip) {
    std::erase_if(list, [&](const auto& weak) { return weak.expired() || weak.lock() == clip; });
}

std::shared_ptr<TextField> field(const VipTimeUIManager::Clip& clip, const char* name) {
    // Null for a missing clip or child; the callers check for it, so a clip may lack some of the
    // fields.
    return clip ? clip->getDescendantAs<TextField>(name) : nullptr;
}

void show(const std::shared_ptr<TextField>& text, const std::string& value) {
    if (!text) return;
    text->setVisible(true);
    FontManager::setFormatedText(text, value);
}

void hide(const std::shared_ptr<TextField>& text) {
    if (text) text->setVisible(false);
}

}  // namespace

// --- Driving the clock

void VipTimeUIManager::initClock(std::int32_t timestamp, bool isAutoRenewSubscription) {
    // Both values are stored before sync, because the callbacks it may run can already read them.
    state().endTimestamp = timestamp;
    state().autoRenew = isAutoRenewSubscription;
    sync();
}

void VipTimeUIManager::sync() {
    ClockState& s = state();
    // A running timer is kept, so repeated syncs never stack timers. With no VIP time left the
    // timer still starts, and its first tick finds the countdown used up, refreshes the clips and
    // stops it.
    if (!s.timer || !s.timer->active())
        s.timer = std::make_unique<Timer>(Loop::current().setInterval(TICK_MS, [] { onTick(); }));
    const auto now = static_cast<std::int64_t>(std::trunc(TimeUtil::serverTime()));
    // Subtracted in 64 bits, as two distant 32-bit times could overflow an int.
    std::int64_t left = static_cast<std::int64_t>(s.endTimestamp) - now;
    const bool vip = s.endTimestamp > 0 && left > 0;
    // Compared before the flag is overwritten; callbacks run only when VIP flips, not on each
    // sync.
    const bool changed = vip != s.vip;
    s.vip = vip;
    // An end of 0 (VIP never began) is never expired, whatever the clock says.
    s.expired = s.endTimestamp > 0 && left < 0 && left > -GameConstants::secondsAfterVIPExpiration;
    s.expiringSoon = !s.expired && left > 0 && left < GameConstants::secondsBeforeVIPExpiration;
    // A past end counts as zero from here, but the flags above needed the negative value.
    left = std::max<std::int64_t>(0, left);
    s.countdown.days = static_cast<int>(std::min<std::int64_t>(left / 86400, std::numeric_limits<int>::max()));
    // For example, 93784 seconds left give 1 day and a rest of 7384, which is 2 hours, 3 minutes
    // and 4 seconds.
    std::int64_t rest = left % 86400;
    s.countdown.hours = static_cast<int>(rest / 3600);
    rest %= 3600;
    s.countdown.minutes = static_cast<int>(rest / 60);
    s.countdown.seconds = static_cast<int>(rest % 60);
    // Last, so that callbacks read the new flags and countdown.
    if (changed) signalStatusChange();
}

// Runs no status callbacks and leaves the timer alone. If it is running, its next tick goes below
// zero days, clears the text, refreshes the clips and stops it.
void VipTimeUIManager::reset() {
    ClockState& s = state();
    s.vip = false;
    s.expired = false;
    s.expiringSoon = false;
    s.autoRenew = false;
    // Without these a sync after a logout would count the previous player's VIP time.
    s.endTimestamp = 0;
    s.countdown = {};
}

void VipTimeUIManager::onTick() {
    ClockState& s = state();
    Countdown& c = s.countdown;
    // Borrows from the next larger unit: 1 day 0:00:00 becomes 0 days 23:59:59. From all zeros the
    // borrow reaches the days and makes them -1, which marks the end, so 0:00:00 itself still
    // counts as VIP for one tick.
    if (--c.seconds < 0) {
        c.seconds += 60;
        if (--c.minutes < 0) {
            c.minutes += 60;
            if (--c.hours < 0) {
                c.hours += 24;
                --c.days;
            }
        }
    }
    if (c.days < 0) {
        // Undoes the borrow, which has left 23:59:59 in the smaller units.
        c = {};
        Logger::info("VipTimeUIManager", STOP_MESSAGE);
        if (s.timer) s.timer->cancel();
        // Only a clock that was counting VIP time reports an end; after a reset or without VIP the
        // timer just stops.
        if (s.vip) {
            s.vip = false;
            s.expired = true;
            signalStatusChange();
        }
    }
    // Also runs on the final tick, so the clips show the ended state. The text must come first
    // because the clips print it, and the listeners come last so that they find both up to date.
    computeTimeLeft();
    updateUI();
    updated().dispatch();
}

void VipTimeUIManager::signalStatusChange() {
    if (IInterstitialController* interstitials = IInterstitialController::installed()) interstitials->onVipStatusChange();
    // Iterates over a copy, so a callback may register or unregister without breaking the loop;
    // one removed during the round is still called in it.
    const std::vector<StatusChangeCallback> callbacks = state().callbacks;
    for (const StatusChangeCallback& callback : callbacks)
        if (callback && *callback) (*callback)();
}

// --- Reading it

bool VipTimeUIManager::expired() { return state().expired; }
bool VipTimeUIManager::isVip() { return state().vip; }
bool VipTimeUIManager::isExpiringSoon() { return state().expiringSoon; }
bool VipTimeUIManager::isAutoRenewSubscription() { return state().autoRenew; }
VipTimeUIManager::Countdown VipTimeUIManager::countdown() { return state().countdown; }
bool VipTimeUIManager::isTimerRunning() { return state().timer && state().timer->active(); }

void VipTimeUIManager::computeTimeLeft() {
    ClockState& s = state();
    if (!s.vip) {
        s.timeLeft.clear();
        return;
    }
    const Countdown& c = s.countdown;
    const auto part = [](int n, const char* unit) { return std::to_string(n) + vipTimeUIManagerTranslate(unit); };
    // Only two neighbouring units are shown, starting at the largest that is not zero: 1 day 2
    // hours 3 minutes drops the minutes, and 5 hours sharp keeps its 0 minutes. Seconds appear
    // only in the last hour.
    if (c.days > 0)
        s.timeLeft = part(c.days, "ONE_LETTER_DAY") + " " + part(c.hours, "ONE_LETTER_HOUR");
    else if (c.hours > 0)
        s.timeLeft = part(c.hours, "ONE_LETTER_HOUR") + " " + part(c.minutes, "ONE_LETTER_MINUTE");
    else
        s.timeLeft = part(c.minutes, "ONE_LETTER_MINUTE") + " " + part(c.seconds, "ONE_LETTER_SECOND");
}

std::string VipTimeUIManager::getTimeLeft() { return state().timeLeft; }

Signal<>& VipTimeUIManager::updatedSignal() { return updated(); }

// --- Callbacks and clips

void VipTimeUIManager::registerVipStatusChangeCallback(const StatusChangeCallback& callback) {
    auto& callbacks = state().callbacks;
    // Compares the callback handles, not what they do, so unregistering needs the same handle that
    // was registered.
    if (std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) {
        Logger::warn("VipTimeUIManager", DUPLICATE_WARNING);
        return;
    }
    callbacks.push_back(callback);
}

void VipTimeUIManager::unregisterVipStatusChangeCallback(const StatusChangeCallback& callback) {
    auto& callbacks = state().callbacks;
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
}

void VipTimeUIManager::registerVipMobileStatus(const Clip& clip) {
    if (!clip) return;
    addClip(state().settingsClips, clip);
    // Fills the clip at once instead of leaving it blank until the next tick; a clip added twice
    // is refreshed too.
    updateVipMobileStatusUI(clip);
}

void VipTimeUIManager::unRegisterVipMobileStatus(const Clip& clip) { removeClip(state().settingsClips, clip); }

void VipTimeUIManager::updateVipMobileStatusUI(const Clip& clip) {
    const auto title = field(clip, "title");
    const auto time = field(clip, "time");
    if (!state().vip) {
        if (title) FontManager::setFormatedText(title, vipTimeUIManagerTranslate("NOT_VIP_QUAVIX_PLAYER_TITLE"));
        hide(time);
        return;
    }
    show(title, vipTimeUIManagerTranslate("VIP_TOOLTIP_TITLE"));
    show(time, vipTimeUIManagerTranslate("VIP_TIME_LEFT", Value::object({{"time", state().timeLeft}})));
    // Needs the title's new text in place, since its width varies by language: a title at x 10
    // with 120 of text puts the time at 135.
    if (title && time) time->setX(title->x() + title->textWidth() + TITLE_GAP);
}

void VipTimeUIManager::registerVipShopMobileStatus(const Clip& clip) {
    if (!clip) return;
    addClip(state().accountClips, clip);
    updateVipShopMobileStatusUI(clip);
}

void VipTimeUIManager::unRegisterVipShopMobileStatus(const Clip& clip) { removeClip(state().accountClips, clip); }

void VipTimeUIManager::updateVipShopMobileStatusUI(const Clip& clip) {
    const ClockState& s = state();
    const auto title = field(clip, "title");
    const auto expirationTime = field(clip, "expirationTime");
    const auto expiredTime = field(clip, "expiredTime");
    if (title) FontManager::setFormatedText(title, vipTimeUIManagerTranslate("QUAVIX_VIP_STATUS_LABEL"));
    // Neither flag is set when VIP never began or ended longer ago than the expiry window, so both
    // read as not subscribed.
    if (!s.vip && !s.expired) {
        if (expirationTime) {
            // An earlier fit may have shrunk this field, so it returns to full size before being
            // fitted again; otherwise it could never grow back.
            UIUtils::setTextSize(*expirationTime, DEFAULT_TEXT_SIZE);
            show(expirationTime, vipTimeUIManagerTranslate("NOT_YET_SUBSCRIBE_LABEL"));
            if (title) fitAfterTitle(*title, *expirationTime);
        }
        hide(expiredTime);
    } else if (s.vip && !s.expiringSoon) {
        // The two time fields take turns: whichever is shown, the other is hidden, so a change of
        // state leaves no old text behind.
        show(expirationTime, s.timeLeft);
        hide(expiredTime);
    } else {
        // The last days of VIP and the week after its end share the warning style.
        show(expiredTime, s.timeLeft);
        hide(expirationTime);
    }
}

void VipTimeUIManager::updateUI() {
    // Copied because refreshing a clip could change the registered list; locking keeps each clip
    // alive while it is updated.
    const ClipList settings = state().settingsClips;
    for (const auto& weak : settings)
        if (auto clip = weak.lock()) updateVipMobileStatusUI(clip);
    const ClipList account = state().accountClips;
    for (const auto& weak : account)
        if (auto clip = weak.lock()) updateVipShopMobileStatusUI(clip);
}

// Counts live registrations, so a clip in both lists counts twice and an ended one not at all.
int VipTimeUIManager::getCount() {
    int n = 0;
    for (const ClipList* list : {&state().settingsClips, &state().accountClips})
        for (const auto& weak : *list) n += weak.expired() ? 0 : 1;
    return n;
}

void VipTimeUIManager::resetInstance() {
    state() = ClockState{};
    // The signal lives outside ClockState, so replacing the state does not drop its listeners.
    updated().removeAll();
}

// --- The server layer's view

VipTimeUIManager::Service::Service() { IVipTimeUIManager::install(this); }

VipTimeUIManager::Service::~Service() {
    // Uninstalls only itself, so destroying an old Service leaves a newer one in place.
    if (IVipTimeUIManager::installed() == this) IVipTimeUIManager::install(nullptr);
}

void VipTimeUIManager::Service::initClock(double timestamp, bool isAutoRenewSubscription) {
    // NaN and infinity become 0, the value for no VIP.
    const double whole = std::trunc(std::isfinite(timestamp) ? timestamp : 0);
    // Converting an out-of-range double to an int is undefined, so 4000000000 is held at
    // 2147483647.
    const double clamped = std::clamp(whole, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    // The qualified name picks the outer class's static method; a bare initClock here would be
    // this override calling itself.
    VipTimeUIManager::initClock(static_cast<std::int32_t>(clamped), isAutoRenewSubscription);
}

}  // namespace qx
