#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "localserver/Catalogue.h"
#include "localserver/Pictures.h"
#include "platform/GuiRuntime.h"

namespace qx::localserver {
namespace {

// The green of a new release's mark on its cover.
bool newMarkGreen(QRgb pixel) {
    const QColor c(pixel);
    return std::abs(c.red() - 0x27) < 12 && std::abs(c.green() - 0xD6) < 12 && std::abs(c.blue() - 0x8E) < 12;
}

// Of the cover's green pixels, those inside the area, and all of them.
std::pair<int, int> greenPixels(const QImage& cover, double left, double top, double right, double bottom) {
    int inside = 0, all = 0;
    for (int y = 0; y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x) {
            if (!newMarkGreen(cover.pixel(x, y))) continue;
            ++all;
            const double fx = double(x) / cover.width(), fy = double(y) / cover.height();
            if (fx >= left && fx < right && fy >= top && fy < bottom) ++inside;
        }
    return {inside, all};
}

// The shop's playlist cell draws the mastery-race trophy over the cover's top right corner
// (from 0.72 of its width, down to 0.31 of its height): a new release's mark stays clear of it.
TEST(CoverPictureTest, ANewReleasesMarkStaysClearOfTheCellsTrophyCorner) {
    GuiRuntime::ensure();
    for (const bool withDecades : {false, true}) {
        Catalogue::Playlist playlist;
        playlist.genreId = "501";
        playlist.genreName = "Fresh Pop Finds";
        playlist.category = "pop";
        playlist.newRelease = true;
        if (withDecades) playlist.decades = {"decades.1990", "decades.2000"};
        const std::string png = coverPicture(playlist, 150);
        QImage cover;
        ASSERT_TRUE(cover.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
        const auto [inTrophyCorner, all] = greenPixels(cover, 0.70, 0, 1, 0.33);
        EXPECT_GT(all, 40) << "the mark is drawn";
        EXPECT_EQ(inTrophyCorner, 0) << (withDecades ? "with decades" : "without decades");
    }
}

// The name's white ink on the band, inside the area of the cover and in all of it.
std::pair<int, int> bandNameInk(const QImage& cover, double left, double right) {
    int inside = 0, all = 0;
    for (int y = static_cast<int>(0.74 * cover.height()); y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x) {
            const QColor c(cover.pixel(x, y));
            if (c.red() < 200 || c.green() < 200 || c.blue() < 200) continue;
            ++all;
            const double fx = double(x) / cover.width();
            if (fx >= left && fx < right) ++inside;
        }
    return {inside, all};
}

// The shop's cell draws an owned playlist's check mark over the cover's bottom right corner
// (from 0.68 of its width and height): the name on the band stays left of it, in short, long
// and one-word names alike.
TEST(CoverPictureTest, TheNameStaysClearOfTheCellsCheckCorner) {
    GuiRuntime::ensure();
    for (const char* name : {"Rock Classics", "Seventies Rock Radio", "Nineties Alternative", "Pop", "Singer-Songwriters",
                             "Greatest Eighties Power Ballads Ever"}) {
        Catalogue::Playlist playlist;
        playlist.genreId = "77";
        playlist.genreName = name;
        playlist.category = "rock";
        for (const int size : {150, 300}) {
            const std::string png = coverPicture(playlist, size);
            QImage cover;
            ASSERT_TRUE(cover.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
            const auto [inCheckCorner, all] = bandNameInk(cover, 0.67, 1);
            EXPECT_GT(all, size / 5) << name << " is drawn at " << size;
            EXPECT_EQ(inCheckCorner, 0) << name << " at " << size;
        }
    }
}

// A cover serves players of every language: its decades are years, never an English "70s".
TEST(CoverPictureTest, TheDecadesMarkTheYearsTheySpan) {
    const struct {
        std::vector<std::string> decades;
        std::string mark;
    } cases[] = {
        {{"decades.1970", "decades.1980"}, "1970\u20131989"},
        {{"decades.2010", "decades.2000"}, "2000\u20132019"},
        {{"decades.1990"}, "1990\u20131999"},
        {{"decades.1960", "decades.1990", "decades.2000"}, "1960\u20131969 \u00b7 1990\u20132009"},
        {{"decades.1980", "decades.1980"}, "1980\u20131989"},
        {{}, ""},
        {{"decades.19x0", "rock", "decades.198"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decadeSpans(c.decades), c.mark) << ::testing::PrintToString(c.decades);
}

}  // namespace
}  // namespace qx::localserver
