#include "shop/currency/PackSaleUtil.h"

#include <algorithm>
#include <cstdint>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "server/IPackSaleController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string PackSaleUtil::getTimestampExpirationText(const std::string& defaultKey) {
    const IPackSaleController* sales = IPackSaleController::installed();
    const std::int64_t end = sales ? sales->getEndSaleTimestampInSec() : 0;
    const std::int64_t left = std::max<std::int64_t>(0, end - TimeUtil::getCurrentTimestampInSeconds());
    const std::int64_t hours = left / 3600;
    const std::int64_t mins = (left - hours * 3600) / 60;
    const std::int64_t sec = left - hours * 3600 - mins * 60;
    const Value values =
        Value::object({{"hours", twoDigits(hours)}, {"mins", twoDigits(mins)}, {"sec", twoDigits(sec)}});
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(defaultKey, values) : defaultKey;
}

}  // namespace qx
