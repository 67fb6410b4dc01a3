/*
 * Works out the gain a file should take from its loudness and true peak, and turns the outcomes of
 * a batch into text for the user. levelFor() stores nothing: its Level reaches the summary only
 * through add(), and text() then builds a count line and the sections from the entries. Two rules
 * carry the counts and arrows: an empty onDrive means the name was kept, and written() says which
 * outcomes left a file on the drive.
 */
#include "document/copysummary.h"

#include "audio/soundanalysis.h"
#include "songs/shownname.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

// The ceiling a brought-up file's true peak stays under, where converters
// would clip.
constexpr double CeilingDbtp = -1.0;
// Short of the target by more than this, a file is said not to reach it.
constexpr double ReachTolerance = 0.5;
// Names listed under one outcome before "and N more".
constexpr int ListedNames = 12;

// text() reaches the same split by subtraction, so a new outcome that writes no file has to be
// left out in both places.
bool written(CopySummary::Outcome outcome)
{
    return outcome != CopySummary::Outcome::LeftOut && outcome != CopySummary::Outcome::Failed
           && outcome != CopySummary::Outcome::Cancelled;
}

} // namespace

QString CopySummary::figure(double value, int decimals, bool sign)
{
    QString text = QString::number(value, 'f', decimals);
    if (sign && value >= 0)
        text.prepend(QLatin1Char('+'));
    // In this format a hyphen can only be the minus sign, so the replacement touches nothing else.
    return text.replace(QLatin1Char('-'), QChar(0x2212));
}

CopySummary::Level CopySummary::levelFor(const SoundAnalysis &analysis, double targetLufs)
{
    Level level;
    // The first test that fits gives the reason. Past them all lufs is finite, which the gain
    // needs: minus infinity would ask for an endless one.
    if (!analysis.ok) {
        level.outcome = Outcome::AsItWas;
        level.why = QCoreApplication::translate("CopySummary", "it cannot be read as sound");
    } else if (analysis.frames == 0) {
        level.outcome = Outcome::AsItWas;
        level.why = QCoreApplication::translate("CopySummary", "it holds no sound");
    } else if (analysis.tooShortToMeasure()) {
        level.outcome = Outcome::AsItWas;
        level.why = QCoreApplication::translate("CopySummary", "it is too short to measure (under 0.4 s)");
    } else if (!analysis.measured || !std::isfinite(analysis.lufs)) {
        level.outcome = Outcome::AsItWas;
        level.why = QCoreApplication::translate("CopySummary", "it is silent, or too quiet to measure");
    } else {
        // For a target of -16, a file at -20 LUFS wants 4 dB. A peak of -3 dBTP leaves room for 2,
        // so it reaches -18 and is Limited; a peak of -4.7 allows 3.7, which is 0.3 short and
        // still Levelled. A peak already over the ceiling makes the gain negative, even for a
        // quiet file.
        double gain = targetLufs - analysis.lufs;
        if (std::isfinite(analysis.truePeakDb))
            gain = std::min(gain, CeilingDbtp - analysis.truePeakDb);
        // So small a gain would print as 0.0 dB. It is made exactly zero, which the == comparison
        // below depends on.
        if (std::fabs(gain) < 0.05)
            gain = 0.0;
        level.gainDb = gain;
        level.reachedLufs = analysis.lufs + gain;
        // Asked before the zero gain: a quiet file whose peak is already at -1 dBTP gets no gain
        // either, yet is Limited, not Copied. Only falling short counts, so a loud file turned
        // down to the target is Levelled.
        if (targetLufs - level.reachedLufs > ReachTolerance)
            level.outcome = Outcome::Limited;
        else
            level.outcome = gain == 0.0 ? Outcome::Copied : Outcome::Levelled;
    }
    return level;
}

void CopySummary::add(const QString &name, const QString &onDrive, const Level &level, bool converted)
{
    // An unchanged name is stored as empty, so the other methods can take a filled onDrive to mean
    // a renamed file.
    m_entries.append({name, onDrive == name ? QString() : onDrive, level, converted});
}

void CopySummary::add(const QString &name, const QString &onDrive, Outcome outcome, bool converted)
{
    Level level;
    level.outcome = outcome;
    add(name, onDrive, level, converted);
}

int CopySummary::count(Outcome outcome) const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
                             [outcome](const Entry &entry) { return entry.level.outcome == outcome; }));
}

