#include "home/carousel/CarouselPackSale.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "platform/display/Graphics.h"
#include "platform/text/TextEngine.h"
#include "server/IPackSaleController.h"
#include "server/IShopController.h"
#include "shop/currency/PackSaleUtil.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselCoinPackSale, "home.carousel", qx::carouselSlideFactory<qx::CarouselCoinPackSale>());
QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselTicketPackSale, "home.carousel", qx::carouselSlideFactory<qx::CarouselTicketPackSale>());
QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselPowerupPackSale, "home.carousel", qx::carouselSlideFactory<qx::CarouselPowerupPackSale>());
QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselPlaylistPackSale, "home.carousel", qx::carouselSlideFactory<qx::CarouselPlaylistPackSale>());

namespace qx {

namespace {

struct GoodsText {
    const char* title;
    const char* source;
};

// The line of the end and the purchases left keeps this far from the slide's edges.
constexpr double LINE_MARGIN = 10;
constexpr int MAX_LINE_SHRINK_STEPS = 12;
// The shop button's label keeps its pill's radius from either end; a longer label widens the
// pill up to this far short of the savings ring.
constexpr double BUTTON_PADDING = 32;
constexpr double BUTTON_RING_GAP = 16;
// The savings figure keeps this far inside its ring's disc, written smaller (down to this share
// of its size) until it does.
constexpr double RING_MARGIN = 6;
constexpr double LEAST_PERCENT_SHARE = 0.6;
// The title stays on one line down to this share of its size; a longer one takes two lines, their
// spacing tightened by a share of the size, and the button moves down under them, keeping its gap
// to them and, above the end line's top, its own.
constexpr double TITLE_ONE_LINE_SHARE = 0.85;
constexpr double TITLE_LEADING_SHARE = 0.12;
constexpr double TITLE_BUTTON_GAP = 2;
constexpr double BUTTON_END_LINE_GAP = 4;
// The title's ink keeps this far from a decoration beside its line.
constexpr double TITLE_DECORATION_GAP = 16;

GoodsText textsOf(CarouselPackSale::Goods goods) {
    switch (goods) {
        case CarouselPackSale::Goods::Coins: return {"IAP_SALE_POPUP_COINS_TITLE", "coinsPackCarousel"};
        case CarouselPackSale::Goods::Tickets: return {"IAP_SALE_POPUP_TICKETS_TITLE", "ticketPackCarousel"};
        case CarouselPackSale::Goods::PowerUps: return {"IAP_SALE_POPUP_POWERUP_TITLE", "powerupPackCarousel"};
        case CarouselPackSale::Goods::Playlists: break;
    }
    return {"IAP_SALE_POPUP_PLAYLISTS_TITLE", "playlistCarousel"};
}

// Without a sale controller the slides show the defaults of a sale that is not running.
struct NoSale final : IPackSaleController {
    void updateSale(const Value&) override {}
    int getCurrentPlaylistPrice(const Playlist&) override { return 0; }
};

IPackSaleController& sales() {
    static NoSale defaults;
    IPackSaleController* installed = IPackSaleController::installed();
    return installed ? *installed : defaults;
}

// Writes the key's text as drawn; a text that the field cannot hold (a longer language) is
// shrunk until it fits.
void setText(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, Value(), true, false);
    else
        FontManager::setFormatedText(field, key);
}

// The size of a field's text in points.
int textSize(const TextField& field) { return field.getTextFormat().size.value_or(field.defaultTextFormat().size.value_or(12)); }

// Writes the field's text, and what is written into it later (the countdown), at size points.
void resize(TextField& field, int size) {
    TextFormat format;
    format.size = size;
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

// Writes a one-line figure smaller until its line keeps the margin inside the disc (in the
// field's parent's plane), its letters' middle kept where it was: between the line's top and
// bottom, where the figure's letters are widest, the disc is narrower than across its middle.
// A figure's letters reach from about the line's descent under its top down to its baseline.
void fitInDisc(TextField& field, const Rectangle& disc) {
    const int least = static_cast<int>(std::ceil(textSize(field) * LEAST_PERCENT_SHARE));
    const auto middleOf = [&field](const TextLineMetrics& line) {
        return field.y() + TextEngine::GUTTER + (line.descent + line.ascent) / 2;
    };
    const auto first = field.getLineMetrics(0);
    if (!first || disc.isEmpty()) return;
    const double middle = middleOf(*first);
    const double radius = std::min(disc.width, disc.height) / 2, centre = disc.y + disc.height / 2;
    for (int size = textSize(field); size > least; --size) {
        const auto line = field.getLineMetrics(0);
        if (!line) return;
        field.setY(field.y() + middle - middleOf(*line));
        const double top = field.y() + TextEngine::GUTTER + line->descent, bottom = field.y() + TextEngine::GUTTER + line->ascent;
        const double reach = std::max(std::abs(top - centre), std::abs(bottom - centre));
        const double chord = reach < radius ? 2 * std::sqrt(radius * radius - reach * reach) : 0;
        if (line->width <= chord - 2 * RING_MARGIN) return;
        resize(field, size - 1);
    }
    if (const auto line = field.getLineMetrics(0)) field.setY(field.y() + middle - middleOf(*line));
}

}  // namespace

const char* CarouselPackSale::clipOf(Goods goods) {
    switch (goods) {
        case Goods::Coins: return "CarouselCoinSale";
        case Goods::Tickets: return "CarouselTicketSale";
        case Goods::PowerUps: return "CarouselPowerUpSale";
        case Goods::Playlists: break;
    }
    return "CarouselPlaylistsSale";
}

CarouselPackSale::CarouselPackSale(CarouselViewInfoPtr info, Goods goods)
    : CarouselSlide(std::move(info), clipOf(goods)), _goods(goods), _tint(sales().getSaleColor()),
      _ownColour(backgroundColour()) {
    // The tint is taken once, when the slide is made.
    for (const char* name : {"shopTop", "background", "savingsBackground", "button.textfield"})
        if (DisplayObjectPtr p = part(name)) p->setColorTransform(_tint);
}

void CarouselPackSale::writeTime() {
    if (auto time = textPart("time")) FontManager::setFormatedText(time, PackSaleUtil::getTimestampExpirationText());
}

void CarouselPackSale::setUp() {
    const IPackSaleController& sale = sales();
    if (_goods != Goods::Playlists) art()->gotoAndStop(sale.isMaxPurchaseSale() ? 2 : 1);
    auto expires = textPart("expires");
    auto time = textPart("time");
    auto buysLeft = textPart("buysLeft");
    // The gaps as drawn, before any text changes the widths: the label's to its time, and the
    // wider one that parts the time's text from the purchases left.
    const double gap = expires && time ? time->x() - (expires->x() + expires->width()) : 0;
    const double itemGap =
        time && buysLeft ? std::max(gap, buysLeft->x() - (time->x() + TextEngine::GUTTER + time->textWidth())) : gap;
    if (expires) expires->setAutoSize(TextAutoSize::Right);
    if (buysLeft) buysLeft->setAutoSize(TextAutoSize::Left);
    writeTitle();
    writeButton();
    setText(expires, "IAP_SALE_ENDS_DESC");
    if (buysLeft) {
        int left = 0;
        if (_goods == Goods::Coins) left = sale.getSalePurchasesLeftForCoins();
        if (_goods == Goods::Tickets) left = sale.getSalePurchasesLeftForTickets();
        if (_goods == Goods::PowerUps) left = sale.getSalePurchasesLeftForPowerUps();
        ITranslationManager* translations = UIUtils::translationManager();
        const std::string label = translations ? translations->getText("IAP_SALE_BUYS_DESC") : "IAP_SALE_BUYS_DESC";
        FontManager::setFormatedText(buysLeft, UIUtils::labelled(label, std::to_string(std::max(0, left))));
    }
    writeTime();
    _countdown = Loop::current().setInterval(PackSaleUtil::REFRESH_RATE, [this] { writeTime(); });
    // A tablet's wider background gives the line its room.
    applyTabletWidth();
    if (expires && time) {
        DisplayObjectPtr background = part("background");
        const double room = background ? background->width() : 640.0;
        // The time counts as far as its text reaches: its field is as wide as the drawn
        // placeholder's, whatever the countdown writes.
        const auto timeWidth = [&] { return TextEngine::GUTTER + time->textWidth(); };
        const auto lineWidth = [&] {
            double line = expires->width() + gap + timeWidth();
            if (buysLeft) line += itemGap + buysLeft->width();
            return line;
        };
        // A line that reaches up beside the savings ring ends before it.
        double right = room - LINE_MARGIN;
        if (DisplayObjectPtr ring = part("savingsRing")) {
            const Rectangle drawn = ring->getBounds(art());
            if (drawn.bottom() > expires->y()) right = std::min(right, drawn.left() - LINE_MARGIN);
        }
        // A line longer than its room (a longer language) is written smaller until it fits.
        for (int step = 0; step < MAX_LINE_SHRINK_STEPS && lineWidth() > right - LINE_MARGIN; ++step)
            for (const auto& field : {expires, time, buysLeft})
                if (field && textSize(*field) > 1) resize(*field, textSize(*field) - 1);
        // A time longer than the placeholder (hundreds of hours) keeps its whole text in its box.
        time->setWidth(std::max(time->width(), timeWidth() + TextEngine::GUTTER));
        const double line = lineWidth();
        double start = std::floor((room - line) / 2);
        if (start + line > right) start = std::max(LINE_MARGIN, std::floor(right - line));
        expires->setX(start);
        time->setX(expires->x() + expires->width() + gap);
        if (buysLeft) buysLeft->setX(time->x() + timeWidth() + itemGap);
    }
    int percent = sale.getPercentageOffForPlaylists();
    if (_goods == Goods::Coins) percent = sale.getPercentageOffForCoins();
    if (_goods == Goods::Tickets) percent = sale.getPercentageOffForTickets();
    if (_goods == Goods::PowerUps) percent = sale.getPercentageOffForPowerups();
    if (auto percentage = textPart("percentage")) {
        FontManager::setFormatedText(percentage, UIUtils::formatPercent(percent));
        if (DisplayObjectPtr disc = part("savingsBackground"); disc && percentage->parent())
            fitInDisc(*percentage, disc->getBounds(percentage->parent()));
    }
    if (_goods == Goods::Playlists && DeviceUtil::isTablet()) {
        DisplayObjectPtr background = part("background");
        if (!_backing) {
            _backing = std::make_shared<Shape>();
            art()->addChildAt(_backing, 0);
        }
        Graphics& g = _backing->graphics();
        g.clear();
        g.beginFill(_ownColour);
        g.drawRect(0, 0, background ? background->width() : 0, background ? background->height() : 0);
        g.endFill();
        _backing->setColorTransform(_tint);
    }
    applyNotchBand(_ownColour, _tint);
}

void CarouselPackSale::writeTitle() {
    auto title = textPart("title");
    if (!title) return;
    DisplayObjectPtr button = part("button");
    if (!_drawnTitle) _drawnTitle = DrawnTitle{textSize(*title), title->height(), button ? button->y() : 0};
    title->setWordWrap(false);
    title->setMultiline(false);
    title->setHeight(_drawnTitle->height);
    TextFormat drawn;
    drawn.size = _drawnTitle->size;
    drawn.leading = 0;
    title->setDefaultTextFormat(drawn);
    title->setTextFormat(drawn);
    if (button) button->setY(_drawnTitle->buttonY);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(title, textsOf(_goods).title, Value(), false, false);
    else
        FontManager::setFormatedText(title, textsOf(_goods).title);
    // The title's ink keeps its gap from the decoration beside its line (the ticket, the disc).
    // The button below starts where the title does; once a tablet has moved both, its bounds may
    // lie a rounding error to the right and must not count as beside the line.
    double end = title->x() + title->width();
    const Rectangle band = title->getBounds(art());
    for (int i = 0; i < art()->numChildren(); ++i) {
        const DisplayObjectPtr child = art()->getChildAt(i);
        if (!child->visible() || child == title || child == button || child == part("background") ||
            std::dynamic_pointer_cast<TextField>(child))
            continue;
        const Rectangle drawn = child->getBounds(art());
        if (drawn.left() > title->x() && drawn.top() < band.bottom() && drawn.bottom() > band.top())
            end = std::min(end, drawn.left() - TITLE_DECORATION_GAP);
    }
    const double room = end - title->x() - 2 * TextEngine::GUTTER;
    const int oneLineLeast = static_cast<int>(std::ceil(_drawnTitle->size * TITLE_ONE_LINE_SHARE));
    // Its style keeps the size as drawn; the text shows smaller.
    const auto write = [&](int size, double leading) {
        TextFormat format;
        format.size = size;
        format.leading = leading;
        title->setTextFormat(format);
    };
    for (int size = _drawnTitle->size; size >= oneLineLeast; --size) {
        write(size, 0);
        if (title->textWidth() <= room) return;
    }
    // Two lines, as large as they fit beside the decoration and over the button above the end line.
    auto expires = textPart("expires");
    const double lowest = expires ? expires->y() + TextEngine::GUTTER - BUTTON_END_LINE_GAP : 0;
    const double buttonHeight = button ? button->height() : 0;
    title->setMultiline(true);
    title->setWordWrap(true);
    const auto bottom = [&] { return title->y() + 2 * TextEngine::GUTTER + title->textHeight(); };
    // The two lines stand closer than the font's own spacing, as a headline's do.
    const auto writeTwo = [&](int size) { write(size, -std::round(size * TITLE_LEADING_SHARE)); };
    // A line ends at a space, never inside a word (after a hyphen).
    const auto breaksAtSpaces = [&] {
        const std::string& text = title->text();
        for (int line = 1; line < title->numLines(); ++line) {
            const int at = title->getLineOffset(line);
            if (at <= 0 || at > static_cast<int>(text.size()) || text[static_cast<std::size_t>(at - 1)] != ' ') return false;
        }
        return true;
    };
    int size = _drawnTitle->size;
    for (writeTwo(size); size > 1; writeTwo(--size)) {
        if (title->numLines() <= 2 && title->textWidth() <= room && breaksAtSpaces() &&
            (!button || !expires || bottom() + TITLE_BUTTON_GAP + buttonHeight <= lowest))
            break;
    }
    if (!breaksAtSpaces() || title->numLines() > 2) {
        // One word too long for the line: it stays whole on one line, written smaller.
        title->setMultiline(false);
        title->setWordWrap(false);
        title->setHeight(_drawnTitle->height);
        write(oneLineLeast, 0);
        for (size = oneLineLeast; size > 1 && title->textWidth() > room; --size) write(size - 1, 0);
        return;
    }
    UIUtils::wrapEvenly(*title);
    title->setHeight(bottom() - title->y());
    if (button) button->setY(std::max(_drawnTitle->buttonY, bottom() + TITLE_BUTTON_GAP));
}

void CarouselPackSale::writeButton() {
    auto label = textPart("button.textfield");
    if (!label) return;
    const auto pill = std::dynamic_pointer_cast<Shape>(part("button.pill"));
    DisplayObjectPtr button = part("button");
    DisplayObjectPtr ring = part("savingsRing");
    if (!pill || !button || !ring) {
        setText(label, "GO_SHOPPING_BTN");
        return;
    }
    // Measured as drawn, before a tablet widens the slide.
    if (!_buttonWidth) _buttonWidth = pill->width();
    const double widest = std::max(*_buttonWidth, ring->getBounds(art()).left() - BUTTON_RING_GAP - button->x());
    label->setWidth(widest);
    setText(label, "GO_SHOPPING_BTN");
    const double width = std::clamp(label->textWidth() + 2 * BUTTON_PADDING, *_buttonWidth, widest);
    label->setWidth(width);
    const double height = pill->height();
    Graphics& g = pill->graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(0, 0, width, height, height);
    g.endFill();
}

void CarouselPackSale::handleClick(const MouseEvent&) {
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IShopController* shop = IShopController::installed()) {
        const char* source = textsOf(_goods).source;
        switch (_goods) {
            case Goods::Coins: shop->openCashShop(source); break;
            case Goods::Tickets: shop->openTicketShop(source); break;
            case Goods::PowerUps: shop->openPowerupShop(source); break;
            case Goods::Playlists: shop->openPlaylistShop(source); break;
        }
    }
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
}

}  // namespace qx
