/*
 * Lists links in the same kind of clip that OneButtonPopup uses and opens the one that is clicked.
 * When the popup reaches the stage, the clip is scaled, filled with one text field per address,
 * put below the stage and slid in. A click then goes from the field, through a map keyed by the
 * field's pointer, to its address, which must pass the scheme check before the device is asked to
 * open it.
 */
#include "ui/popups/MultiUrlPopup.h"

#include <algorithm>
#include <cctype>

#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

namespace {

constexpr std::uint32_t LINK_COLOR = 0x1266B1;

}  // namespace

MultiUrlPopup::MultiUrlPopup(std::vector<std::string> urls)
    : BasePopup(std::string("chat url popup")), _urls(std::move(urls)) {
    _clip = ClipLibrary::instance().create("popups_PopUpNormal");
    _clip->stop();
    _view = _clip;
    // The list needs no button, and the body text field stays hidden as the pattern from which the
    // link fields take their position, size and format.
    if (auto button = _clip->getChildByName("button")) button->setVisible(false);
    if (auto text = _clip->getChildByName("text")) text->setVisible(false);
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, "multiLinks");
    }
}

bool MultiUrlPopup::isOpenable(const std::string& url) {
    std::string lower = url.substr(0, 8);
    // The unsigned char parameter matters, as tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void MultiUrlPopup::addedToStage() {
    configurePopup();
    MobilePopUpUtils::sizePopup(*_clip);
    setTextFieldsAndResize();
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? top->height() : 0);
    addChild(_clip);
    animateIn();
}

void MultiUrlPopup::configurePopup() {
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) UIUtils::stopAtFrameLabel(*top, "multiLinks");
    if (auto button = _clip->getDescendantAs<MovieClip>("button")) UIUtils::stopAtFrameLabel(*button, "normal");
}

void MultiUrlPopup::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        const char* key = _urls.size() == 1 ? "VISIT_LINK" : "CHOOSE_A_LINK";
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(title, key);
        else
            FontManager::setFormatedText(title, key);
    }
    auto body = _clip->getDescendantAs<TextField>("text");
    if (!body) return;
    TextFormat format = body->defaultTextFormat();
    format.underline = true;
    format.color = LINK_COLOR;
    double offset = 20;
    // With no links this stays the body's own bottom, so the background keeps its height.
    double lastBottom = body->y() + body->height();
    for (const auto& url : _urls) {
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(format);
        field->setEmbedFonts(true);
        field->setX(body->x());
        field->setY(body->y() + offset);
        field->setWidth(body->width());
        field->setHeight(body->height());
        _clip->addChild(field);
        // Player-supplied text: set as plain text.
        FontManager::setFormatedText(field, url);
        UIUtils::truncate(field);
        _fieldsToUrls[field.get()] = url;
        _linkFields.push_back(field);
        // The pointer serves as a map key only; capturing the shared_ptr in the field's own
        // listener would make the field keep itself alive.
        const TextField* raw = field.get();
        field->addEventListener(MouseEvent::CLICK, [this, raw] { onLinkClick(raw); }, _life);
        lastBottom = field->y() + field->height();
        offset += field->height() + 30;
    }
    // With the body at y 100 and 40 high, two links of that height sit at 120 and 190, the last
    // bottom is 230, and the background grows by 230 - 140 = 90.
    if (auto background = _clip->getChildByName("background"))
        background->setHeight(background->height() + (lastBottom - (body->y() + body->height())));
}

void MultiUrlPopup::onLinkClick(const TextField* field) {
    auto it = _fieldsToUrls.find(field);
    if (it == _fieldsToUrls.end() || isRemoved() || isDisplaced()) return;
    // Recorded before the scheme check, so a click on a refused address counts too.
    trackAction(std::string("clicked url"));
    if (!isOpenable(it->second)) {
        Logger::warn("MultiUrlPopup", "Refused to open an address that is not http or https: " + it->second);
        return;
    }
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(it->second);
}

}  // namespace qx
