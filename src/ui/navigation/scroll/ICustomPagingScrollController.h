#pragma once

#include "platform/display/Point.h"

namespace qx {

// The delegate of a CustomPagingScrollController: told of every page chosen.
class ICustomPagingScrollController {
public:
    virtual ~ICustomPagingScrollController() = default;

    // Called once a page has been chosen and the scroll to it has begun; page.y is its index.
    virtual void didPage(const Point& page) = 0;
};

}  // namespace qx
