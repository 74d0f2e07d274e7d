#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class Shape;
class TextField;

// The base of the drawn pack lists: the dividers of the rows clip, and what the coin and the
// ticket rows share (the base rate, the bonus, the purchase button of a row, the crate's wait,
// the disabling after a last sale purchase and the slide-in after a sale).
class ShopListView : public Sprite {
public:
    static constexpr int MAX_DIVIDERS = 8;
    static constexpr double TABLET_EXTRA_WIDTH = 300;
    static constexpr double NO_BONUS_OFFSET = 22;
    static constexpr std::uint32_t CRATE_COLOR = 0xF0374B;
    static constexpr std::int64_t TWO_DAYS = 172800;
    static constexpr double SLIDE_DISTANCE = 400;
    static constexpr double SLIDE_DELAY = 0.25;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double TEXT_BUTTON_GAP = 10;

    // Collects parent's children "divider1" … "divider8" that exist, in number order; on
    // tablets each is widened by 300.
    void setupDividers(const DisplayObjectContainer& parent);
    // Hides the last divider collected and drops it.
    void hideADivider();
    const std::vector<DisplayObjectPtr>& dividers() const { return _dividers; }

    // Amount per whole dollar of the pack's regular price, cut to a whole number; 0 for none.
    static std::int32_t baseRate(const Value& firstPack);
    // The bonus of a pack over the base rate at its regular price, never below 0.
    static std::int32_t bonusOf(const Value& pack, std::int32_t rate);
    // Writes a row's bonus line smaller until it ends before the row's button (a longer
    // language's words), down to a readable size.
    static void fitBonusLine(TextField& line, const DisplayObject& button, const DisplayObject& row);
    // On a tablet, whose rows are wider, a row's text takes the room up to its button (the
    // button's left edge less a gap) instead of wrapping in the phone's column.
    static void widenToButton(TextField& field, const DisplayObject& button, const DisplayObject& row);
    // The regular price: a "basePrice" set and not 0, else "price".
    static double originalPriceOf(const Value& pack);
    // The crate's wait label ("WAIT_X_DAYS", "WAIT_ONE_DAY") for the seconds left, or "ONE_LEFT"
    // when it can be bought.
    static std::string crateLabel(std::int64_t secondsLeft);
    // Takes no taps and draws at alpha, as one layer.
    static void makeInert(const DisplayObjectPtr& button, double alpha);

protected:
    // What a dollar row needs to draw itself.
    struct DollarRow {
        MovieClipPtr row;
        Value offer;
        // The position in the list, -1 for the crate.
        int position = 0;
        bool isCrate = false;
        // Whether the rows show sale prices.
        bool listOnSale = false;
        // The bonus translation and the name of its amount.
        std::string bonusKey;
        std::string bonusName;
    };
    // Fills the amount and bonus fields, chooses the purchase button and prices it, and wires a
    // tap to onTap; returns the chosen button (null without one) and stores the bonus.
    DisplayObjectPtr fillDollarRow(const DollarRow& setup, std::int32_t rate, std::int32_t& bonus,
                                   std::function<void()> onTap);
    // Stacks the visible rows from the first row's place at the rows' common pitch (taken from
    // the art), each kept divider under its row; the bottom of the last visible row.
    double stackRows(const std::vector<DisplayObjectPtr>& rows);
    // The pack rows "item1" … "item<maxRows>" of rows: each found row joins order; the first count
    // show their frame and are set up by setupRow (its button joins buttons, the row shown), the
    // rest are hidden with a divider each; more packs than rows log one warning under logTag.
    void showPackRows(const MovieClip& rows, int count, int maxRows, const char* logTag, const std::string& what,
                      const std::function<DisplayObjectPtr(const MovieClipPtr&, int)>& setupRow,
                      std::vector<DisplayObjectPtr>& buttons, std::vector<MovieClipPtr>& shown,
                      std::vector<DisplayObjectPtr>& order);
    // Every pack row's one-line button hidden and sale button inert at 0.3.
    void disableRows(const std::vector<MovieClipPtr>& rows);
    // The white strip under the last row shown: 50 high, 5 below bottom, the stage's width.
    void addPadder(double bottom);
    // Moves the buttons 400 right, shows them, and slides them back after 0.25 s.
    void slideIn(const std::vector<DisplayObjectPtr>& buttons);

    Lifetime _rowsLife;

    std::shared_ptr<Shape> _padder;

private:
    std::vector<DisplayObjectPtr> _dividers;
};

}  // namespace qx
