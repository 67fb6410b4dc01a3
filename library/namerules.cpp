#include "library/namerules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

const QStringList &NameRules::reservedNames()
{
    static const QStringList names = [] {
        QStringList list = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                            QStringLiteral("NUL")};
        for (int i = 0; i <= 9; ++i)
            list << QStringLiteral("COM%1").arg(i);
        for (int i = 0; i <= 9; ++i)
            list << QStringLiteral("LPT%1").arg(i);
        return list;
    }();
    return names;
}

bool NameRules::isValidName(const QString &name)
{
    static const QString forbidden = QStringLiteral("<>:\"|?*");
    const QString upper = name.toUpper();
    for (const QChar c : upper) {
        const ushort code = c.unicode();
        // Above 255, or a low byte of 31 or less read as signed: this lets
        // exactly U+0020 to U+007F through.
        if (code > 255 || static_cast<qint8>(code & 0xFF) <= 31 || forbidden.contains(c))
            return false;
    }
    return !reservedNames().contains(QFileInfo(upper).baseName());
}

QString NameRules::whyNot(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QCoreApplication::translate("NameRules", "a name cannot hold / or \\");
    const int firstDot = name.indexOf(QLatin1Char('.'));
    const QString device = name.left(firstDot < 0 ? name.size() : firstDot).toUpper();
    if (reservedNames().contains(device))
        return QCoreApplication::translate("NameRules", "%1 is the name of a device on Windows, which no file may take")
            .arg(device);
    if (!isValidName(name))
        return QCoreApplication::translate("NameRules",
                                           "the device reads only Latin letters, digits and signs other than <>:\"|?*");
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')))
        return QCoreApplication::translate("NameRules", "a name may not begin or end with a space or end with a dot");
    if (QFileInfo(name).completeBaseName().trimmed().isEmpty())
        return QCoreApplication::translate("NameRules", "it needs a name before its ending");
    return QString();
}

namespace {

// Letters that lose no accent but are written otherwise in ASCII.
const QHash<QChar, QString> &latinLetters()
{
    static const QHash<QChar, QString> letters = {
        {QChar(0x00DF), QStringLiteral("ss")}, {QChar(0x1E9E), QStringLiteral("SS")},
        {QChar(0x00E6), QStringLiteral("ae")}, {QChar(0x00C6), QStringLiteral("AE")},
        {QChar(0x0153), QStringLiteral("oe")}, {QChar(0x0152), QStringLiteral("OE")},
        {QChar(0x00F8), QStringLiteral("o")},  {QChar(0x00D8), QStringLiteral("O")},
        {QChar(0x0111), QStringLiteral("d")},  {QChar(0x0110), QStringLiteral("D")},
        {QChar(0x00F0), QStringLiteral("d")},  {QChar(0x00D0), QStringLiteral("D")},
        {QChar(0x00FE), QStringLiteral("th")}, {QChar(0x00DE), QStringLiteral("TH")},
        {QChar(0x0142), QStringLiteral("l")},  {QChar(0x0141), QStringLiteral("L")},
        {QChar(0x0131), QStringLiteral("i")},  {QChar(0x2019), QStringLiteral("'")},
        {QChar(0x2018), QStringLiteral("'")},  {QChar(0x2013), QStringLiteral("-")},
        {QChar(0x2014), QStringLiteral("-")},  {QChar(0x00A0), QStringLiteral(" ")},
    };
    return letters;
}

// Lower-case Cyrillic letters in Latin ones, by ICAO Doc 9303 (Russian,
// Ukrainian, Belarusian letters); the soft sign is left out. а to я, in the
// order of their code points, then ё, є, і, ї, ў, ґ.
const QHash<QChar, QString> &cyrillicLetters()
{
    static const QHash<QChar, QString> letters = [] {
        static const char *const alphabet[] = {"a", "b", "v",  "g",    "d",  "e", "zh", "z", "i",  "i",  "k",
                                               "l", "m", "n",  "o",    "p",  "r", "s",  "t", "u",  "f",  "kh",
                                               "ts", "ch", "sh", "shch", "ie", "y", "",   "e", "iu", "ia"};
        QHash<QChar, QString> map;
        for (ushort i = 0; i < 32; ++i)
            map.insert(QChar(ushort(0x0430 + i)), QLatin1String(alphabet[i]));
        map.insert(QChar(0x0451), QStringLiteral("e"));
        map.insert(QChar(0x0454), QStringLiteral("ie"));
        map.insert(QChar(0x0456), QStringLiteral("i"));
        map.insert(QChar(0x0457), QStringLiteral("i"));
        map.insert(QChar(0x045E), QStringLiteral("u"));
        map.insert(QChar(0x0491), QStringLiteral("g"));
        return map;
    }();
    return letters;
}

// Lower-case Greek letters (their accents already gone) in Latin ones, by
// ELOT 743: α to ω, final sigma among them, in the order of their code
// points.
const QHash<QChar, QString> &greekLetters()
{
    static const QHash<QChar, QString> letters = [] {
        static const char *const alphabet[] = {"a", "v", "g", "d", "e", "z", "i", "th", "i", "k",  "l", "m", "n",
                                               "x", "o", "p", "r", "s", "s", "t", "y",  "f", "ch", "ps", "o"};
        QHash<QChar, QString> map;
        for (ushort i = 0; i < 25; ++i)
            map.insert(QChar(ushort(0x03B1 + i)), QLatin1String(alphabet[i]));
        return map;
    }();
    return letters;
}

// The character in ASCII the name rule takes: itself, a few letters, or
// nothing.
QString inAscii(QChar c, QChar next)
{
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return QStringLiteral("<>:\"|?*").contains(c) ? QString() : QString(c);
    const auto latin = latinLetters().constFind(c);
    if (latin != latinLetters().cend())
        return *latin;
    const QChar lower = c.toLower();
    const bool upper = lower != c;
    QString letters;
    if (cyrillicLetters().contains(lower))
        letters = cyrillicLetters().value(lower);
    else if (greekLetters().contains(lower))
        letters = greekLetters().value(lower);
    else
        return QString();
    if (!upper || letters.isEmpty())
        return letters;
    // "Ж" is "Zh" before a small letter, "ZH" in a word of capitals.
    return next.isLower() ? letters.left(1).toUpper() + letters.mid(1) : letters.toUpper();
}

} // namespace

