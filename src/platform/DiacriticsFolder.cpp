#include "platform/DiacriticsFolder.h"

#include <QChar>
#include <QList>
#include <QString>

namespace qx {

namespace {

// The letters that fold without a Unicode decomposition to follow, and those whose
// compatibility decomposition is the wanted letter pair.
const char* specialLetter(char32_t c) {
    switch (c) {
        case U'ø': return "o";
        case U'Ø': return "O";
        case U'ł': return "l";
        case U'Ł': return "L";
        case U'ŀ': return "l";
        case U'Ŀ': return "L";
        case U'ƚ': return "l";
        case U'đ': return "d";
        case U'Đ': return "D";
        case U'ð': return "d";
        case U'Ð': return "D";
        case U'ı': return "i";
        case U'ɨ': return "i";
        case U'ſ': return "s";
        case U'ƒ': return "f";
        case U'Ƒ': return "F";
        case U'ħ': return "h";
        case U'Ħ': return "H";
        case U'ŧ': return "t";
        case U'Ŧ': return "T";
        case U'ƀ': return "b";
        case U'ƶ': return "z";
        case U'Ƶ': return "Z";
        case U'ǥ': return "g";
        case U'Ǥ': return "G";
        case U'ȼ': return "c";
        case U'ɇ': return "e";
        case U'ɉ': return "j";
        case U'ɍ': return "r";
        case U'ɏ': return "y";
        case U'æ': return "ae";
        case U'Æ': return "AE";
        case U'œ': return "oe";
        case U'Œ': return "OE";
        case U'ß': return "ss";
        case U'ẞ': return "SS";
        case U'þ': return "th";
        case U'Þ': return "TH";
        case U'ĳ': return "ij";
        case U'Ĳ': return "IJ";
        case U'ǳ': return "dz";
        case U'ǲ': return "Dz";
        case U'Ǳ': return "DZ";
        case U'ǆ': return "dz";
        case U'ǅ': return "Dz";
        case U'Ǆ': return "DZ";
        case U'ǉ': return "lj";
        case U'ǈ': return "Lj";
        case U'Ǉ': return "LJ";
        case U'ǌ': return "nj";
        case U'ǋ': return "Nj";
        case U'Ǌ': return "NJ";
        default: return nullptr;
    }
}

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

void appendCodePoint(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(static_cast<char16_t>(c)));
    }
}

void appendFolded(QString& out, char32_t c) {
    if (const char* plain = specialLetter(c)) {
        out.append(QLatin1String(plain));
        return;
    }
    switch (QChar::decompositionTag(c)) {
        case QChar::Canonical: {
            // A precomposed Latin letter: its base letter, folded in turn (ǣ is æ with a
            // macron); the accents of the decomposition are dropped.
            if (QChar::script(c) != QChar::Script_Latin) break;
            const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
            if (parts.isEmpty() || !QChar::isLetter(parts.front())) break;
            appendFolded(out, parts.front());
            return;
        }
        case QChar::Circle:
        case QChar::Wide: {
            const QString plain = QChar::decomposition(c);
            if (plain.size() == 1 && isAsciiLetter(plain.front().unicode())) {
                out.append(plain);
                return;
            }
            break;
        }
        default: break;
    }
    appendCodePoint(out, c);
}

}  // namespace

std::string DiacriticsFolder::fold(std::string_view utf8) const {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(utf8);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString out;
    out.reserve(text.size());
    for (const uint c : text.toUcs4()) appendFolded(out, c);
    return out.toStdString();
}

}  // namespace qx
