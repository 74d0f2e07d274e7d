/*
 * Decides what a press of the Android back key does, trying the choices in a fixed order: swallow
 * it, run the dismiss callback, run the back callback, show the main screen, or leave it to the
 * system. All state sits in one static struct, which the screens change through the register,
 * enable and transition calls and which onKeyDown reads at each press.
 * initBackButtonForAndroid(true) has to come before any callback is registered, because
 * registrations are ignored until the Android flag is set.
 */
#include "ui/NativeApplicationBackButtonUtil.h"

#include "core/native/INativeApplication.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/Connection.h"
#include "platform/InstanceResets.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/KeyboardEvent.h"
#include "server/IGameHost.h"
#include "ui/IScreenManager.h"

namespace qx {

namespace {

struct NativeApplicationBackButtonUtilState {
    NativeApplicationBackButtonUtil::Callback backCallback;
    NativeApplicationBackButtonUtil::Callback dismissCallback;
    bool backButtonEnabled = false;
    bool transitionInProgress = false;
    bool isAndroid = false;
    ScopedConnection keyDown;
};

NativeApplicationBackButtonUtilState& nativeApplicationBackButtonUtilState() {
    static NativeApplicationBackButtonUtilState s;
    return s;
}

const InstanceResets::Registration nativeApplicationBackButtonUtilResetRegistration(InstanceResets::Game, &NativeApplicationBackButtonUtil::resetInstance);

// The screen's class is, or implements, the class registered under that name.
bool screenIs(const std::shared_ptr<DisplayObject>& screen, const char* name) {
    return screen && ClassName::implements(*screen, name);
}

}  // namespace

// std::function objects cannot be compared with each other, so the shared pointer serves as the
// identity. Keep the returned value for unregistering: wrapping the same function again gives a
// different callback.
NativeApplicationBackButtonUtil::Callback NativeApplicationBackButtonUtil::makeCallback(std::function<void(Event&)> fn) {
    return std::make_shared<const std::function<void(Event&)>>(std::move(fn));
}

void NativeApplicationBackButtonUtil::initBackButtonForAndroid(bool isAndroid) {
    auto& s = nativeApplicationBackButtonUtilState();
    s.backButtonEnabled = true;
    s.isAndroid = isAndroid;
    // Dropped before the platform check, so a repeated call never leaves two connections, and a
    // call with false also ends an earlier one.
    s.keyDown.disconnect();
    if (!isAndroid) return;
    auto registry = NativeServiceRegistry::instance();
    // Without the application manager no presses arrive, yet the Android flag stays set and
    // callbacks can still be registered.
    if (registry && registry->nativeApplicationManager())
        s.keyDown = registry->nativeApplicationManager()->onKeyDown().add(
            [](const EventPtr& event) { onKeyDown(event); });
}

// The key connection stays in place: while disabled, onKeyDown still receives back presses and
// swallows them, so they do not reach the system.
void NativeApplicationBackButtonUtil::disableBackButtonForAndroid() { nativeApplicationBackButtonUtilState().backButtonEnabled = false; }

void NativeApplicationBackButtonUtil::enableBackButtonForAndroid() { nativeApplicationBackButtonUtilState().backButtonEnabled = true; }

bool NativeApplicationBackButtonUtil::backButtonEnabled() { return nativeApplicationBackButtonUtilState().backButtonEnabled; }

void NativeApplicationBackButtonUtil::setTransitionInProgress(bool inProgress) { nativeApplicationBackButtonUtilState().transitionInProgress = inProgress; }

bool NativeApplicationBackButtonUtil::transitionInProgress() { return nativeApplicationBackButtonUtilState().transitionInProgress; }

// There is a single slot, not a stack: a new callback replaces the earlier one, which does not
// come back when the new one is unregistered. Passing null on Android empties the slot.
void NativeApplicationBackButtonUtil::registerDismissCallback(Callback dismissCallback) {
    if (nativeApplicationBackButtonUtilState().isAndroid) nativeApplicationBackButtonUtilState().dismissCallback = std::move(dismissCallback);
}

// A null argument removes whatever is registered; otherwise only the same callback is removed. If
// A is registered and then B, unregistering A late leaves B in place.
void NativeApplicationBackButtonUtil::unregisterDismissCallback(const Callback& dismissCallback) {
    auto& s = nativeApplicationBackButtonUtilState();
    if (!dismissCallback || dismissCallback == s.dismissCallback) s.dismissCallback = nullptr;
}

void NativeApplicationBackButtonUtil::registerBackCallback(Callback backCallback) {
    if (nativeApplicationBackButtonUtilState().isAndroid) nativeApplicationBackButtonUtilState().backCallback = std::move(backCallback);
}

void NativeApplicationBackButtonUtil::unregisterBackCallback(const Callback& backCallback) {
    auto& s = nativeApplicationBackButtonUtilState();
    if (!backCallback || backCallback == s.backCallback) s.backCallback = nullptr;
}

bool NativeApplicationBackButtonUtil::hasDismissCallback() { return nativeApplicationBackButtonUtilState().dismissCallback != nullptr; }

bool NativeApplicationBackButtonUtil::hasBackCallback() { return nativeApplicationBackButtonUtilState().backCallback != nullptr; }

// The cast gives null for an event that is not a KeyboardEvent, so other kinds of event are simply
// not back presses.
bool NativeApplicationBackButtonUtil::eventIsBackButton(const Event& event) {
    const auto* key = dynamic_cast<const KeyboardEvent*>(&event);
    return key && (key->keyCode() == KEY_CODE_BACK || key->keyCode() == KEY_CODE_LEFT);
}

void NativeApplicationBackButtonUtil::onKeyDown(const EventPtr& event) {
    if (!event || !eventIsBackButton(*event)) return;
    auto& s = nativeApplicationBackButtonUtilState();
    IScreenManager* screens = IScreenManager::installed();
    // Without a screen manager current is null, which matches none of the class names below, so a
    // press that no callback takes goes on to the main screen.
    const auto current = screens ? screens->getCurrentScreen() : nullptr;
    const bool loading = (screens && screens->isLoadingScreenDisplayed()) ||
                         screenIs(current, "SimpleWelcomeBaseLoadingScreen");
    // Checked before the callbacks, so that none of them runs in the middle of a screen change or
    // while loading. The press is still consumed, which keeps the system from acting on it.
    if (s.transitionInProgress || !s.backButtonEnabled || loading) {
        event->preventDefault();
        return;
    }
    // Hold the action: it may unregister itself while it runs.
    if (Callback dismiss = s.dismissCallback) {
        (*dismiss)(*event);
        event->preventDefault();
        return;
    }
    // Reached only when no dismiss callback is set. With both registered, one press runs the
    // dismiss action alone, and the back action has to wait until that callback has been
    // unregistered.
    if (Callback back = s.backCallback) {
        (*back)(*event);
        event->preventDefault();
        return;
    }
    // On these two screens the event is left unprevented, so the system's own back action takes
    // place. Elsewhere the press is consumed even when no game host is installed.
    if (!screenIs(current, "PvpListScreen") && !screenIs(current, "SimpleWelcomeBaseScreen")) {
        if (IGameHost* game = IGameHost::installed()) game->showMainScreen();
        event->preventDefault();
    }
}

// After this the back button is disabled and the Android flag is cleared, so
// initBackButtonForAndroid must run again before callbacks can be registered.
void NativeApplicationBackButtonUtil::resetInstance() {
    auto& s = nativeApplicationBackButtonUtilState();
    s.keyDown.disconnect();
    s = NativeApplicationBackButtonUtilState{};
}

}  // namespace qx
