#pragma once

#include <optional>

#include "home/carousel/CarouselSlide.h"
#include "platform/Loop.h"

namespace qx {

// A slide of the running timed sale for one kind of goods: title, percent off, time left and,
// in a limited sale, the purchases left; a tap opens the matching shop page.
class CarouselPackSale : public CarouselSlide {
public:
    enum class Goods { Coins, Tickets, PowerUps, Playlists };

    CarouselPackSale(CarouselViewInfoPtr info, Goods goods);

    void handleClick(const MouseEvent& tap) override;
    Goods goods() const { return _goods; }
    bool isCountingDown() const { return _countdown.active(); }

protected:
    void setUp() override;
    void tearDown() override { _countdown.cancel(); }

private:
    static const char* clipOf(Goods goods);
    void writeTime();
    // The shop button's label, its pill widened to a longer one.
    void writeButton();
    // The title on one line, or on two over the button moved down under them.
    void writeTitle();

    Goods _goods;
    ColorTransform _tint;
    std::uint32_t _ownColour;
    Timer _countdown;
    std::shared_ptr<Shape> _backing;
    // The pill's width as drawn.
    std::optional<double> _buttonWidth;
    // The title's size and height and the button's place as drawn.
    struct DrawnTitle {
        int size;
        double height;
        double buttonY;
    };
    std::optional<DrawnTitle> _drawnTitle;
};

class CarouselCoinPackSale final : public CarouselPackSale {
public:
    explicit CarouselCoinPackSale(CarouselViewInfoPtr info) : CarouselPackSale(std::move(info), Goods::Coins) {}
};

class CarouselTicketPackSale final : public CarouselPackSale {
public:
    explicit CarouselTicketPackSale(CarouselViewInfoPtr info) : CarouselPackSale(std::move(info), Goods::Tickets) {}
};

class CarouselPowerupPackSale final : public CarouselPackSale {
public:
    explicit CarouselPowerupPackSale(CarouselViewInfoPtr info) : CarouselPackSale(std::move(info), Goods::PowerUps) {}
};

class CarouselPlaylistPackSale final : public CarouselPackSale {
public:
    explicit CarouselPlaylistPackSale(CarouselViewInfoPtr info) : CarouselPackSale(std::move(info), Goods::Playlists) {}
};

}  // namespace qx
