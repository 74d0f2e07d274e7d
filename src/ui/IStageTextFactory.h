#pragma once

#include "platform/InstalledSlot.h"

#include <memory>

namespace qx {

class IStageText;

// The class of native text inputs that the app entry hands the game object: every native
// input is made from it. The game object installs it; without one, inputs are MobileStageText.
class IStageTextFactory {
public:
    virtual ~IStageTextFactory() = default;
    // A new input, before its init.
    virtual std::shared_ptr<IStageText> createStageText() = 0;

    // The installed one; null when none is installed.
    static IStageTextFactory* installed() { return InstalledSlot<IStageTextFactory>::get(); }
    // Installs it (nullptr removes it).
    static void install(IStageTextFactory* value) { InstalledSlot<IStageTextFactory>::set(value); }
    // A new input of the installed class, MobileStageText without one.
    static std::shared_ptr<IStageText> create();
};

}  // namespace qx
