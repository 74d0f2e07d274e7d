#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace qx {

// One section of the home game lists: a header with its title and game count, on which the
// list places its cells.
class IPvpListContainer {
public:
    virtual ~IPvpListContainer() = default;

    // The height the header takes.
    virtual double getHeaderHeight() = 0;
    // Records the section's full height.
    virtual void setSuggestedHeight(double height) = 0;
    // Writes the title (your turn or theirs) and the game count.
    virtual void localize(bool yours, int count) = 0;
    // The section's display object.
    virtual std::shared_ptr<DisplayObjectContainer> sprite() = 0;
};

}  // namespace qx
