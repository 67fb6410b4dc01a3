/*
 * Chooses a name for each file to be placed in a folder on the drive, then judges names put
 * forward for those entries. make() builds the plan in one pass, settling clashes by numbering the
 * later entry. problem() checks one name against that plan and returns the reason it cannot stand,
 * or an empty string. Both compare through key(), so they agree on what counts as the same name,
 * and both look for clashes only among the plan's own entries.
 */
#include "library/nameplan.h"

#include "library/linkrename.h"
#include "library/namerules.h"
#include "songs/shownname.h"
#include "library/wavconverter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

QString key(const QString &folder, const QString &name)
{
    // Case is folded, so "Song.wav" and "song.WAV" in one folder clash.
    return LinkRename::comparable(folder + QLatin1Char('/') + name);
}

// "Song (2).wav" for the second "Song.wav".
QString numbered(const QString &name, int number)
{
    // A dot at position 0 starts no ending: ".wav" becomes ".wav (2)".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ending = dot > 0 ? name.mid(dot) : QString();
    return QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(ending);
}

} // namespace

QVector<NamePlan::Entry> NamePlan::make(const QVector<QPair<QString, QString>> &placements, bool audio)
{
    QVector<Entry> plan;
    QSet<QString> taken;
    for (const auto &placement : placements) {
        Entry entry;
        entry.source = placement.first;
        entry.folder = placement.second;
        const QString fileName = QFileInfo(entry.source).fileName();
        entry.convert = audio && WavConverter::isConvertible(fileName);
        entry.own = entry.convert ? WavConverter::wavName(fileName) : fileName;
        entry.name = NameRules::whyNot(entry.own).isEmpty() ? entry.own : NameRules::fittingName(entry.own);
        if (!entry.name.isEmpty()) {
            QString name = entry.name;
            // Numbers entry.name afresh each time, so a third "Song.wav" becomes "Song (3).wav",
            // not "Song (2) (3).wav".
            for (int number = 2; taken.contains(key(entry.folder, name)); ++number)
                name = numbered(entry.name, number);
            entry.numbered = name != entry.name;
            entry.name = name;
            taken.insert(key(entry.folder, name));
        }
        plan.append(entry);
    }
    return plan;
}

QString NamePlan::problem(const QVector<Entry> &plan, int at, const QString &name)
{
    const Entry &entry = plan.at(at);
    const QString file = ShownName::isolated(QFileInfo(entry.source).fileName());
    if (name.isEmpty())
        return QCoreApplication::translate("NamePlan", "\"%1\" has no name on the drive: type one, or leave it out.")
            .arg(file);
    const QString why = NameRules::whyNot(name);
    if (!why.isEmpty())
        return QCoreApplication::translate("NamePlan", "\"%1\" cannot be named \"%2\": %3.")
            .arg(file, ShownName::isolated(name), why);
    if (entry.convert && !name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return QCoreApplication::translate("NamePlan", "\"%1\" becomes a WAV file: its name must end in .wav.")
            .arg(file);
    for (int i = 0; i < plan.size(); ++i) {
        // The entry itself is passed over, or keeping its present name would count as a clash;
        // skipped entries hold no name.
        if (i != at && !plan[i].skip && key(plan[i].folder, plan[i].name) == key(entry.folder, name))
            return QCoreApplication::translate("NamePlan", "\"%1\" and \"%2\" would both be \"%3\" on the drive.")
                .arg(ShownName::isolated(QFileInfo(plan[i].source).fileName()), file, name);
    }
    return QString();
}
