/*
 * Fills the texts around a VIP purchase button and carries out the purchase behind it. Both the
 * display and the purchase ask the player's profile whether a free trial is open, and that answer
 * picks the shop item and the wording. Prices arrive later through futures, so the text callbacks
 * hold their fields weakly and check them again on arrival. A finished purchase plays a sound, is
 * announced on one shared signal and ends with the pop-up for new VIPs. The label and note helpers
 * keep translated texts of varying length inside the button art.
 */
#include "shop/vip/VipPurchaseUtil.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/config/GameConstants.h"
#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "opponents/ICurrencyManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "quiz/SoundBundler.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "shop/ShopController.h"
#include "shop/VonoSubscriptionItem.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Holds the signal by pointer so that it can be dropped and built anew; it is empty until the
// first use and after a reset.
std::unique_ptr<Signal<bool, std::string, double, double>>& purchasedSignal() {
    static std::unique_ptr<Signal<bool, std::string, double, double>> signal;
    return signal;
}

ITranslationManager* vipPurchaseUtilTranslations() { return UIUtils::translationManager(); }

// Without a translation manager the key itself is returned, so the caller always has some text.
std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = vipPurchaseUtilTranslations();
    return t ? t->getText(key, values) : key;
}

void vipPurchaseUtilSetKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool resize = true,
            bool center = true, bool html = false) {
    if (!field) return;
    if (ITranslationManager* t = vipPurchaseUtilTranslations()) t->setText(field, key, values, resize, center, false, html);
}

// An address for an href attribute: the characters that could end the attribute or open a tag
// are escaped.
std::string attributeSafe(const std::optional<std::string>& url) {
    // Each character of the address is read once, so the ampersands of the added escapes are not
    // escaped again: the three characters a&b come out as seven. A missing address gives an empty
    // string.
    std::string out;
    for (char c : url.value_or("")) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// The price is optional because the paid note on iOS carries only the links; without it no "price"
// value is set.
Value linkValues(const std::optional<std::string>& price = std::nullopt) {
    Value values = Value::object({{"privacyLink", attributeSafe(GameConstants::privacyPolicyRawUrl)},
                                  {"termsLink", attributeSafe(GameConstants::termsOfUseRawUrl)}});
    if (price) values.set("price", *price);
    return values;
}

// A label that one line holds only under this share of its size takes two lines instead.
constexpr double LEAST_ONE_LINE_SHARE = 0.9;
// What two lines keep from the top and bottom of the button's face, as a share of their size:
// their letters then stand clear of its edges, as one line's do.
constexpr double FACE_ROOM_SHARE = 0.55;

// Moves what stands below the button in its parent (the notes under it) down by `by`.
void moveBelow(const DisplayObject& button, double by) {
    DisplayObjectContainer* parent = button.parent();
    if (!parent) return;
    // The bottom is measured before anything moves. One unit of overlap still counts as below:
    // with the bottom at 100, a child whose top is at 99 moves and one at 98 stays.
    const double bottom = button.getBounds(parent).bottom();
    for (const DisplayObjectPtr& child : parent->children())
        if (child.get() != &button && child->getBounds(parent).top() >= bottom - 1) child->setY(child->y() + by);
}

// A button label shrunk far for its one line takes two even lines, as large as its box's width
// holds them up to its style's size and larger than the one line, in the middle of its button's
// face ("face", its sibling). A face too low for them to keep their room from its top and bottom
// grows by as much, and what stands below the button moves down with its bottom.
void twoLinesWhereShrunk(const std::shared_ptr<TextField>& field) {
    // A label without a space has nowhere to break, so it keeps its one line.
    if (!field || !field->parent() || field->text().find(' ') == std::string::npos) return;
    const auto button = std::dynamic_pointer_cast<MovieClip>(field->parent()->sharedSelf());
    const DisplayObjectPtr face = button ? button->getChildByName("face") : nullptr;
    // The default format holds the style's full size, the current format the size after shrinking.
    // With a style of 40 the limit is 36: a label shrunk to 35 is tried on two lines, one at 37
    // stays.
    const int style = field->defaultTextFormat().size.value_or(0);
    const int oneLine = field->getTextFormat().size.value_or(style);
    if (!face || style <= 0 || oneLine >= style * LEAST_ONE_LINE_SHARE) return;
    // The trial below changes the wrapping, the size and the box, so all of them are kept here to
    // be put back if two lines turn out no larger.
    const double x = field->x(), y = field->y(), width = field->width(), height = field->height();
    const bool multiline = field->multiline(), wordWrap = field->wordWrap();
    UIUtils::setTextSize(*field, style);
    UIUtils::wrapAboutMiddle(*field, 2);
    UIUtils::wrapEvenly(*field);
    const int size = field->getTextFormat().size.value_or(0);
    if (size <= oneLine || field->numLines() != 2) {
        // No better than the one line: it stays.
        field->setMultiline(multiline);
        field->setWordWrap(wordWrap);
        UIUtils::setTextSize(*field, oneLine);
        field->setX(x);
        field->setY(y);
        field->setWidth(width);
        field->setHeight(height);
        return;
    }
    // Measured in the button's own space, the one the field's y is in, since the button is the
    // field's parent.
    const Rectangle drawn = face->getBounds(button.get());
    // With letters of size 30, a text 70.5 high and a face 90 high, the need is 70.5 + 33 = 103.5,
    // so the face grows by 13.5, rounded up to 14. A face that is high enough gives 0.
    const double grown = std::max(0.0, std::ceil(field->textHeight() + 2 * FACE_ROOM_SHARE * size - drawn.height));
    field->setHeight(field->textHeight() + 2 * TextEngine::GUTTER);
    // Centres the field in the face as it will be after growing, so the growth has to reach the
    // bottom edge only.
    field->setY(drawn.y + (drawn.height + grown - field->height()) / 2);
    if (grown <= 0) return;
    // The notes move before the face grows, because moveBelow finds them by the button's old
    // bottom.
    moveBelow(*button, grown);
    ButtonHelper::growFace(button, grown);
}

// Sizes a note field around its centre.
void sizeAroundCentre(const std::shared_ptr<TextField>& field) {
    if (!field) return;
    field->setAutoSize(TextAutoSize::Center);
    UIUtils::wrapEvenly(*field);
}

// Runs fill with the price once it is known, while the field is alive.
void whenPriced(bool isTrial, const std::shared_ptr<TextField>& anchor, std::function<void(const std::string&)> fill) {
    // The weak pointer lets the field go while the price is still on its way; fill is then
    // skipped, even if other fields it would write are alive. Only success is handled, so a failed
    // price leaves the texts as they stand.
    std::weak_ptr<TextField> weak = anchor;
    VipPurchaseUtil::getVipPrice(isTrial)->onSuccess([weak, fill = std::move(fill)](const Value& price) {
        if (weak.expired()) return;
        fill(price.toText());
    });
}

}  // namespace

