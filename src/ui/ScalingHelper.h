#pragma once

namespace qx {

// Design lengths in device pixels.
class ScalingHelper {
public:
    ScalingHelper() = delete;
    // The design length times widthScaleRatio (useWidthScaleRatio) or scaleRatio.
    static double toDeviceDimension(double mockupDimension, bool useWidthScaleRatio = false);
};

}  // namespace qx
