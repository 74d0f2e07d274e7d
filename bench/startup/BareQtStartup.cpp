// The start-up bench's yardstick: a bare Qt program that opens the window the app opens (a
// phone's 750 x 1334 screen fitted to the desktop's screen as the app fits it), draws one
// picture (the phone's splash picture, decoded from its file) and quits after that first frame.
// It prints the figures the app's --startup-report prints, in the same summary line.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The steady clock is common to the processes of a machine, so a launch time taken by the parent
// can be subtracted from a reading made here.
long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// RssAnon and VmRSS in KiB.
std::pair<long long, long long> memoryKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long long anon = 0, rss = 0;
    while (std::getline(status, line)) {
        std::istringstream in(line);
        std::string name;
        long long kib = 0;
        // Skips lines whose second word is no number; "VmRSS: 1234 kB" gives the name and 1234. A
        // figure that is not found stays 0.
        if (!(in >> name >> kib)) continue;
        if (name == "RssAnon:") anon = kib;
        if (name == "VmRSS:") rss = kib;
    }
    return {anon, rss};
}

// A library is mapped as several segments on neighbouring lines, so a path equal to the last one
// counted is skipped: three lines of one .so in a row add 1.
int mappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string line, last;
    int count = 0;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path == last || path.find(".so") == std::string::npos) continue;
        last = path;
        ++count;
    }
    return count;
}

class Window : public QWidget {
public:
    Window(long long originNs, long long entryNs) : _originNs(originNs), _entryNs(entryNs) {
        // Promises Qt that each paint covers the whole widget; the black fill keeps that promise
        // even if the picture does not load.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Decoded inside the first paint, so the decoding is part of the first frame's time.
        if (_picture.isNull()) _picture = QImage(QStringLiteral(QX_ASSETS_DIR "/Default-375w-667h@2x~iphone.png"));
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(rect()), _picture);
        p.end();
        // Later paints still draw, but the report and the quit happen once.
        if (_drawn) return;
        _drawn = true;
        const double ms = static_cast<double>(steadyNs() - _originNs) / 1e6;
        const auto [anon, rss] = memoryKib();
        const double loader = static_cast<double>(_entryNs - _originNs) / 1e6;
        std::printf("[startup] summary from=%s loader_ms=%.2f first_frame_ms=%.2f first_screen_frame_ms=%.2f "
                    "private_kib=%lld resident_kib=%lld libraries=%d codec_libraries=0\n",
                    std::getenv("QX_LAUNCH_TIME_NS") ? "launch" : "entry", loader, ms, ms, anon, rss, mappedLibraries());
        std::fflush(stdout);
        // Quits from the event loop, after this paint event has returned.
        QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }

private:
    long long _originNs;
    long long _entryNs;
    QImage _picture;
    bool _drawn = false;
};

}  // namespace

int main(int argc, char** argv) {
    const long long entry = steadyNs();
    long long origin = entry;
    // Without the variable the origin is the entry itself, and loader_ms comes out as 0.
    if (const char* launch = std::getenv("QX_LAUNCH_TIME_NS")) origin = std::atoll(launch);
    QApplication app(argc, argv);
    Window window(origin, entry);
    window.setWindowTitle("Bare");
    double w = 750, h = 1334;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // The 1.0 prevents enlarging. With 1920 x 1040 available the factors are 1, 2.43 and 0.70,
        // so the window becomes about 526 x 936.
        const double fit = std::min({1.0, avail.width() * 0.95 / w, avail.height() * 0.9 / h});
        if (fit > 0) {
            w *= fit;
            h *= fit;
        }
    }
    window.resize(static_cast<int>(w), static_cast<int>(h));
    window.show();
    return app.exec();
}
