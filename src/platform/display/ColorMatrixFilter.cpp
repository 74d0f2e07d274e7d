#include "platform/display/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

namespace qx {

void ColorMatrixFilter::apply(PixelBuffer& px, double) const {
    if (px.isEmpty()) return;
    std::array<double, 20> m = matrix;
    for (double& v : m)
        if (!std::isfinite(v)) v = 0;
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t p = row[x];
            const double a = p >> 24;
            // Unpremultiplied input channels r, g, b, a.
            double in[4] = {0, 0, 0, a};
            if (a > 0)
                for (int c = 0; c < 3; ++c) in[c] = std::min(255.0, ((p >> (8 * (2 - c))) & 0xFF) * 255.0 / a);
            double out[4];
            for (int r = 0; r < 4; ++r) {
                const double* k = &m[static_cast<std::size_t>(r) * 5];
                out[r] = std::clamp(k[0] * in[0] + k[1] * in[1] + k[2] * in[2] + k[3] * in[3] + k[4], 0.0, 255.0);
            }
            const double oa = out[3] / 255.0;
            const auto ch = [&](double v) { return static_cast<std::uint32_t>(std::lround(v * oa)); };
            row[x] = (static_cast<std::uint32_t>(std::lround(out[3])) << 24) | (ch(out[0]) << 16) | (ch(out[1]) << 8) |
                     ch(out[2]);
        }
    }
}

}  // namespace qx
