#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qx {

class ScreenManager;
class TextField;

// What the shop popups share: the centring of a pack row's texts, and the small reads and
// writes every one of them makes.
class ShopPopUpUtils {
public:
    ShopPopUpUtils() = delete;

    // Centres the block of item's "amount" and, when visible, "text" (below it) in itemHeight.
    static void centerItemInContainer(DisplayObjectContainer& item, double itemHeight);
    // A row's "amount" beside its shown savings badge ("savingsBackground") ends that far before
    // it, on its one line (a further line would reach into the rows above and below), as high
    // as that line, at its style's size where that fits. Called again once the badge has grown for
    // its word, it keeps the gap; given a margin, the badge first moves right for the room the
    // amount lacks, ending at most that far past the row's "hit". Given its picture's name, the
    // amount's column first starts nearer the picture for that room, the gap from its end kept.
    static void endAmountBeforeBadge(DisplayObjectContainer& row, double gap, double margin = 0,
                                     const char* picture = nullptr);

    // A title that its one line holds only under TITLE_TWO_LINES_SHARE of its style's size takes
    // two lines at that size, its box grown downward to them and TITLE_LINES_GAP_SHARE of its
    // size under them, where they grow it by no more than mostGrowth. Returns how much the box
    // grew (0: it stays on its one line).
    static constexpr double TITLE_TWO_LINES_SHARE = 0.9;
    static constexpr double TITLE_LINES_GAP_SHARE = 0.15;
    static double titleOnTwoLines(TextField& title, double mostGrowth);
    // The popup's title on two lines (titleOnTwoLines) within the room between the child under it
    // and the list, and between the list (reaching listReach past its box) and the child below it:
    // the named children under the title go down by the title's growth, the list as far as they
    // reach into it. A child missing leaves the title as it is.
    static void titleOnTwoLinesAboveList(const DisplayObjectContainer& view, const char* under,
                                         std::initializer_list<const char*> moving, const char* list,
                                         const char* below, double listReach);
    // Moves each named child of view down by dy.
    static void moveDown(const DisplayObjectContainer& view, std::initializer_list<const char*> names, double dy);

    // The translation of key with values written into field: as it is, or fitted (its font
    // shrunk until the text fits the field).
    static void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                        bool fitted = false);
    // The translation of key, or the key without a translation manager.
    static std::string translate(const std::string& key, const Value& values = {});
    // The price of an offer, and its price before the sale, in the player's currency.
    static std::string priceForDisplay(const Value& offer);
    static std::string originalPriceForDisplay(const Value& offer);
    // The running sale's colour (the default sale colour without a sale controller).
    static ColorTransform saleColor();
    // Tints each named child of parent that exists.
    static void tintChildren(const DisplayObjectContainer& parent, std::initializer_list<const char*> names,
                             const ColorTransform& color);
    static void show(const DisplayObjectPtr& object, bool visible);
    // Writes price into the sale button's centred "oldPrice" and lays its "stroke" across the
    // whole price, however long the currency writes it.
    static void setOldPrice(const DisplayObjectContainer& saleButton, const std::string& price);
    // Opaque and taking taps, or drawn at alpha as one layer and taking none.
    static void setButtonEnabled(const DisplayObjectPtr& button, bool enabled, double disabledAlpha = 0.3);
    static bool isCurrentUserVip();
    // The signed-in player's coins and tickets; 0 without one.
    static int userCash();
    static int userTickets();
    static void playSound(const char* name);
    static ScreenManager* screens();
};

}  // namespace qx
