/*
 * Draws a graph tooltip in the constructor as vector shapes and number fields around the sprite's
 * origin. The triangle comes first, then one box or two stacked ones depending on isCombined, and
 * addNumber lays a text field over each box. The accessors only read back the stored values, so no
 * shown method redraws the tooltip.
 */
#include "profile/screens/StatsTooltip.h"

#include <string>

#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "profile/screens/ProfileTextFields.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// With BOX_WIDTH 75 the box runs from x = -38 to 37, centred on the origin to within half a unit.
constexpr double LEFT = -38;
constexpr double BOTTOM = -17;
constexpr double TIP = -11;
constexpr double TRIANGLE_HALF_WIDTH = 5;
constexpr int NUMBER_SIZE = 22;

// A box whose top and/or bottom corners are rounded.
void drawBox(Graphics& g, double x, double y, double w, double h, double r, bool roundTop, bool roundBottom) {
    // A square corner gets radius 0, so its lineTo ends exactly on the corner and the curve is
    // skipped. Either way the outline ends where it began.
    const double tr = roundTop ? r : 0;
    const double br = roundBottom ? r : 0;
    g.moveTo(x + tr, y);
    g.lineTo(x + w - tr, y);
    if (tr > 0) g.curveTo(x + w, y, x + w, y + tr);
    g.lineTo(x + w, y + h - br);
    if (br > 0) g.curveTo(x + w, y + h, x + w - br, y + h);
    g.lineTo(x + br, y + h);
    if (br > 0) g.curveTo(x, y + h, x, y + h - br);
    g.lineTo(x, y + tr);
    if (tr > 0) g.curveTo(x, y, x + tr, y);
}

}  // namespace

// Any negative second amount is stored as -1, while 0 is a real score and gives two boxes.
StatsTooltip::StatsTooltip(std::int32_t amount, bool isPointingToUser, std::int32_t secondAmount)
    : _amount(amount), _isPointingToUser(isPointingToUser), _secondAmount(secondAmount < 0 ? -1 : secondAmount) {
    setMouseEnabled(false);
    setMouseChildren(false);
    const std::uint32_t pointed = isPointingToUser ? USER_COLOR : OPPONENT_COLOR;
    const std::uint32_t other = isPointingToUser ? OPPONENT_COLOR : USER_COLOR;
    Graphics& g = graphics();
    g.beginFill(pointed);
    g.moveTo(-TRIANGLE_HALF_WIDTH, BOTTOM);
    g.lineTo(TRIANGLE_HALF_WIDTH, BOTTOM);
    g.lineTo(0, TIP);
    g.lineTo(-TRIANGLE_HALF_WIDTH, BOTTOM);
    g.endFill();
    if (!isCombined()) {
        const double top = BOTTOM - BOX_HEIGHT;
        g.beginFill(pointed);
        drawBox(g, LEFT, top, BOX_WIDTH, BOX_HEIGHT, CORNER, true, true);
        g.endFill();
        addNumber(amount, top);
        return;
    }
    // The lower box spans y = -47 to -17 and the upper one -77 to -47. The corners where they
    // touch stay square, so no notch shows at the seam.
    const double lowerTop = BOTTOM - BOX_HEIGHT;
    const double upperTop = lowerTop - BOX_HEIGHT;
    g.beginFill(pointed);
    drawBox(g, LEFT, upperTop, BOX_WIDTH, BOX_HEIGHT, CORNER, true, false);
    g.endFill();
    g.beginFill(other);
    drawBox(g, LEFT, lowerTop, BOX_WIDTH, BOX_HEIGHT, CORNER, false, true);
    g.endFill();
    addNumber(amount, upperTop);
    addNumber(_secondAmount, lowerTop);
}

void StatsTooltip::addNumber(std::int32_t value, double top) {
    auto field = ProfileTextFields::make(BOX_WIDTH, BOX_HEIGHT, NUMBER_SIZE, 0xFFFFFF);
    field->setX(LEFT);
    field->setY(top + 1);
    ProfileTextFields::write(field, UIUtils::getFormattedNumber(value));
    addChild(field);
}

}  // namespace qx
