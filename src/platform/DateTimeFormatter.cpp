#include "platform/DateTimeFormatter.h"

// Before Qt's headers, whose keywords clash with the signal header's names.
#include "platform/Loop.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QTimeZone>
#include <array>
#include <cmath>
#include <utility>

namespace qx {
namespace {

QString padded(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

// One run of a pattern letter, written for the local date and time.
QString field(QChar letter, int count, const QDateTime& local, const QLocale& locale) {
    const QDate date = local.date();
    const QTime time = local.time();
    switch (letter.unicode()) {
        case 'y':
            return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
        case 'M':
            if (count >= 4) return locale.monthName(date.month(), QLocale::LongFormat);
            if (count == 3) return locale.monthName(date.month(), QLocale::ShortFormat);
            return padded(date.month(), count);
        case 'd':
            return padded(date.day(), count);
        case 'E':
            return locale.dayName(date.dayOfWeek(), count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
        case 'h': {
            const int hour = time.hour() % 12;
            return padded(hour == 0 ? 12 : hour, count);
        }
        case 'H':
            return padded(time.hour(), count);
        case 'm':
            return padded(time.minute(), count);
        case 's':
            return padded(time.second(), count);
        case 'a':
            return time.hour() < 12 ? locale.amText() : locale.pmText();
        default:
            return QString(count, letter);
    }
}

QLocale localeNamed(const std::string& localeName) {
    QString name = QString::fromStdString(localeName);
    name.replace('-', '_');
    return QLocale(name);
}

// Whether a Qt time format writes a day-period marker ("AP", "ap", "A", "a"), outside quoted text.
bool marksDayPeriod(const QString& format) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == '\'') quoted = !quoted;
        if (!quoted && (c == 'A' || c == 'a')) return true;
    }
    return false;
}

// A locale's time format of that length as Qt reads it: CLDR's flexible day period ("B", which
// Qt does not know and would write as it stands: Taiwan's "Bh:mm") becomes the day-period marker.
QString timeFormatOf(const QLocale& locale, QLocale::FormatType type) {
    const QString format = locale.timeFormat(type);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '\'') quoted = !quoted;
        if (quoted || c != 'B') {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == 'B') ++i;
        out += QStringLiteral("AP");
    }
    return out;
}

// The time format of that length in the locale's style when its clock is the region's, else in
// the region's.
QString clockTimeFormat(const QLocale& locale, const std::string& clockLocale, QLocale::FormatType type) {
    const QString own = timeFormatOf(locale, type);
    if (clockLocale.empty()) return own;
    const QString region = timeFormatOf(localeNamed(clockLocale), type);
    return marksDayPeriod(own) == marksDayPeriod(region) ? own : region;
}

// The moment in the device's local time, held as a UTC date-time of the local fields.
QDateTime localTime(double epochSeconds) {
    const auto seconds = static_cast<qint64>(std::floor(epochSeconds));
    return QDateTime::fromSecsSinceEpoch(seconds + static_cast<qint64>(Loop::current().timezoneOffsetMinutes()) * 60,
                                         QTimeZone::utc());
}

// The medium date styles of the app's languages; QLocale has only short and long ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> MEDIUM_DATE_PATTERNS = {{
    {"en", "MMM d, y"},
    {"de", "dd.MM.y"},
    {"es", "d MMM y"},
    {"fr", "d MMM y"},
    {"it", "d MMM y"},
    {"nl", "d MMM y"},
    {"pl", "d MMM y"},
    {"pt", "d 'de' MMM 'de' y"},
    {"ru", "d MMM y 'г'."},
    {"tr", "d MMM y"},
    {"id", "d MMM y"},
    {"ko", "y. M. d."},
    {"zh", "y年M月d日"},
}};

}  // namespace

DateTimeFormatter::DateTimeFormatter(std::string localeName, std::string clockLocale)
    : _locale(std::move(localeName)), _clock(std::move(clockLocale)) {}

bool DateTimeFormatter::twelveHourClock() const {
    return marksDayPeriod(clockTimeFormat(localeNamed(_locale), _clock, QLocale::ShortFormat));
}

std::string DateTimeFormatter::format(double epochSeconds, std::string_view pattern) const {
    const QLocale locale = localeNamed(_locale);
    const QDateTime local = localTime(epochSeconds);
    const QString text = QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size()));
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == '\'') {
            if (i + 1 < text.size() && text[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            while (end < text.size()) {
                if (text[end] == '\'' && end + 1 < text.size() && text[end + 1] == '\'') {
                    out += '\'';
                    end += 2;
                } else if (text[end] == '\'') {
                    break;
                } else {
                    out += text[end++];
                }
            }
            i = end + 1;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            qsizetype run = 1;
            while (i + run < text.size() && text[i + run] == c) ++run;
            out += field(c, static_cast<int>(run), local, locale);
            i += run;
            continue;
        }
        out += c;
        ++i;
    }
    return out.toStdString();
}

std::string DateTimeFormatter::formatMedium(double epochSeconds) const {
    const QLocale locale = localeNamed(_locale);
    // The long styles less the weekday and the zone, with the short month name.
    QString date = locale.dateFormat(QLocale::LongFormat);
    date.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    date.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    QString time = clockTimeFormat(locale, _clock, QLocale::LongFormat);
    time.remove(QRegularExpression(QStringLiteral("\\s*[(\\[]?t+[)\\]]?")));
    const QDateTime local = localTime(epochSeconds);
    return (locale.toString(local, date.trimmed()) + ' ' + locale.toString(local, time.trimmed())).toStdString();
}

std::string DateTimeFormatter::formatShortTime(double epochSeconds) const {
    const QLocale locale = localeNamed(_locale);
    return locale.toString(localTime(epochSeconds).time(), clockTimeFormat(locale, _clock, QLocale::ShortFormat)).toStdString();
}

std::string DateTimeFormatter::formatShortDate(double epochSeconds) const {
    return localeNamed(_locale).toString(localTime(epochSeconds).date(), QLocale::ShortFormat).toStdString();
}

std::string DateTimeFormatter::formatMediumDate(double epochSeconds) const {
    return format(epochSeconds, mediumDatePattern(_locale));
}

std::string_view DateTimeFormatter::mediumDatePattern(std::string_view localeName) {
    const std::string_view language = localeName.substr(0, localeName.find_first_of("-_"));
    for (const auto& [code, pattern] : MEDIUM_DATE_PATTERNS)
        if (language == code) return pattern;
    return MEDIUM_DATE_PATTERNS.front().second;
}

}  // namespace qx