// Builds the signal on first use. The reference is good only until resetInstance, so callers
// should fetch it again rather than keep it.
Signal<bool, std::string, double, double>& VipPurchaseUtil::vipPurchased() {
    auto& signal = purchasedSignal();
    if (!signal) signal = std::make_unique<Signal<bool, std::string, double, double>>();
    return *signal;
}

void VipPurchaseUtil::resetInstance() { purchasedSignal().reset(); }

bool VipPurchaseUtil::isFreeVipTrialAvailable() {
    const MyProfileSummaryPtr me = ProfileService::me();
    // A player whose profile or VIP record is not there counts as one who can still take the
    // trial.
    if (!me || !me->vip()) return true;
    return me->vip()->canUseTrial();
}

bool VipPurchaseUtil::isCurrentUserVip() {
    const MyProfileSummaryPtr me = ProfileService::me();
    return me && me->vipActive();
}

// Works in two branches, trial and paid. In both, the fixed texts are set at once and those with a
// price follow when it arrives. Any of the four fields may be null.
void VipPurchaseUtil::displayPurchaseButton(const std::shared_ptr<TextField>& buttonText,
                                            const std::shared_ptr<TextField>& subText,
                                            const std::shared_ptr<TextField>& limitedTimeText,
                                            const std::shared_ptr<TextField>& priceText) {
    const bool ios = DeviceUtil::isiOS();
    if (isFreeVipTrialAvailable()) {
        vipPurchaseUtilSetKey(buttonText, "START_ONE_MONTH_VIP_TRIAL");
        twoLinesWhereShrunk(buttonText);
        if (subText) {
            subText->setText("");
            std::weak_ptr<TextField> weakPrice = priceText;
            // The note is the anchor here, so the price field is filled only together with a
            // living note. On iOS the note is HTML with links; elsewhere it is plain text with the
            // price alone.
            whenPriced(true, subText, [subText = std::weak_ptr<TextField>(subText), weakPrice, ios](const std::string& price) {
                auto note = subText.lock();
                if (!note) return;
                if (ios)
                    vipPurchaseUtilSetKey(note, "VIP_PROMO_TRIAL_RENEW_APPLE", linkValues(price), false, false, true);
                else
                    vipPurchaseUtilSetKey(note, "VIP_PROMO_TRIAL_RENEW", Value::object({{"price", price}}));
                if (auto field = weakPrice.lock()) vipPurchaseUtilSetKey(field, "VIP_AUTORENEW_PRICE_TEXT", Value::object({{"price", price}}));
                // Runs after the text is set, since the even wrapping depends on the final words.
                sizeAroundCentre(note);
            });
        }
        if (limitedTimeText) vipPurchaseUtilSetKey(limitedTimeText, "LIMITED_TIME_DESC");
        return;
    }
    // The paid label is the price itself, so the button stays blank until that is known.
    if (buttonText) buttonText->setText("");
    // Either field can keep the price request useful; with neither, no price is asked for.
    const std::shared_ptr<TextField> anchor = buttonText ? buttonText : priceText;
    if (anchor) {
        std::weak_ptr<TextField> weakButton = buttonText;
        std::weak_ptr<TextField> weakPrice = priceText;
        whenPriced(false, anchor, [weakButton, weakPrice](const std::string& price) {
            if (auto field = weakPrice.lock()) vipPurchaseUtilSetKey(field, "VIP_AUTORENEW_PRICE_TEXT", Value::object({{"price", price}}));
            if (auto button = weakButton.lock()) {
                button->setText(price + " " + translate("SUBSCRIPTION_A_MONTH"));
                // The one-line fit must come first, because twoLinesWhereShrunk judges the label
                // by how far it was shrunk. The space joined in after the price gives it a place
                // to break.
                UIUtils::autosize(button);
                twoLinesWhereShrunk(button);
            }
        });
    }
    if (subText) {
        // The iOS note needs no price, so it is filled without waiting; on other platforms the
        // paid offer has no note and the field is hidden.
        if (ios) {
            vipPurchaseUtilSetKey(subText, "VIP_PROMO_PAID_RENEW_APPLE", linkValues(), false, false, true);
            sizeAroundCentre(subText);
        } else {
            subText->setVisible(false);
        }
    }
    if (limitedTimeText) limitedTimeText->setVisible(false);
}

