/*
 * Shows a VIP how much time is left and keeps the text current. The constructor ties the clock to
 * the display: arrival connects it and removal disconnects it, so a header out of sight gets no
 * ticks. The factory method adds the art and writes the texts once before the header is shown.
 */
#include "shop/vip/VipHeaderNonSubscriber.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "shop/vip/VipTimeUIManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

VipHeaderNonSubscriber::VipHeaderNonSubscriber(std::string source) : _source(std::move(source)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        // Written at once, or the text would stay stale until the clock's next tick.
        writeTimeLeft();
        _clock = VipTimeUIManager::updatedSignal().add([this] { writeTimeLeft(); }, _life);
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) _clock.disconnect();
    }, _life);
}

std::shared_ptr<VipHeaderNonSubscriber> VipHeaderNonSubscriber::create(const std::string& source) {
    auto header = std::make_shared<VipHeaderNonSubscriber>(source);
    // Adding a child to the header takes it out of the art, so index 0 is the next one each time
    // and the loop ends when the art is empty.
    if (auto art = ClipLibrary::instance().create(LINKAGE_NAME))
        while (art->numChildren() > 0) header->addChild(art->getChildAt(0));
    if (auto picture = header->getChildByName("profilePicture")) ProfilePicture::replaceMyPicture(picture, "vipBorder");
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(header->getDescendantAs<TextField>("headerText"), "YOU_ARE_A_VIP_DESC", {}, false, false);
    header->writeTimeLeft();
    return header;
}

void VipHeaderNonSubscriber::writeTimeLeft() {
    ITranslationManager* t = UIUtils::translationManager();
    auto field = getDescendantAs<TextField>("timerText");
    if (!t || !field) return;
    t->setText(field, "VIP_ENDS_IN", Value::object({{"timeleft", VipTimeUIManager::getTimeLeft()}}), true, true);
}

}  // namespace qx