QString NameRules::fittingName(const QString &name)
{
    // Accents come off as their own characters in the decomposed form.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString fitting;
    for (int i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining
            || c.category() == QChar::Mark_Enclosing)
            continue;
        QChar next;
        for (int j = i + 1; j < decomposed.size() && next.isNull(); ++j) {
            if (!decomposed.at(j).isMark())
                next = decomposed.at(j);
        }
        fitting += inAscii(c, next);
    }
    // Spaces left at the ends where dropped symbols stood.
    const int dot = fitting.lastIndexOf(QLatin1Char('.'));
    QString base = (dot >= 0 ? fitting.left(dot) : fitting).simplified();
    const QString ending = dot >= 0 ? fitting.mid(dot) : QString();
    while (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    if (base.isEmpty())
        return QString();
    // The device names come before the first dot: "CON.live.wav" too.
    const int firstDot = base.indexOf(QLatin1Char('.'));
    if (reservedNames().contains(base.left(firstDot < 0 ? base.size() : firstDot).toUpper()))
        base.insert(firstDot < 0 ? base.size() : firstDot, QLatin1Char('_'));
    const QString result = base + ending;
    return whyNot(result).isEmpty() ? result : QString();
}

bool NameRules::isFolderName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

QString NameRules::nextNumber(const QFileInfoList &entries, const QString &pattern, const QString &fallback)
{
    if (entries.size() <= 2)
        return fallback;
    // Matched anywhere in the name, "." taking any character and "\\d" any
    // digit, as the first version of this rule (on QRegExp) did.
    const QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption
                                                     | QRegularExpression::UseUnicodePropertiesOption);
    qint16 largest = -1;
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = expression.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const int value = match.captured(1).toInt(nullptr, 10); // 0 when out of range
        const auto number = static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
        if (number > largest)
            largest = number;
    }
    return QString::number(static_cast<qint16>(static_cast<quint16>(largest + 1)));
}
