// Arbitrary names through the name rule and the next-number rule.
#include "library/namerules.h"

#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input is one name for the first rule; split at line feeds, it is a folder's
    // listing for the second.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    if (NameRules::isValidName(text)) {
        // A valid name is printable ASCII when upper-cased, free of <>:"|?*.
        for (const QChar c : text.toUpper()) {
            if (c.unicode() < 0x20 || c.unicode() > 0x7F || QStringLiteral("<>:\"|?*").contains(c))
                abort();
        }
    }

    // These files need not exist: a QFileInfo carries its path all the same.
    QFileInfoList entries{QFileInfo(QStringLiteral("/d/.")), QFileInfo(QStringLiteral("/d/.."))};
    for (const QString &name : text.split(QLatin1Char('\n')))
        entries << QFileInfo(QStringLiteral("/d/") + name);
    for (const QString &pattern : {QStringLiteral("default(\\d+)"), QStringLiteral("(\\d+).qel")}) {
        bool ok = false;
        const int next = NameRules::nextNumber(entries, pattern, QStringLiteral("x")).toInt(&ok);
        // Whatever digits the names hold, the answer must be a plain number that fits 16 signed
        // bits; a name like default40000 must not push it out.
        if (!ok || next < -32768 || next > 32767)
            abort();
    }
    return 0;
}
