/*
 * Answers feature questions from the manager's current values. Each read through the manager also
 * locks the target's experiment, so calling a reader early fixes its answer for the session.
 */
#include "app/experiments/ExperimentUtil.h"

#include "app/experiments/ExperimentManager.h"

namespace qx {

namespace {

constexpr const char* MAX_ADS = "feature/max-ads";

// A null value counts as not enabled, while a value that is not text counts as enabled. The value
// "max" therefore satisfies both max-ads readers.
bool isSetAndNotNormal(const std::string& target) {
    const Value value = ExperimentManager::instance().getFeatureValueForTarget(target, false);
    return !value.isNull() && !(value.isText() && value.text() == "normal");
}

}  // namespace

bool ExperimentUtil::hasMaxAdsExperimentEnabled() {
    const Value value = ExperimentManager::instance().getFeatureValueForTarget(MAX_ADS, false);
    return value.isText() && value.text() == "max";
}

bool ExperimentUtil::hasCustomAdsExperimentEnabled() { return isSetAndNotNormal(MAX_ADS); }

bool ExperimentUtil::hasNewUserAgeGenderExperimentEnabled() { return isSetAndNotNormal("feature/new-user-age-gender"); }

bool ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled() { return isSetAndNotNormal("feature/existing-user-age-gender"); }

// Compares only its arguments, so it reads no value and locks nothing.
bool ExperimentUtil::isTargetMaxCpm(const std::string& target, const std::string& variationId) {
    return target == MAX_ADS && variationId == "max";
}

}  // namespace qx
