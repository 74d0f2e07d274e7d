#pragma once

// Platform-internal: included by .cpp files only.

#include <QPainter>

#include "platform/display/BlendMode.h"

namespace qx {

// The painter mode that draws a blend mode. Alpha and erase act on what is below only inside a
// layer of their own; drawn straight onto a surface they draw normally.
inline QPainter::CompositionMode qtComposition(BlendMode mode, bool inLayer = true) {
    switch (mode) {
        case BlendMode::Multiply: return QPainter::CompositionMode_Multiply;
        case BlendMode::Screen: return QPainter::CompositionMode_Screen;
        case BlendMode::Lighten: return QPainter::CompositionMode_Lighten;
        case BlendMode::Darken: return QPainter::CompositionMode_Darken;
        case BlendMode::Difference: return QPainter::CompositionMode_Difference;
        case BlendMode::Add: return QPainter::CompositionMode_Plus;
        case BlendMode::Overlay: return QPainter::CompositionMode_Overlay;
        case BlendMode::HardLight: return QPainter::CompositionMode_HardLight;
        case BlendMode::Alpha: return inLayer ? QPainter::CompositionMode_DestinationIn : QPainter::CompositionMode_SourceOver;
        case BlendMode::Erase: return inLayer ? QPainter::CompositionMode_DestinationOut : QPainter::CompositionMode_SourceOver;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace qx
