#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/text/TextFormat.h"
#include "ui/INativeText.h"

namespace qx {

class TextField;
class INativeTextRegistry;

// The central game object. For now it holds the registry of native text inputs: screens
// replace their designed text fields by native inputs under an identifier and get the same
// input back when they ask again; the screen manager finds a screen's inputs to freeze them.
// Identifiers of inputs that belong to a screen hold the screen class's name followed by more
// ("EditProfileScreen.locationTextField").
class Game {
public:
    // Makes the inputs (NativeText unless set otherwise).
    using NativeTextFactory = std::function<std::shared_ptr<INativeText>()>;

    Game() = delete;

    // Replaces the text field by a native input placed over it, registered under identifier;
    // an identifier already registered gives its input and leaves the field alone.
    static std::shared_ptr<INativeText> replaceTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                 const std::string& identifier,
                                                                 INativeText::Callback onFocus = nullptr,
                                                                 const Value& properties = {},
                                                                 const std::optional<TextFormat>& tFormat = std::nullopt,
                                                                 unsigned lineCount = 1, bool forceListeners = false);
    // The same for an e-mail address: an e-mail keyboard with "next" unless properties are given,
    // the centred input format unless one is given, and, on devices whose inputs behave, no
    // blank, line break or comma.
    static std::shared_ptr<INativeText> replaceEmailTextFieldInstance(const std::shared_ptr<TextField>& toReplace,
                                                                      const std::string& identifier,
                                                                      INativeText::Callback onFocus = nullptr,
                                                                      const Value& properties = {},
                                                                      const std::optional<TextFormat>& tFormat = std::nullopt);
    // For inputs on screens that move: every listener on, no auto-correction, the given scale
    // ratio (the app's when 0).
    static std::shared_ptr<INativeText> replaceMovingNativeTextInstance(const std::shared_ptr<TextField>& toReplace,
                                                                        const std::string& identifier,
                                                                        INativeText::Callback onFocus = nullptr,
                                                                        const Value& properties = {},
                                                                        double scaleRatio = 0, unsigned numLines = 1);
    // The input registered under identifier; null when none.
    static std::shared_ptr<INativeText> getNativeTextById(const std::string& identifier);
    // Takes the input off the display, disposes it and frees its identifier.
    static void disposeNativeText(const std::string& identifier);
    // Without a class, every registered input; with one, those whose identifier holds the class
    // name (without its package) followed by at least one more character.
    static std::vector<std::shared_ptr<INativeText>> retrieveNativeTextByScreen(
        const std::optional<std::string>& screenClass = std::nullopt);
    // An Amazon device, or an OS version above "13" compared as text.
    static bool isNativeTextBuggy();

    static void setNativeTextClass(NativeTextFactory factory);
    // Set when the game object is built, from the device's OS version.
    static bool isIceCreamSandwich();
    static void setIceCreamSandwich(bool value);
    // Whether an OS version text is greater than "13", compared character by character.
    static bool isIceCreamSandwichVersion(const std::string& osVersion);

    // The registry as the screen manager reaches it, and its installation.
    static INativeTextRegistry& nativeTextRegistry();
    static void installNativeTextRegistry();

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
