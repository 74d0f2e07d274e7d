#include "party/hub/PartyHeaderView.h"

#include "core/value/ClassName.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyHeaderView, "party.hub", [](const std::vector<qx::Value>& a) {
    auto clip = a.empty() ? nullptr : a[0].as<qx::MovieClip>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyHeaderView>(std::move(clip)));
});
QX_REGISTER_INTERFACE(PartyHeaderView, IPartyHeaderView);

namespace qx {

namespace {
constexpr const char* TITLE = "titleText";
constexpr const char* COINS = "coins";
constexpr const char* POWERUPS = "powerups";
constexpr const char* INBOX = "inbox";
}  // namespace

PartyHeaderView::PartyHeaderView(MovieClipPtr clip) : _clip(std::move(clip)) {
    if (!_clip) _clip = std::make_shared<MovieClip>();
    if (auto back = _clip->getChildByName("backButton"))
        _backClick = back->addEventListener(MouseEvent::CLICK, [this](Event&) { _onBackClicked.dispatch(); });
}

PartyHeaderView::~PartyHeaderView() = default;

void PartyHeaderView::setBgColor(std::uint32_t colour) {
    _bgColor = colour;
    if (_clip->numChildren() == 0) return;
    auto background = std::dynamic_pointer_cast<Shape>(_clip->getChildAt(0));
    if (!background) return;
    const Rectangle r = background->getBounds(background.get());
    background->graphics().clear();
    background->graphics().beginFill(colour);
    background->graphics().drawRect(r.x, r.y, r.width, r.height);
    background->graphics().endFill();
}

std::shared_ptr<TextField> PartyHeaderView::titleText() const { return _clip->getDescendantAs<TextField>(TITLE); }

void PartyHeaderView::showOnly(const char* childName) {
    for (const char* name : {TITLE, COINS, POWERUPS, INBOX})
        if (auto child = _clip->getChildByName(name)) child->setVisible(childName && std::string_view(name) == childName);
}

void PartyHeaderView::setHeaderType(const std::string& type, const std::string& text) {
    _headerType = type;
    if (type == TYPE_TEXT) {
        showText(text);
    } else if (type == TYPE_STATS_POWERUPS) {
        showOnly(POWERUPS);
    } else if (type == TYPE_INBOX) {
        showOnly(INBOX);
    } else {
        showOnly(COINS);
    }
}

void PartyHeaderView::showText(const std::string& text) {
    showOnly(TITLE);
    auto field = titleText();
    if (!field) return;
    FontManager::setFormatedText(field, text);
    UIUtils::reduceFontSizeIfWidthTooBig(field);
    field->setAlpha(0);
    Tween::to(field, TEXT_FADE_TIME, {{"alpha", 1}});
}

void PartyHeaderView::setNumPowerups(int count) {
    auto field = _clip->getDescendantAs<TextField>("powerups.text");
    if (!field) return;
    FontManager::setFormatedText(field, UIUtils::getFormattedNumber(count));
    UIUtils::reduceFontSizeIfWidthTooBig(field);
}

void PartyHeaderView::setBackButtonVisible(bool visible) {
    if (auto back = _clip->getChildByName("backButton")) back->setVisible(visible);
}

}  // namespace qx
