#pragma once

// The marker lives with the base screens of the navigation, low enough for every screen that
// carries it.
#include "ui/navigation/ISpecialEventBlockingScreen.h"
