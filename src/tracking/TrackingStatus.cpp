/*
 * Defines the four status constants over string literals, so the views they hold stay valid
 * throughout the program.
 */
#include "tracking/TrackingStatus.h"

namespace qx {

const TrackingStatus TrackingStatus::SUCCESS{"success"};
const TrackingStatus TrackingStatus::FAILURE_GENERAL{"failure_general"};
const TrackingStatus TrackingStatus::FAILURE_ERROR{"failure_error"};
const TrackingStatus TrackingStatus::FAILURE_TIMEOUT{"failure_timeout"};

}  // namespace qx
