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
    // word stays as drawn.
    static double fitWord(const std::shared_ptr<TextField>& word, const std::shared_ptr<TextField>& percentage,
                          Point centre, double radius);

    // Grows the disc by the growth about the centre (in the disc's parent's space).
    static void growDisc(DisplayObject& disc, Point centre, double growth);
};

}  // namespace qx