// Fails only at once when there is no shop controller, or when the item's fetch fails. A null item
// or a missing currency manager still succeeds, with FALLBACK_PRICE.
FuturePtr VipPurchaseUtil::getVipPrice(bool isTrial) {
    ShopController* shop = ShopController::instance();
    if (!shop) return Future::failed(Value("no shop controller"));
    return shop->fetchMonthlySubscriptionVipItem(isTrial)->map([](const Value& item) {
        if (item.isNull()) return Value(std::string(FALLBACK_PRICE));
        ICurrencyManager* prices = ICurrencyManager::installed();
        return Value(prices ? prices->getPriceForDisplay(item) : std::string(FALLBACK_PRICE));
    });
}

FuturePtr VipPurchaseUtil::purchaseVip(const std::string& pageName, const std::string& source) {
    ShopController* shop = ShopController::instance();
    if (!shop) return Future::failed(Value("no shop controller"));
    // Read once and carried through the chain, so the item fetched, the warning and the signal
    // agree even if the profile changes during the purchase.
    const bool trial = isFreeVipTrialAvailable();
    return shop->fetchMonthlySubscriptionVipItem(trial)->chain([pageName, source, trial](const Value& item) -> FuturePtr {
        // The controller is looked up again because it may have gone while the item was being
        // fetched. Its absence ends in the same NO_VIP_ITEM failure as a null item.
        ShopController* current = ShopController::instance();
        if (item.isNull() || !current) {
            Logger::warn(std::string("VIP purchase: no monthly VIP item ") + (trial ? "with" : "without") + " trial");
            return Future::failed(Value(std::string(ShopController::NO_VIP_ITEM)));
        }
        return current->makeVipPurchase(item, pageName, source)->chain([item, trial](const Value&) -> FuturePtr {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::SoundPurchase);
            // An item of another type is still announced, with an empty id and zeros for quantity
            // and price.
            const VonoSubscriptionItemPtr bought = item.as<VonoSubscriptionItem>();
            vipPurchased().dispatch(trial, bought ? bought->id() : std::string(), bought ? bought->quantity() : 0,
                                    bought ? bought->price() : 0);
            // The signal has gone out by now, so listeners hear of the purchase even where no
            // ScreenManager is installed. With one, the returned future follows the pop-up's;
            // without, it completes at once.
            auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
            if (!screens) return Future::completed();
            return screens->showYouAreVipPopUp(nullptr);
        });
    });
}

}  // namespace qx
