#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/navigation/UnstackableScreenData.h"

namespace qx {

// One record of the back history: the kept screen, or for an unstackable screen its class and
// data, with the transition code of the change that left it.
class ScreenNavigationHistoryItem {
public:
    // A record of the leaving screen: an unstackable one keeps only getClass() and getData().
    ScreenNavigationHistoryItem(const std::shared_ptr<DisplayObjectContainer>& screen, int transition);

    // The kept screen, or a new instance of the recorded class given the recorded data, on every
    // call; null (with a client error logged) when the class cannot be built.
    std::shared_ptr<DisplayObjectContainer> screen() const;
    // Whether the recorded class is, or implements, the class registered under that name.
    bool isOf(const std::string& className) const;
    // Clears a kept screen's recorded listeners and destroys it; nothing for an unstackable one.
    void destroy();
    // The text form of the recorded class or screen.
    std::string toString() const;

    // The transition code of the change that left this screen.
    int transition = 0;

private:
    std::shared_ptr<DisplayObjectContainer> _screen;
    std::optional<UnstackableScreenData> _skeletonScreenData;
};

}  // namespace qx
