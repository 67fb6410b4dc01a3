#ifndef COPYSUMMARY_H
#define COPYSUMMARY_H

#include <QString>
#include <QStringList>
#include <QVector>

struct SoundAnalysis;

// What one batch of copies onto the drive did to each file: every file
// under exactly one outcome, so the summary's counts add up, and a file's
// line says what it became (the gain it took, the loudness reached, or why
// it was left as it was).
class CopySummary
{
public:
    enum class Outcome {
        Copied,    // byte for byte
        Converted, // to WAV, at its own level
        Levelled,  // brought to the target loudness
        Limited,   // its peaks kept it from the target: as near as they allow
        AsItWas,   // a loudness was asked, but it has none to go by
        LeftOut,   // the user chose not to copy it
        Failed,    // not copied (the failure is told on its own)
        Cancelled, // not copied: the copy was cancelled first
    };

    // How a copy is to be levelled, from its measure.
    struct Level {
        Outcome outcome = Outcome::Copied;
        double gainDb = 0.0;
        double reachedLufs = 0.0;
        QString why; // AsItWas: why no gain was applied
    };
    // The gain that brings a file to targetLufs with its true peak at most
    // -1 dBTP; within 0.05 dB it is copied as it is.
    static Level levelFor(const SoundAnalysis &analysis, double targetLufs);

    explicit CopySummary(double targetLufs = 0.0)
        : m_target(targetLufs)
    {
    }

    // name: the file's own name; onDrive: the new name it takes there, or
    // empty (shown "Tóne.wav → Tone.wav"); converted: written as a WAV
    // file from another format.
    void add(const QString &name, const QString &onDrive, const Level &level, bool converted = false);
    void add(const QString &name, const QString &onDrive, Outcome outcome, bool converted = false);

    int count(Outcome outcome) const;
    int files() const { return m_entries.size(); }
    // Whether anything happened beyond plain copies and failures (which
    // are told on their own) that the user should read.
    bool worthTelling() const;
    // The summary: a count line, then each outcome with its files.
    QString text() const;

    // A figure as gains and loudness are printed: "+2.5", "−16", a true
    // minus sign.
    static QString figure(double value, int decimals, bool sign = false);

private:
    struct Entry {
        QString name;
        QString onDrive;
        Level level;
        bool converted = false;
    };
    QStringList linesOf(Outcome outcome) const;

    double m_target;
    QVector<Entry> m_entries;
};

#endif
