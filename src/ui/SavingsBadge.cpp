#include "ui/SavingsBadge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "ui/FontManager.h"

namespace qx {

namespace {

constexpr double GUTTERS = 2 * TextEngine::GUTTER;
// How far from the centre the farthest corner of a field's lines reaches, as laid out.
double farthestCorner(const TextField& field, Point centre) {
    double reach = 0, top = field.y() + TextEngine::GUTTER;
    for (int i = 0; i < field.numLines(); ++i) {
        const auto line = field.getLineMetrics(i);
        if (!line) break;
        const double left = field.x() + line->x, right = left + line->width;
        const double dx = std::max(std::abs(left - centre.x), std::abs(right - centre.x));
        const double dy = std::max(std::abs(top - centre.y), std::abs(top + line->ascent + line->descent - centre.y));
        if (line->width > 0) reach = std::max(reach, std::hypot(dx, dy));
        top += line->height;
    }
    return reach;
}

}  // namespace

double SavingsBadge::fitWord(const std::shared_ptr<TextField>& word, const std::shared_ptr<TextField>& percentage,
                             Point centre, double radius, double margin) {
    if (!word || radius <= 0) return 1;
    // A word that its field holds stays as drawn where the disc holds it too (its field can be
    // wider than the disc where its line is).
    if (word->textWidth() + GUTTERS <= word->width() + 0.5 && farthestCorner(*word, centre) + margin <= radius) return 1;
    const std::string text = word->text();
    word->setAutoSize(TextAutoSize::None);
    word->setWordWrap(false);
    word->setMultiline(true);
    // The break that leaves the narrower widest line; one line when there is no space.
    std::string best = text;
    double bestWidth = word->textWidth();
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const std::string lines = text.substr(0, at) + "\n" + text.substr(at + 1);
        FontManager::setFormatedText(word, lines);
        if (word->textWidth() < bestWidth) {
            bestWidth = word->textWidth();
            best = lines;
        }
    }
    FontManager::setFormatedText(word, best);
    const double wordWidth = std::max(word->width(), word->textWidth() + GUTTERS);
    word->setWidth(wordWidth);
    word->setHeight(word->textHeight() + GUTTERS);
    word->setX(centre.x - wordWidth / 2);

    const double wordHigh = word->textHeight();
    const double percentHigh = percentage && percentage->visible() ? percentage->textHeight() : 0;
    const double gap = percentHigh > 0 ? std::max(0.0, word->y() - percentage->y() - percentHigh) : 0;
    const double block = percentHigh + gap + wordHigh;
    // The block's top, from the centre, that leaves its farthest corner nearest the centre.
    const auto reachFrom = [&](double top) {
        const double wordTop = top + percentHigh + gap;
        double reach = std::max(std::hypot(word->textWidth() / 2, wordTop),
                                std::hypot(word->textWidth() / 2, wordTop + wordHigh));
        if (percentHigh > 0)
            reach = std::max({reach, std::hypot(percentage->textWidth() / 2, top),
                              std::hypot(percentage->textWidth() / 2, top + percentHigh)});
        return reach;
    };
    double top = -block / 2;
    for (double at = -block; at <= 0; at += 0.5)
        if (reachFrom(at) < reachFrom(top)) top = at;
    if (percentHigh > 0) percentage->setY(centre.y + top - TextEngine::GUTTER);
    word->setY(centre.y + top + percentHigh + gap - TextEngine::GUTTER);
    return std::max(1.0, (reachFrom(top) + margin) / radius);
}

void SavingsBadge::growDisc(DisplayObject& disc, Point centre, double growth) {
    if (growth <= 1) return;
    disc.setX(centre.x - growth * (centre.x - disc.x()));
    disc.setY(centre.y - growth * (centre.y - disc.y()));
    disc.setScaleX(disc.scaleX() * growth);
    disc.setScaleY(disc.scaleY() * growth);
}

}  // namespace qx
