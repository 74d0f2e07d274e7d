/*
 * Builds the three message tooltips from one routine; they differ in their default text key and in
 * their border, fill and text colours. create draws the box from its own origin and lays a
 * wrapped, centred text field over it. Nothing is kept between calls: each returns a new sprite,
 * which the caller places and adds to the stage.
 */
#include "interstitials/screens/SendingMessageTootlipUtil.h"

#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr const char* SENDING_MESSAGE_TOOTLIP_UTIL_FONT = "Museo Sans Rounded 500";
constexpr int FONT_SIZE = 25;
// The field sits centred in the box: 10 + 585 + 10 gives WIDTH, 605, and 39 + 82 + 39 gives
// HEIGHT, 160. Change them together.
constexpr double TEXT_X = 10;
constexpr double TEXT_Y = 39;
constexpr double TEXT_WIDTH = 585;
constexpr double TEXT_HEIGHT = 82;

}  // namespace

std::shared_ptr<Sprite> SendingMessageTootlipUtil::createSendingMessage(const std::string& keyText) {
    return create(keyText, 0xFDC03D, 0xF9FA98, 0x4E2C1D);
}

std::shared_ptr<Sprite> SendingMessageTootlipUtil::createSuccessMessage(const std::string& keyText) {
    return create(keyText, 0xAAE03F, 0x75C207, 0xFFFFFF);
}

std::shared_ptr<Sprite> SendingMessageTootlipUtil::createErrorMessage(const std::string& keyText) {
    return create(keyText, 0x961E2C, 0xFD3C52, 0x4E2C1D);
}

std::shared_ptr<Sprite> SendingMessageTootlipUtil::create(const std::string& keyText, std::uint32_t border,
                                                          std::uint32_t fill, std::uint32_t text) {
    auto tooltip = std::make_shared<Sprite>();
    tooltip->graphics().lineStyle(BORDER_WIDTH, border);
    tooltip->graphics().beginFill(fill);
    // The last argument is the full width of the corner's ellipse, hence the doubled radius: 10 is
    // passed as 20.
    tooltip->graphics().drawRoundRect(0, 0, WIDTH, HEIGHT, CORNER_RADIUS * 2);
    tooltip->graphics().endFill();

    auto field = std::make_shared<TextField>();
    field->setName("text");
    TextFormat format;
    format.font = SENDING_MESSAGE_TOOTLIP_UTIL_FONT;
    format.size = FONT_SIZE;
    format.color = text;
    format.align = TextAlign::Center;
    // Set before the text, as a default format applies to text put in afterwards.
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setX(TEXT_X);
    field->setY(TEXT_Y);
    field->setWidth(TEXT_WIDTH);
    field->setHeight(TEXT_HEIGHT);
    // Without a translation manager the field is given keyText itself.
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, keyText, {}, false);
    else
        FontManager::setFormatedText(field, keyText);
    // Must follow the text, whose number of wrapped lines decides the offset.
    UIUtils::verticalCenterTextfield(*field);
    tooltip->addChild(field);
    return tooltip;
}

}  // namespace qx
