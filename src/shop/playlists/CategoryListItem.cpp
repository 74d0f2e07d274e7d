/*
 * Shows one category as a tappable label and opens its screen on a click. The constructor looks
 * the category up by the entry's id; text and sizes follow when the item first enters the stage,
 * and presses only recolour the background. With an unknown id the item stays blank, gets no
 * listeners, and onItemClicked() ignores it.
 */
#include "shop/playlists/CategoryListItem.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "shop/MusicShopController.h"
#include "shop/ShopUIUtils.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

CategoryListItem::CategoryListItem(const Value& entry, std::string source, const Value&) : _source(std::move(source)) {
    _art = ClipLibrary::instance().create(LINKAGE);
    if (!_art) _art = std::make_shared<MovieClip>();
    _art->setMouseChildren(false);
    addChild(_art);
    const std::string id = entry.get("id").toText();
    _category = MusicShopController::instance().getCategoryById(id);
    if (!_category) {
        Logger::warn("Can't find category", id);
        if (auto label = _art->getDescendantAs<TextField>("text")) label->setText("");
        return;
    }
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    }, _life);
    addEventListener(MouseEvent::MOUSE_DOWN, [this] { setPressed(true); }, _life);
    addEventListener(MouseEvent::MOUSE_UP, [this] { setPressed(false); }, _life);
    // A finger that slides off the item may be released elsewhere, so leaving also ends the
    // pressed look.
    addEventListener(MouseEvent::MOUSE_OUT, [this] { setPressed(false); }, _life);
}

CategoryListItem::~CategoryListItem() = default;

// _labelled makes this a one-time step: an item taken off the stage and put back keeps its text
// and layout.
void CategoryListItem::onAdded() {
    if (_labelled || !_category) return;
    _labelled = true;
    setPressed(false);
    auto label = _art->getDescendantAs<TextField>("text");
    auto background = _art->getChildByName("buttonBackground");
    if (!label) return;
    ShopUIUtils::createCategoryText(label, _category->id(), _category->label(), _category->color(), false, false);
    // Set before the width is read, so that the width is that of the text and not of the field as
    // drawn in the art.
    label->setAutoSize(TextAutoSize::Left);
    if (!background) return;
    // The label ends up centred either way. With a margin of 20 and a minimum of 100, for example,
    // a label of 60 gets a background of 100 and x 20, and a label of 120 gets 140 and x 10.
    const double width = label->width() + LABEL_MARGIN;
    background->setWidth(std::max(width, MIN_WIDTH));
    label->setX(width < MIN_WIDTH ? (MIN_WIDTH - label->width()) / 2 : LABEL_MARGIN / 2);
}

// Only the offsets are set. Pressed, they are the category colour's channels, so 0x3366CC gives
// 51, 102 and 204; idle, all three are IDLE_OFFSET, which gives a neutral shade.
void CategoryListItem::setPressed(bool pressed) {
    auto background = _art->getChildByName("buttonBackground");
    if (!background || !_category) return;
    ColorTransform offsets;
    const std::uint32_t color = _category->color();
    offsets.redOffset = pressed ? (color >> 16) & 0xFF : IDLE_OFFSET;
    offsets.greenOffset = pressed ? (color >> 8) & 0xFF : IDLE_OFFSET;
    offsets.blueOffset = pressed ? color & 0xFF : IDLE_OFFSET;
    background->setColorTransform(offsets);
}

void CategoryListItem::onItemClicked(Event&) {
    if (!_category) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // The cast gives null for no manager or one of another type; the click sound has then played,
    // but no screen opens.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showCategoryViewScreen(Value(std::static_pointer_cast<Object>(_category)), Value(_source));
}

void CategoryListItem::activate() { setVisible(true); }
void CategoryListItem::deactivate() { setVisible(false); }

}  // namespace qx
