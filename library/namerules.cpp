#include "library/namerules.h"

#include <QFileInfo>
#include <QRegExp>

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

bool NameRules::isFolderName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

QString NameRules::nextNumber(const QFileInfoList &entries, const QString &pattern, const QString &fallback)
{
    if (entries.size() <= 2)
        return fallback;
    QRegExp expression(pattern);
    qint16 largest = -1;
    for (const QFileInfo &entry : entries) {
        if (expression.indexIn(entry.fileName()) < 0)
            continue;
        const int value = expression.cap(1).toInt(nullptr, 10); // 0 when out of range
        const auto number = static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
        if (number > largest)
            largest = number;
    }
    return QString::number(static_cast<qint16>(static_cast<quint16>(largest + 1)));
}
