#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Object.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/MovieClip.h"
#include "shop/currency/PackSaleInfo.h"
#include "ui/popups/BasePopup.h"

namespace qx {

class TextField;

// Asks before the last purchase a sale allows at its sale price: the pack, both prices and the
// saving, with "no" and "yes". The caller's future settles when the popup is gone: success
// after "yes", failure after "no", the overlay, the back key or a displacement. The first tap
// counts. The kinds fill in the texts; made through create.
class BaseFinalPurchaseSalePopup : public BasePopup {
public:
    static constexpr const char* TRACKING_NAME = "powerup shop popup";
    static constexpr const char* ART = "PopUpLastSaleBuy";
    // Space between the sale price and the old price.
    static constexpr double OLD_PRICE_GAP = 20;

    // A popup of kind T from its registered class's arguments: the caller's future, then a list
    // whose first item is the sale's pack.
    template <class T>
    static ObjectPtr fromArguments(const std::vector<Value>& a) {
        auto future = a.empty() ? nullptr : a[0].as<TriggerFuture>();
        const Value list = a.size() > 1 ? a[1] : Value();
        return create<T>(std::move(future), PackSaleInfo::fromValue(list.at(0)));
    }

    // A popup of kind T for the caller's future, set up.
    template <class T>
    static std::shared_ptr<T> create(std::shared_ptr<TriggerFuture> future, const PackSaleInfo& info) {
        auto popup = std::make_shared<T>(std::move(future), info);
        popup->setup();
        return popup;
    }

    BaseFinalPurchaseSalePopup(std::shared_ptr<TriggerFuture> future, const PackSaleInfo& info);
    ~BaseFinalPurchaseSalePopup() override;

    const MovieClipPtr& clip() const { return _clip; }
    const Value& offer() const { return _offer; }
    // The choice: succeeds on "yes", fails on "no"; pending until one of them is tapped.
    const std::shared_ptr<TriggerFuture>& choice() const { return _choice; }

    // The sale colour as HTML colour text: "#RRGGBB" of a colour text "0xRRGGBB" or "#RRGGBB",
    // else of the default sale colour.
    static std::string htmlColor(const std::string& colorText);

protected:
    static std::string translate(const std::string& key, const Value& values = {});

    // Sets the frame of the whole clip.
    virtual void configureView(MovieClip& view);
    // Adds the balance header when the popup reaches the display.
    virtual void configureHeader();
    virtual std::string oldPrice() const;
    virtual std::string newPrice() const;
    virtual std::string topGraphicFrame() const;
    virtual std::string getTitle(int amount) const;
    virtual std::string percentageOff() const = 0;

    void addedToStage() override;
    bool dismissPopup() override;

    Value _offer;
    std::int32_t _freeAmount = 0;
    std::int32_t _position = 0;

private:
    void setup();
    void setupTopGraphic();
    void fillTexts();
    void setupButtons();
    void choose(bool yes);
    std::shared_ptr<TextField> field(const std::string& path) const;

    std::shared_ptr<TriggerFuture> _future;
    std::shared_ptr<TriggerFuture> _choice;
    ColorTransform _saleTint;
    MovieClipPtr _clip;
    double _topGraphicHeight = 0;
    ScopedConnection _yes;
    ScopedConnection _no;
};

// The kinds sold at store prices (coins, tickets): the clip's second frame, the balance header,
// the offer's original and sale store prices.
class StorePackFinalPurchaseSalePopup : public BaseFinalPurchaseSalePopup {
public:
    using BaseFinalPurchaseSalePopup::BaseFinalPurchaseSalePopup;

protected:
    void configureView(MovieClip& view) override;
    void configureHeader() override;
    std::string oldPrice() const override;
    std::string newPrice() const override;
};

}  // namespace qx
