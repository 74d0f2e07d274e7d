#pragma once

#include "platform/Connection.h"
#include "platform/display/Sprite.h"

namespace qx {

// The full-screen loading overlay's content: the app's shared loading spinner centred on the
// stage (the screen manager's overlay dims what lies below).
class LoadingScreen final : public Sprite {
public:
    LoadingScreen();

private:
    ScopedConnection _added;
};

}  // namespace qx
