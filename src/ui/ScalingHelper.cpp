/*
 * Multiplies a design length by a UIUtils ratio, read anew at each call.
 */
#include "ui/ScalingHelper.h"

#include "ui/UIUtils.h"

namespace qx {

double ScalingHelper::toDeviceDimension(double mockupDimension, bool useWidthScaleRatio) {
    return mockupDimension * (useWidthScaleRatio ? UIUtils::widthScaleRatio : UIUtils::scaleRatio);
}

}  // namespace qx
