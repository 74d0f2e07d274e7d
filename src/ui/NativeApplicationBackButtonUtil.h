#pragma once

#include <functional>
#include <memory>

#include "platform/Event.h"

namespace qx {

// What the Android back key does: the open popup's dismiss action, else the current screen's
// back action, else the home screen (the home list and the welcome screens leave the key to the
// platform). Presses are swallowed during a screen transition, while handling is off and while
// the app is loading. Registrations are ignored off Android.
class NativeApplicationBackButtonUtil {
public:
    // A registered action; registrations are compared by this handle.
    using Callback = std::shared_ptr<const std::function<void(Event&)>>;

    // The platform's hardware back key and the left arrow.
    static constexpr int KEY_CODE_BACK = 16777238;
    static constexpr int KEY_CODE_LEFT = 37;

    NativeApplicationBackButtonUtil() = delete;

    // A handle for fn, to register and later unregister.
    static Callback makeCallback(std::function<void(Event&)> fn);

    // Enables handling; on Android listens to the native application's key-down signal.
    static void initBackButtonForAndroid(bool isAndroid);
    static void disableBackButtonForAndroid();
    static void enableBackButtonForAndroid();
    static bool backButtonEnabled();
    // Set by the screen animator while a transition runs.
    static void setTransitionInProgress(bool inProgress);
    static bool transitionInProgress();

    // The open popup's dismiss action (Android only), replacing any earlier one.
    static void registerDismissCallback(Callback dismissCallback);
    // Clears the dismiss action; with a handle, only when that one is registered.
    static void unregisterDismissCallback(const Callback& dismissCallback = nullptr);
    // The current screen's back action (Android only), replacing any earlier one.
    static void registerBackCallback(Callback backCallback);
    // Clears the back action; with a handle, only when that one is registered.
    static void unregisterBackCallback(const Callback& backCallback = nullptr);
    static bool hasDismissCallback();
    static bool hasBackCallback();

    // Handles one key-down event.
    static void onKeyDown(const EventPtr& event);
    // Whether the event is a key event of the back key or the left arrow.
    static bool eventIsBackButton(const Event& event);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
