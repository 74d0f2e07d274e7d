#pragma once

#include <functional>

namespace qx {

// The concert details screen, with the callback it runs when closed.
class IConcertDetailsScreen {
public:
    virtual ~IConcertDetailsScreen() = default;

    virtual void setCloseCallback(std::function<void()> callback) = 0;
};

}  // namespace qx
