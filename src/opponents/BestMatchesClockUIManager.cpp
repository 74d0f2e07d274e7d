/*
 * Counts down to a target time and writes the remainder into the registered clips, with the whole
 * state in one function-local static that the static functions share. initClock stores the target
 * and sync turns it into hours, minutes and seconds against the device clock. From then on onTick
 * lowers those three numbers once per interval without reading the clock, so a further sync is
 * what corrects any drift. When they run below zero the timer is cancelled and PvPController is
 * told. Service forwards the server layer's calls to the same functions.
 */
#include "opponents/BestMatchesClockUIManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

const bool bestMatchesClockUIManagerRegistered [[maybe_unused]] =
    GameServiceFactories::registerFactory("bestMatchesClockUIManager", [](Game&) {
        GameServiceFactories::Made made;
        made.object = std::make_shared<BestMatchesClockUIManager::Service>();
        return made;
    });

const InstanceResets::Registration resetRegistration(InstanceResets::Game, &BestMatchesClockUIManager::resetInstance);

constexpr const char* TIME_FIELDS[] = {"hours", "minutes", "seconds"};

struct ClockState {
    std::int32_t target = -1;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::unique_ptr<Timer> timer;
    // Weak, so registering a clip does not keep it alive. Expired entries are dropped when
    // liveClips reads the list or a clip is unregistered.
    std::vector<std::weak_ptr<DisplayObjectContainer>> clips;
};

ClockState& state() {
    static ClockState s;
    return s;
}

std::shared_ptr<TextField> field(DisplayObjectContainer& clip, const char* name) {
    return std::dynamic_pointer_cast<TextField>(clip.getChildByName(name));
}

// 7 gives "07" and 12 gives "12". A value of 100 or more keeps its three digits, so long hour
// counts are not cut.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The live clips, dropping those that are gone.
std::vector<BestMatchesClockUIManager::Clip> liveClips() {
    auto& clips = state().clips;
    std::erase_if(clips, [](const auto& weak) { return weak.expired(); });
    // Strong pointers, so the clips stay alive while the caller works through them.
    std::vector<BestMatchesClockUIManager::Clip> out;
    for (const auto& weak : clips)
        if (auto clip = weak.lock()) out.push_back(std::move(clip));
    return out;
}

}  // namespace

void BestMatchesClockUIManager::initClock(std::int32_t timestamp) {
    state().target = timestamp;
    sync();
}

void BestMatchesClockUIManager::sync() {
    ClockState& s = state();
    // 1.
    if (s.target == -1) return;
    // 2.
    if (!isTimerRunning()) s.timer = std::make_unique<Timer>(Loop::current().setInterval(TICK_MS, [] { onTick(); }));
    // 3.
    const auto now = static_cast<std::int64_t>(std::trunc(Loop::current().epochMs() / 1000.0));
    // A target already past gives 0, not a negative remainder. 3725 seconds left become 1 hour, 2
    // minutes and 5 seconds below.
    const std::int64_t left = std::max<std::int64_t>(0, static_cast<std::int64_t>(s.target) - now);
    // 4.
    s.hours = static_cast<int>(left / 3600);
    s.minutes = static_cast<int>((left % 3600) / 60);
    s.seconds = static_cast<int>(left % 60);
}

// Subtracts one second with borrowing: 1:00:00 becomes 0:59:59. From 0:00:00 the same borrow takes
// the hours to -1, which is the sign of expiry, so the controller is told one tick after zero is
// reached.
void BestMatchesClockUIManager::onTick() {
    ClockState& s = state();
    // 1.
    if (--s.seconds < 0) {
        s.seconds = 59;
        if (--s.minutes < 0) {
            s.minutes = 59;
            --s.hours;
        }
    }
    // 2.
    if (s.hours < 0) {
        // The borrow has left 59 in minutes and seconds, so the three are cleared before the clips
        // are written.
        s.hours = s.minutes = s.seconds = 0;
        Logger::info("stopping best match list ui manager timer");
        if (s.timer) s.timer->cancel();
        if (PvPController* pvp = PvPController::instance()) pvp->bestMatchExpired();
    }
    // 3.
    updateBestMatchesClockUI();
}

void BestMatchesClockUIManager::writeClip(DisplayObjectContainer& clip) {
    const ClockState& s = state();
    auto hoursField = field(clip, "hours");
    const int values[] = {s.hours, s.minutes, s.seconds};
    for (int i = 0; i < 3; ++i) {
        auto f = field(clip, TIME_FIELDS[i]);
        if (!f) continue;
        if (hoursField) f->setDefaultTextFormat(hoursField->defaultTextFormat());
        f->setVisible(true);
        f->setText(twoDigits(values[i]));
    }
}

void BestMatchesClockUIManager::updateBestMatchesClockUI() {
    for (const auto& clip : liveClips()) writeClip(*clip);
}

void BestMatchesClockUIManager::registerBestMatchesClockUI(const Clip& clip) {
    if (!clip) return;
    // 1.
    auto& clips = state().clips;
    // A clip registered twice is stored once, but its description and digits are still refreshed
    // below.
    const bool known = std::any_of(clips.begin(), clips.end(), [&](const auto& weak) { return weak.lock() == clip; });
    if (known)
        Logger::warn("registerBestMatchesClockUI", "adding twice the same element");
    else
        clips.push_back(clip);
    // 2.
    if (ITranslationManager* translations = UIUtils::translationManager())
        if (auto description = field(*clip, "description")) translations->setText(description, "LIST_BESTMATCH_REFRESHED");
    // 3.
    if (!isTimerRunning()) {
        // Without a countdown there is nothing to show. writeClip makes the fields visible again
        // on the first tick.
        for (const char* name : TIME_FIELDS)
            if (auto f = field(*clip, name)) f->setVisible(false);
    } else {
        updateBestMatchesClockUI();
    }
}

void BestMatchesClockUIManager::unRegisterBestMatchesClockUI(const Clip& clip) {
    std::erase_if(state().clips, [&](const auto& weak) { return weak.expired() || weak.lock() == clip; });
}

int BestMatchesClockUIManager::getCount() { return static_cast<int>(liveClips().size()); }

std::int32_t BestMatchesClockUIManager::targetTime() { return state().target; }
bool BestMatchesClockUIManager::isTimerRunning() { return state().timer && state().timer->active(); }
int BestMatchesClockUIManager::hours() { return state().hours; }
int BestMatchesClockUIManager::minutes() { return state().minutes; }
int BestMatchesClockUIManager::seconds() { return state().seconds; }

void BestMatchesClockUIManager::resetInstance() {
    ClockState& s = state();
    if (s.timer) s.timer->cancel();
    // Assigning a fresh state also drops the timer, the clip list and the time left.
    s = ClockState{};
}

BestMatchesClockUIManager::Service::Service() { IBestMatchesClockUIManager::install(this); }

BestMatchesClockUIManager::Service::~Service() {
    // Uninstalls only itself, so a Service installed later is left in place.
    if (IBestMatchesClockUIManager::installed() == this) IBestMatchesClockUIManager::install(nullptr);
}

void BestMatchesClockUIManager::Service::initClock(double timestamp) {
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(timestamp));
}

}  // namespace qx
