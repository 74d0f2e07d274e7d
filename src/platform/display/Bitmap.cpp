/*
 * Puts a shared picture on the display list and passes its changes on. Both a new picture and a
 * change inside the current one end in contentChanged. Drawing goes straight to the context when
 * the matrix neither scales nor turns, else through the cached copy.
 */
#include "platform/display/Bitmap.h"

#include <algorithm>

#include "platform/Signal.h"
#include "platform/display/RenderContext.h"

namespace qx {

Bitmap::Bitmap(BitmapDataPtr data, bool smoothing) : _data(std::move(data)), _smoothing(smoothing) { listenToData(); }

void Bitmap::setBitmapData(BitmapDataPtr data) {
    // Compares pointers, not pixels: the same picture set again costs no redraw.
    if (data == _data) return;
    _data = std::move(data);
    listenToData();
    contentChanged();
}

void Bitmap::listenToData() {
    _dataChanged = _data ? _data->changed().add([this] { contentChanged(); }) : Connection();
}

void Bitmap::setSmoothing(bool on) {
    if (on == _smoothing) return;
    _smoothing = on;
    contentChanged();
}

Rectangle Bitmap::contentBounds(bool) const { return _data ? _data->rect() : Rectangle{}; }

bool Bitmap::hitTestContent(const Point& local) const { return _data && _data->rect().contains(local); }

void Bitmap::renderContent(RenderContext& ctx) const {
    if (!_data) return;
    const Matrix& m = ctx.matrix();
    // Copying a picture one to one is fast; scaling or turning it is not.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) return ctx.drawBitmap(*_data, _smoothing);
    _picture.paint(ctx, _data->rect(), std::max(contentStamp(), _data->changeStamp()),
                   [&](const RenderContext& c) { c.drawBitmap(*_data, _smoothing); });
}

std::uint64_t Bitmap::contentStamp() const {
    // The larger stamp wins: own 10 and picture 14 give 14, so edits to the pixels count as
    // content changes.
    return std::max(DisplayObject::contentStamp(), _data ? _data->changeStamp() : 0);
}

}  // namespace qx
