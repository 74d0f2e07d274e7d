#pragma once

#include <memory>

#include "platform/display/Point.h"

namespace qx {

class DisplayObject;
class TextField;

// The savings badges (a disc holding a percentage above its word, "off"): a longer language's
// word at its style's size.
class SavingsBadge {
public:
    SavingsBadge() = delete;

    // Lays the word as drawn when one line holds it; else on two lines (as wide as its longest
    // line), the percentage and the word stacked about the disc's centre. Returns how much the
    // disc (of that centre and radius, in the fields' space) must grow to hold them: 1 when the
    // word stays as drawn. The texts' corners keep margin from the disc's edge; from a ring
    // drawn there RING_EDGE_MARGIN, which keeps their ink clear of it.
    static constexpr double EDGE_MARGIN = 2;
    static constexpr double RING_EDGE_MARGIN = 6;
    static double fitWord(const std::shared_ptr<TextField>& word, const std::shared_ptr<TextField>& percentage,
                          Point centre, double radius, double margin = EDGE_MARGIN);

    // Grows the disc by the growth about the centre (in the disc's parent's space).
    static void growDisc(DisplayObject& disc, Point centre, double growth);
};

}  // namespace qx
