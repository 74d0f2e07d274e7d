#pragma once

#include <string>

namespace qx {

// The experiment readers that features call; they read without log lines.
class ExperimentUtil {
public:
    ExperimentUtil() = delete;

    // "feature/max-ads" reads "max".
    static bool hasMaxAdsExperimentEnabled();
    // "feature/max-ads" has a value other than "normal".
    static bool hasCustomAdsExperimentEnabled();
    // "feature/new-user-age-gender" has a value other than "normal".
    static bool hasNewUserAgeGenderExperimentEnabled();
    // "feature/existing-user-age-gender" has a value other than "normal".
    static bool hasExistingUserAgeGenderExperimentEnabled();
    // A dispatched assignment of "feature/max-ads" to the variation "max".
    static bool isTargetMaxCpm(const std::string& target, const std::string& variationId);
};

}  // namespace qx