bool CopySummary::worthTelling() const
{
    // Plain copies and conversions go without saying, and failures are
    // told one by one.
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        switch (entry.level.outcome) {
        case Outcome::Levelled:
        case Outcome::Limited:
        case Outcome::AsItWas:
        case Outcome::LeftOut:
            return true;
        case Outcome::Copied:
        case Outcome::Converted:
            return !entry.onDrive.isEmpty();
        case Outcome::Failed:
        case Outcome::Cancelled:
            return false;
        }
        return false;
    });
}

QStringList CopySummary::linesOf(Outcome outcome) const
{
    QStringList lines;
    for (const Entry &entry : m_entries) {
        if (entry.level.outcome != outcome)
            continue;
        const Level &level = entry.level;
        QString line = ShownName::isolated(entry.name);
        // A file that was not written never took its new name, so it gets no arrow.
        if (!entry.onDrive.isEmpty() && written(outcome))
            line += QStringLiteral(" \u2192 ") + ShownName::isolated(entry.onDrive);
        if (outcome == Outcome::Levelled)
            line += QCoreApplication::translate("CopySummary", " (%1 dB)").arg(figure(level.gainDb, 1, true));
        else if (outcome == Outcome::Limited)
            line += QCoreApplication::translate("CopySummary",
                                                " (%1 dB): reached %2 LUFS, not %3: its peaks allow no more")
                        .arg(figure(level.gainDb, 1, true), figure(level.reachedLufs, 1), figure(m_target, 0));
        else if (outcome == Outcome::AsItWas)
            line += QStringLiteral(": ") + level.why;
        lines << line;
    }
    if (lines.size() > ListedNames) {
        // Counted before the list is cut: 15 files give 12 names and "and 3 more".
        const int more = int(lines.size()) - ListedNames;
        lines = lines.mid(0, ListedNames);
        lines << QCoreApplication::translate("CopySummary", "and %1 more").arg(more);
    }
    return lines;
}

QString CopySummary::text() const
{
    // Each entry has one outcome, so nothing is taken off twice: 10 files with one left out, one
    // failed and one cancelled give 7.
    const int copied = files() - count(Outcome::LeftOut) - count(Outcome::Failed) - count(Outcome::Cancelled);
    // Counts the flag, not the Converted outcome: a converted file that was also levelled is
    // listed under Levelled, so this can exceed the lines under "Converted to WAV:".
    const int converted = int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        return entry.converted && written(entry.level.outcome);
    }));
    const int renamed = int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) {
        return !entry.onDrive.isEmpty() && written(entry.level.outcome);
    }));
    QString summary = QCoreApplication::translate("CopySummary", "Copied %1 of %2 files").arg(copied).arg(files());
    if (converted > 0)
        summary += QCoreApplication::translate("CopySummary", ", %1 of them converted to WAV").arg(converted);
    summary += QLatin1Char('.');
    if (renamed > 0)
        summary += QCoreApplication::translate("CopySummary",
                                               " %1 renamed so that the device can read them (shown with \u2192).")
                       .arg(renamed);
    // An outcome without files adds not even its heading, so the target, 0 when none was given, is
    // printed only where a file was Levelled or Limited.
    const auto section = [&summary](const QString &heading, const QStringList &lines) {
        if (!lines.isEmpty())
            summary += QLatin1Char('\n') + heading + QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  "));
    };
    const QString target = figure(m_target, 0);
    section(QCoreApplication::translate("CopySummary", "Copied as they were:"), linesOf(Outcome::Copied));
    section(QCoreApplication::translate("CopySummary", "Converted to WAV:"), linesOf(Outcome::Converted));
    section(QCoreApplication::translate("CopySummary", "Brought to %1 LUFS:").arg(target), linesOf(Outcome::Levelled));
    section(QCoreApplication::translate("CopySummary", "Not brought to %1 LUFS:").arg(target),
            linesOf(Outcome::Limited));
    section(QCoreApplication::translate("CopySummary", "Left at their own level:"), linesOf(Outcome::AsItWas));
    section(QCoreApplication::translate("CopySummary", "Left out, as you chose:"), linesOf(Outcome::LeftOut));
    section(QCoreApplication::translate("CopySummary", "Not copied, as the copy was cancelled:"),
            linesOf(Outcome::Cancelled));
    if (count(Outcome::Failed) > 0)
        summary
            += QCoreApplication::translate("CopySummary", "\nNot copied: %1 (told above).").arg(count(Outcome::Failed));
    return summary;
}
