#pragma once

#include <memory>

#include "platform/Connection.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PictureCache.h"

namespace qx {

// A display object that shows a picture (BitmapData, which several bitmaps may share) with its
// top-left corner at the origin. It takes no pointer events itself; its whole rectangle counts
// as its shape for hits.
class Bitmap : public DisplayObject {
public:
    // A bitmap showing data (or nothing).
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false);

    // The picture shown.
    const BitmapDataPtr& bitmapData() const { return _data; }
    void setBitmapData(BitmapDataPtr data);
    // Whether the picture is filtered when scaled or turned (smoother, a little slower).
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool on);

    // Content hooks (see DisplayObject).
    Rectangle contentBounds(bool includeLines) const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& ctx) const override;
    std::uint64_t contentStamp() const override;

protected:
    void releaseContentPictures() override { _picture.clear(); }

private:
    void listenToData();

    BitmapDataPtr _data;
    ScopedConnection _dataChanged;  // the picture's changes, while it is shown
    bool _smoothing;
    mutable PictureCache _picture;  // the picture scaled or turned, while that stays the same
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace qx
