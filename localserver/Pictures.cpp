#include "localserver/Pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <functional>

namespace qx::localserver {

std::string placeholderPicture(const std::string& key, int size) {
    const std::size_t hash = std::hash<std::string>{}(key);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(static_cast<int>(hash % 360), 150, 220));
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(static_cast<int>((hash / 360) % 360), 200, 120));
        painter.drawEllipse(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string bannerPicture(const std::string& key, int width, int height) {
    const std::size_t hash = std::hash<std::string>{}(key);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(static_cast<int>(hash % 360), 170, 200));
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
        painter.drawRect(QRectF(0, height * 0.4, width, height * 0.2));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace qx::localserver
