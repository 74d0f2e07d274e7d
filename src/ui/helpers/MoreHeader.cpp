#include "ui/helpers/MoreHeader.h"

#include <algorithm>
#include <cmath>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/Lifetime.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {
// Where the back button's ink (its arrow) ends on the right, in the header's coordinates.
double arrowInkRight(const DisplayObject& back, const DisplayObject& header) {
    const auto* button = dynamic_cast<const DisplayObjectContainer*>(&back);
    const DisplayObjectPtr arrow = button ? button->getChildByName("arrow") : nullptr;
    return (arrow ? *arrow : back).getBounds(&header).right();
}
}  // namespace

MoreHeader::MoreHeader() {
    addFrameScript(0, [this] { onFirstFrame(); });
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    }, _life);
}

std::shared_ptr<MoreHeader> MoreHeader::create() {
    auto header = std::make_shared<MoreHeader>();
    auto art = ClipLibrary::instance().create(LINKAGE_NAME);
    while (art->numChildren() > 0) header->addChild(art->getChildAt(0));
    if (auto title = header->headerText()) header->_titleArt = {title->x(), title->y(), title->width(), title->height()};
    if (auto back = header->backButton()) header->_backArtX = back->x();
    header->begin();
    return header;
}

void MoreHeader::onFirstFrame() {
    if (auto title = headerText()) title->setMouseEnabled(false);
}

void MoreHeader::onAddedToStage() {
    if (_fitOnStage.connected()) return;
    // The screen sets the title once the header is on the stage, or after: the fit waits a frame.
    _fitOnStage = addEventListener(DisplayEventType::ENTER_FRAME, [this] {
        _fitOnStage.disconnect();
        fitTitle();
    }, _life);
}

DisplayObjectPtr MoreHeader::backButton() const { return getChildByName("backButton"); }

std::shared_ptr<TextField> MoreHeader::headerText() const {
    return std::dynamic_pointer_cast<TextField>(getChildByName("headerText"));
}

void MoreHeader::centreOnStage(double stageWidth) {
    setX((stageWidth - width()) / 2);
    stretchBackground(stageWidth);
    fitTitle();
}

void MoreHeader::stretchToStage(double stageWidth) {
    stretchBackground(stageWidth);
    if (auto button = backButton()) button->setX(button->x() - x() / scaleX());
    fitTitle();
}

void MoreHeader::fitTitle() {
    auto title = headerText();
    if (!title || numChildren() == 0 || _titleArt.width <= 0) return;
    const DisplayObjectPtr strip = getChildAt(0);
    const Rectangle art = strip->getBounds(strip.get());
    const Rectangle room = strip->getBounds(this);
    // The art's margins from its strip, kept on the stretched one (the back button goes to its
    // left edge), and a gap short of every other part laid on the header.
    const double centre = room.x + room.width / 2;
    double half = std::min(centre - room.x - (_titleArt.x - art.x), room.right() - (art.right() - _titleArt.right()) - centre);
    // The room right of the back button, up to the parts beside the title, for a title that the
    // centred box shrinks.
    const DisplayObjectPtr back = backButton();
    const bool backShows = back && back->visible();
    double low = backShows ? back->getBounds(this).x + (_titleArt.x - _backArtX) : room.x + (_titleArt.x - art.x);
    // The title's letters keep half their size from the back arrow's ink.
    const double styleSize = title->defaultTextFormat().size.value_or(0);
    const double clear = backShows ? arrowInkRight(*back, *this) + styleSize * TITLE_BACK_SHARE - TextEngine::GUTTER : room.x;
    low = std::max(low, clear);
    double high = room.right() - TITLE_EDGE_GAP;
    for (int i = 1; i < numChildren(); ++i) {
        const DisplayObjectPtr part = getChildAt(i);
        if (!part || part == title || part == back || !part->visible()) continue;
        const Rectangle bounds = part->getBounds(this);
        if (bounds.isEmpty()) continue;
        half = std::min(half, (bounds.x >= centre ? bounds.x - centre : centre - bounds.right()) - TITLE_PART_GAP);
        if (bounds.x >= centre)
            high = std::min(high, bounds.x - TITLE_PART_GAP);
        else
            low = std::max(low, bounds.right() + TITLE_PART_GAP);
    }
    half = std::min(std::max(half, _titleArt.width / 2), centre - clear);
    const auto fitIn = [&](double left, double width) {
        title->setX(left);
        title->setWidth(width);
        title->setY(_titleArt.y);
        title->setHeight(_titleArt.height);
        FontManager::setFormatedText(title, title->text());
        if (UIUtils::autosize(title)) UIUtils::verticalCenterTextfield(*title);
    };
    fitIn(centre - half, 2 * half);
    const auto style = title->defaultTextFormat().size;
    const auto drawn = title->getTextFormat().size;
    if (!backShows || !style || !drawn || *drawn >= *style || high - low <= 2 * half + 1) return;
    // Shrunk in the centred box: fitted anew in the whole room beside the back button, then set
    // as near the strip's centre as that room lets it.
    fitIn(low, high - low);
    const double width = std::min(high - low, std::ceil(title->textWidth()) + 2 * TextEngine::GUTTER + 2);
    title->setX(std::clamp(centre - width / 2, low, high - width));
    title->setWidth(width);
}

void MoreHeader::stretchBackground(double stageWidth) {
    if (numChildren() == 0) return;
    auto background = getChildAt(0);
    background->setWidth(stageWidth / scaleX());
    background->setX(-x() / scaleX());
}

std::shared_ptr<MoreHeader> MoreHeader::createForScreen(std::function<void()> onBack, Lifetime& life) {
    auto header = create();
    header->setScaleX(UIUtils::widthScaleRatio);
    header->setScaleY(UIUtils::widthScaleRatio);
    header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (auto button = header->backButton()) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [onBack = std::move(onBack)] { onBack(); }, life);
    }
    if (DeviceUtil::isTablet()) {
        const double stageWidth = UIUtils::stageWidth();
        header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * header->scaleX()) / 2);
        header->stretchToStage(stageWidth);
    }
    return header;
}

}  // namespace qx
