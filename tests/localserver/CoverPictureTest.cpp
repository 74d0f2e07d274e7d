#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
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
        if (withDecades) {
            playlist.decades = {"decades.1990", "decades.2000"};
            playlist.decade = "decades.1990";
        }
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

QImage coverOf(const Catalogue::Playlist& playlist, int size) {
    const std::string png = coverPicture(playlist, size);
    QImage cover;
    cover.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
    return cover;
}

// The pixels of the rows from top to bottom (fractions of the height) where the colour bends
// away from the smooth background: a drawing's edge, not the gradient.
int edgesInRows(const QImage& cover, double top, double bottom, double skipLeft, double skipRight, double skipTop,
                double skipBottom) {
    const auto at = [&](int x, int y, int channel) {
        const QColor c(cover.pixel(x, y));
        return channel == 0 ? c.red() : channel == 1 ? c.green() : c.blue();
    };
    int edges = 0;
    const int w = cover.width(), h = cover.height();
    for (int y = std::max(1, static_cast<int>(top * h)); y < std::min(h - 1, static_cast<int>(bottom * h)); ++y)
        for (int x = 1; x < w - 1; ++x) {
            const double fx = double(x) / w, fy = double(y) / h;
            if (fx >= skipLeft && fx < skipRight && fy >= skipTop && fy < skipBottom) continue;
            for (int channel = 0; channel < 3; ++channel) {
                const int bend = std::abs(2 * at(x, y, channel) - at(x - 1, y, channel) - at(x + 1, y, channel)) +
                                 std::abs(2 * at(x, y, channel) - at(x, y - 1, channel) - at(x, y + 1, channel));
                if (bend > 12) {
                    ++edges;
                    break;
                }
            }
        }
    return edges;
}

// A decade playlist's cover writes its years in its top corner and its drawing keeps to the room
// under them (the rings, rays and bubbles crossed the years): above the drawing's room and beside
// the years, the cover is its smooth ground, for every genre's two drawings.
TEST(CoverPictureTest, ADecadesYearsStandClearOfTheDrawing) {
    GuiRuntime::ensure();
    for (const char* category : {"rock", "pop", "country", "dance", "rnb", "rap", "latin", "jazz"})
        for (const char* id : {"601", "602", "603", "604"}) {
            Catalogue::Playlist playlist;
            playlist.genreId = id;
            playlist.genreName = std::string("Eighties ") + category;
            playlist.category = category;
            playlist.decade = "decades.1980";
            const QImage cover = coverOf(playlist, 300);
            ASSERT_FALSE(cover.isNull());
            // The years' box: 0.06 to 0.68 of the width, 0.04 to 0.20 of the height.
            EXPECT_EQ(edgesInRows(cover, 0, 0.225, 0.05, 0.69, 0.03, 0.21), 0) << playlist.genreName << " " << id;
        }
}

// Only a playlist of one decade writes years on its cover: the onboarding's decade categories of
// the others (an outlaw country playlist among the seventies and eighties) mark nothing.
TEST(CoverPictureTest, OnlyAPlaylistsOwnDecadeIsWritten) {
    GuiRuntime::ensure();
    Catalogue::Playlist playlist;
    playlist.genreId = "131";
    playlist.genreName = "Outlaw Country";
    playlist.category = "country";
    playlist.decades = {"decades.1970", "decades.1980"};
    const QImage plain = coverOf(playlist, 300);
    playlist.decade = "decades.1970";
    const QImage marked = coverOf(playlist, 300);
    const auto whiteInYears = [](const QImage& cover) {
        int white = 0;
        for (int y = static_cast<int>(0.04 * cover.height()); y < static_cast<int>(0.2 * cover.height()); ++y)
            for (int x = static_cast<int>(0.06 * cover.width()); x < static_cast<int>(0.68 * cover.width()); ++x) {
                const QColor c(cover.pixel(x, y));
                if (c.red() > 235 && c.green() > 235 && c.blue() > 235) ++white;
            }
        return white;
    };
    EXPECT_EQ(whiteInYears(plain), 0) << "years on a cover of no decade";
    EXPECT_GT(whiteInYears(marked), 300) << "no years on a decade's cover";
}

// The band's name on one line wherever one holds it (at two thirds of its size or more), else on
// two lines that share its words, never one word left alone under the others.
TEST(CoverPictureTest, TheNameTakesOneLineWhereItFitsAndSharesTwoEvenly) {
    GuiRuntime::ensure();
    const struct {
        const char* name;
        int lines;
    } cases[] = {{"Pop Hits", 1}, {"Rock Classics", 1}, {"Outlaw Country", 1}, {"Eighties Pop Gold", 1},
                 {"Seventies Rock Radio", 2}, {"Nineties Alternative", 2}, {"Golden Age Hip-Hop", 2}};
    for (const auto& c : cases)
        for (const int size : {150, 300}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size));
            Catalogue::Playlist playlist;
            playlist.genreId = "88";
            playlist.genreName = c.name;
            playlist.category = "rock";
            const QImage cover = coverOf(playlist, size);
            // The rows of the band with the name's white ink, in runs (its lines), with each run's width.
            std::vector<std::pair<int, int>> runs;  // first row, ink width
            bool inRun = false;
            for (int y = static_cast<int>(0.745 * size); y < size; ++y) {
                int left = size, right = -1;
                for (int x = 0; x < static_cast<int>(0.67 * size); ++x) {
                    const QColor px(cover.pixel(x, y));
                    if (px.red() > 200 && px.green() > 200 && px.blue() > 200) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
                if (right < 0) {
                    inRun = false;
                    continue;
                }
                if (!inRun) runs.push_back({y, 0});
                inRun = true;
                runs.back().second = std::max(runs.back().second, right - left + 1);
            }
            ASSERT_EQ(static_cast<int>(runs.size()), c.lines);
            if (c.lines == 2) {
                EXPECT_GE(runs[1].second, runs[0].second / 2) << "the second line is a lone word";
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
