#include "audio/tempodetector.h"
#include "songs/miditempomap.h"
#include "tools/tempotruth.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

const QString SoundFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
const QString AbcExamples = QStringLiteral("/usr/share/doc/abcmidi/examples");
const QString MmaExamples = QStringLiteral("/usr/share/doc/mma/examples");

bool runs(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << process.readAll();
        return false;
    }
    return true;
}

// What a row's answer must be.
enum Said {
    Sure,        // exact, said with 80 % or more
    Exact,       // exact, however sure
    OtherOffered, // under 75 % sure, with the true tempo offered as the other octave
    SureOnlyIfExact // under 80 % sure unless exact
};

} // namespace

Q_DECLARE_METATYPE(Said)

// The tempo of real music: accompaniment grooves and songs of mma and
// tunes of abcmidi's examples, rendered with fluidsynth and the General MIDI
// soundfont, as the evaluation set is made (bench/realset), most of them
// shorter than its minute.
class TestRealMusic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tempoOfRealSongs_data();
    void tempoOfRealSongs();
    void certaintyMeansWhatItSays();
    void beatsOnTheBeat();

private:
    // Renders the song of a row to a WAV file in m_folder; its path. A song
    // of our own plays its chords the given number of times.
    QString render(const QString &name, const QString &groove, int bpm, const QString &tune, int times = 1);

    // Every groove of mma, each at its own tempo spread over 40 to 260 BPM
    // as the evaluation set spreads them: its tempo and beats as its MIDI
    // file holds them (no tempo where it changes), and what was found.
    struct Groove {
        QString name;
        int bpm = 0;
        double truth = 0.0;
        QVector<double> beats; // seconds
        TempoDetector::Result found;
    };
    // Rendered and found the first time, many at once.
    const std::vector<Groove> &grooves();

    QTemporaryDir m_folder;
    std::vector<Groove> m_grooves;
};

void TestRealMusic::initTestCase()
{
    QVERIFY(m_folder.isValid());
    for (const QString &tool : {QStringLiteral("mma"), QStringLiteral("abc2midi"), QStringLiteral("fluidsynth")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP("needs mma, abcmidi, fluidsynth and fluid-soundfont-gm (scripts/test installs them)");
    }
    if (!QFile::exists(SoundFont))
        QSKIP("needs fluid-soundfont-gm (scripts/test installs it)");
}

QString TestRealMusic::render(const QString &name, const QString &groove, int bpm, const QString &tune, int times)
{
    const QString midi = m_folder.filePath(name + QStringLiteral(".mid"));
    const QString wav = m_folder.filePath(name + QStringLiteral(".wav"));
    if (!groove.isEmpty() || tune.endsWith(QStringLiteral(".mma"))) {
        // At the row's tempo, sixteen bars of a chord loop in the groove, or
        // a song of our own; mma's timing and loudness drawn at random the
        // same way each time.
        QFile song(m_folder.filePath(name + QStringLiteral(".mma")));
        if (!song.open(QIODevice::WriteOnly))
            return QString();
        QByteArray text = "RndSeed 1\nTempo " + QByteArray::number(bpm) + "\n";
        if (groove.isEmpty()) {
            // A song of our own, its tempo set before it.
            QFile own(QStringLiteral(OWN_SONGS "/") + tune);
            if (!own.open(QIODevice::ReadOnly))
                return QString();
            const QByteArray song = own.readAll();
            // Its chords start at its first numbered bar; mma plays them
            // again from there.
            const QRegularExpressionMatch chords =
                QRegularExpression(QStringLiteral("^[0-9]+\\s"), QRegularExpression::MultilineOption)
                    .match(QString::fromUtf8(song));
            if (times > 1 && chords.hasMatch()) {
                const int start = int(chords.capturedStart());
                text += song.left(start) + "Repeat\n" + song.mid(start) + "RepeatEnd " + QByteArray::number(times)
                        + "\n";
            } else {
                text += song;
            }
        } else {
            text += "Groove " + groove.toUtf8() + "\n";
            const char *chords[] = {"C", "Am", "F", "G"};
            for (int bar = 1; bar <= 16; ++bar)
                text += QByteArray::number(bar) + ' ' + chords[(bar - 1) % 4] + '\n';
        }
        if (song.write(text) != text.size() || !song.flush())
            return QString();
        song.close();
        if (!runs(QStringLiteral("mma"), {song.fileName(), QStringLiteral("-f"), midi}, m_folder.path()))
            return QString();
    } else if (tune.endsWith(QStringLiteral(".mid"))) {
        if (!QFile::copy(MmaExamples + '/' + tune, midi))
            return QString();
    } else if (!runs(QStringLiteral("abc2midi"), {AbcExamples + '/' + tune, QStringLiteral("-o"), midi},
                     m_folder.path())) {
        return QString();
    }
    if (!runs(QStringLiteral("fluidsynth"),
              {QStringLiteral("-ni"), QStringLiteral("-q"), QStringLiteral("-F"), wav, QStringLiteral("-r"),
               QStringLiteral("44100"), SoundFont, midi},
              m_folder.path()))
        return QString();
    return wav;
}

void TestRealMusic::tempoOfRealSongs_data()
{
    QTest::addColumn<QString>("groove"); // of mma; empty: the tune below
    // Of abcmidi's examples (.abc), a song of mma's examples (.mid) or one of
    // our own for mma (.mma).
    QTest::addColumn<QString>("tune");
    QTest::addColumn<double>("truth");   // the beat's tempo: a quarter, a dotted quarter in 6/8
    QTest::addColumn<Said>("said");
    QTest::addColumn<int>("times"); // a song of our own: its chords played this many times
    QTest::newRow("slow swing, drums") << "EasySwing" << QString() << 66.0 << Sure << 1;
    QTest::newRow("fast rock ballad, drums") << "RockBallad" << QString() << 243.0 << Sure << 1;
    QTest::newRow("waltz, 3/4") << "FrenchWaltz" << QString() << 146.0 << Sure << 1;
    QTest::newRow("string ballad, no drums") << "StringBallad" << QString() << 107.0 << Sure << 1;
    QTest::newRow("gypsy jazz, no drums, fast") << "GypsyJazz" << QString() << 220.0 << Sure << 1;
    QTest::newRow("fast waltz, its bar heard as a beat") << "FastWaltz" << QString() << 142.0 << Sure << 1;
    // Its first beat of each two played the strongest: once found at half.
    QTest::newRow("mellow jazz, every other beat weaker") << "MellowJazz" << QString() << 127.0 << Sure << 1;
    QTest::newRow("fast swing, its bar heard as a beat") << "FastSwing" << QString() << 215.0 << Sure << 1;
    QTest::newRow("game's waltz, its bar heard as a beat") << QString() << "town.mma" << 150.0 << Exact << 1;
    // Fast waltzes in one, whose bars were once found as their beats and
    // said nearly certain: beats that fall in three might as well be bars.
    QTest::newRow("fast waltz in one, not said sure of its bar") << "FrenchWaltz1" << QString() << 245.0
                                                                  << SureOnlyIfExact << 1;
    QTest::newRow("slower jazz waltz, not said sure of its bar") << "FastJazzWaltz1" << QString() << 133.0
                                                                  << SureOnlyIfExact << 1;
    // Three and three and two eighths: the dotted quarter repeats most.
    QTest::newRow("Charleston rhythm") << "Charleston" << QString() << 133.0 << Sure << 1;
    QTest::newRow("eight-beat, tresillo") << "8Beat" << QString() << 189.0 << Sure << 1;
    // A jig in 6/8 with drums (its tempo: Q:3/8=80): its beats fall in
    // three, so it might as well be a waltz's bars, and is said less sure.
    QTest::newRow("jig in 6/8") << QString() << "boys.abc" << 80.0 << Exact << 1;
    // A jig whose quarter notes (142, one and a half of its beat) once
    // outweighed its dotted quarters.
    QTest::newRow("jig in 6/8, quarters heard") << QString() << "coleraine.abc" << 94.67 << Exact << 1;
    // Songs of mma's examples whose chords change twice a bar, with
    // nothing played between their beats: not taken at double.
    QTest::newRow("song with riffs, drums") << QString() << "riffs/riffs.mid" << 80.0 << Exact << 1;
    QTest::newRow("song on guitar, no drums") << QString() << "misc/fretnoise.mid" << 80.0 << Exact << 1;
    // Its chords change every two beats of 60, but its triplets fall on
    // thirds of those beats, not on their halves: 60, with 120 beside it.
    QTest::newRow("ballad in 6/8, octave unclear") << "Ballad68" << QString() << 120.0 << OtherOffered << 1;
    // Its kick on one beat and snare on the next, once found at half the
    // tempo with the snare between the beats.
    QTest::newRow("pop ballad, kick and snare") << "PopBallad" << QString() << 164.0 << Exact << 1;
    QTest::newRow("song with kick and snare") << QString() << "simple/bill-bailey.mid" << 180.0 << Exact << 1;
    // Notes at every quarter of a beat found slower than 65 BPM: two beats,
    // not one.
    QTest::newRow("bossa song, found too slow") << QString() << "aria/bossa.mid" << 110.0 << Exact << 1;
    QTest::newRow("beguine, found too slow") << "Beguine" << QString() << 122.0 << Exact << 1;
    // A bass as strong between the beats found as on them, once found at
    // half the tempo: its notes are on every beat.
    QTest::newRow("spiritual, bass on every beat") << QString() << "tutorial/deep-river.mid" << 140.0 << Exact << 1;
    QTest::newRow("modern jazz, bass on every beat") << "ModernJazz" << QString() << 161.0 << Exact << 1;
    // A riff of dotted quarters, two bars long, under a backbeat and hats
    // on the eighths: its beats keep to its eighths as well as to its
    // quarters, and were once taken at the eighths.
    QTest::newRow("dotted riff at 90") << QString() << "dottedriff.mma" << 90.0 << Exact << 1;
    QTest::newRow("dotted riff at 120") << QString() << "dottedriff.mma" << 120.0 << Exact << 1;
    // A riff of dotted quarters across the bar lines, louder than the beat:
    // once found at two thirds of the tempo, its snare on every other beat
    // of the tempo itself.
    QTest::newRow("riff across the bar lines at 120") << QString() << "polyriff.mma" << 120.0 << Exact << 1;
    QTest::newRow("riff across the bar lines at 165") << QString() << "polyriff.mma" << 165.0 << Exact << 1;
    // Dotted notes that outweigh the beat, and no backbeat to tell it: the
    // bar repeats at eight thirds of the dotted beat.
    QTest::newRow("son, the clave's dotted notes") << "Son" << QString() << 161.0 << Exact << 1;
    QTest::newRow("eight-beat, chords held across the beat") << "8BeatSus" << QString() << 164.0 << Exact << 1;
    // A game tune's arpeggio repeats every three sixteenths, across the
    // beat; the chords change every bar, at eight thirds of its repeat.
    QTest::newRow("arpeggio across the beat at 180") << QString() << "chiparp.mma" << 180.0 << Exact << 1;
    // A bass from root to fifth changes the harmony on every beat: its
    // changes every two beats do not make two beats a bar.
    QTest::newRow("root and fifth bass at 120") << QString() << "fills.mma" << 120.0 << Exact << 1;
    QTest::newRow("old game's tune, its arpeggio on every beat, at 120") << QString() << "chipfast.mma" << 120.0
                                                                        << Exact << 1;
    // A bass three sixteenths apart is found first at that: the quarter is
    // four thirds of it, not two.
    QTest::newRow("funk, its bass in dotted eighths, at 90") << QString() << "funk.mma" << 90.0 << Exact << 1;
    // A tuba on every beat and a kick on 1 and 3 under the off-beats'
    // chords: once found at half the tempo, the kick on every beat found.
    QTest::newRow("oom-pah at 180") << QString() << "oompah.mma" << 180.0 << Exact << 1;
    // A double kick and a bass on every sixteenth under a snare on 2 and 4:
    // the bass plays between the beats as on them, but the snare's backbeat
    // makes them beats.
    QTest::newRow("metal, its backbeat over a double kick, at 90") << QString() << "metal.mma" << 90.0 << Exact << 1;
    // A kick on every beat and open hats between: two sounds in turn, but
    // no snare among them, so not a kick and a snare at double the tempo.
    QTest::newRow("four on the floor, open hats between, at 120") << QString() << "techno.mma" << 120.0 << Exact << 1;
    // Its chords change every two beats, but a kick and a side stick
    // together on 1 and 3 make those strong and the others weak: beats,
    // not half bars.
    QTest::newRow("ballad in half time at 90") << QString() << "halftimeballad.mma" << 90.0 << Exact << 1;
    // A loud lead in dotted quarters over quiet drums, and punk's eighths
    // on guitar and snare alike: found at two thirds of the tempo, where
    // the bass and the kick do not keep to the beats found but to two
    // thirds of them.
    QTest::newRow("game tune, loud lead in dotted quarters, at 120")
        << QString() << "hemiola.mma" << 120.0 << Exact << 1;
    QTest::newRow("punk at 180") << QString() << "punk.mma" << 180.0 << Exact << 1;
    // Songs of our own played for about a minute, as the evaluation set
    // plays them: each waltz's bar of three once passed for half a bar of
    // four, its chords repeating every two of its bars, and was found at
    // two thirds of the tempo.
    QTest::newRow("game's waltz for a minute at 150") << QString() << "town.mma" << 150.0 << Exact << 4;
    QTest::newRow("game's waltz for a minute at 180") << QString() << "town.mma" << 180.0 << Exact << 4;
    QTest::newRow("waltz for a minute at 180") << QString() << "waltz.mma" << 180.0 << Exact << 3;
    // A lead whose notes repeat every two beats repeats the harmony heard
    // there: at 90, these were taken for half bars and found at 180.
    QTest::newRow("march in 2/4 for a minute at 90") << QString() << "march2.mma" << 90.0 << Exact << 2;
    QTest::newRow("old game's tune for a minute at 90") << QString() << "chipsolo.mma" << 90.0 << Exact << 2;
}

// Each song's tempo within 2 % of its MIDI file's, as sure as its row says;
// or, where its octave is unclear, unsure, with the true tempo offered
// beside it.
void TestRealMusic::tempoOfRealSongs()
{
    QFETCH(QString, groove);
    QFETCH(QString, tune);
    QFETCH(double, truth);
    QFETCH(Said, said);
    QFETCH(int, times);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
    const QString wav = render(name, groove, int(truth), tune, times);
    QVERIFY(!wav.isEmpty());
    const TempoDetector::Result found = TempoDetector::detectFile(wav);
    QVERIFY(found.ok);
    const auto exact = [truth](double bpm) { return std::fabs(bpm - truth) <= 0.02 * truth; };
    const QString answer = QStringLiteral("%1 BPM or %2, %3 sure").arg(found.bpm).arg(found.otherBpm).arg(found.confidence);
    switch (said) {
    case Sure:
        QVERIFY2(exact(found.bpm), qPrintable(answer));
        QVERIFY2(found.confidence >= 0.8, qPrintable(answer));
        QCOMPARE(found.otherBpm, 0.0);
        break;
    case Exact:
        QVERIFY2(exact(found.bpm), qPrintable(answer));
        break;
    case SureOnlyIfExact:
        QVERIFY2(exact(found.bpm) || found.confidence < 0.8, qPrintable(answer));
        break;
    case OtherOffered:
        QVERIFY2(found.confidence < 0.75, qPrintable(answer));
        QVERIFY2(exact(found.otherBpm), qPrintable(answer));
        break;
    }
}

const std::vector<TestRealMusic::Groove> &TestRealMusic::grooves()
{
    if (!m_grooves.empty())
        return m_grooves;
    const QStringList files =
        QDir(QStringLiteral("/usr/share/mma/lib/stdlib")).entryList({QStringLiteral("*.mma")}, QDir::Files, QDir::Name);
    for (int i = 0; i < files.size(); ++i) {
        Groove groove;
        groove.name = QFileInfo(files[i]).completeBaseName();
        groove.bpm = 40 + int(qint64(i) * 2203 % files.size() * 220 / files.size());
        m_grooves.push_back(groove);
    }
    std::atomic<size_t> next(0);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back([&] {
            for (size_t at; (at = next++) < m_grooves.size();) {
                Groove &groove = m_grooves[at];
                const QString name = QStringLiteral("groove-") + groove.name;
                const QString wav = render(name, groove.name, groove.bpm, QString());
                if (wav.isEmpty())
                    continue;
                const MidiTempoMap midi = MidiTempoMap::read(m_folder.filePath(name + ".mid"));
                double share = 0.0;
                const double truth = trueTempo(midi, &share);
                // A groove whose tempo changes (mma's endings) has no one tempo.
                if (share < 0.8)
                    continue;
                groove.truth = truth;
                groove.found = TempoDetector::detectFile(wav);
                for (const MidiTempoMap::Beat &beat : midi.beats(double(groove.found.frames) / groove.found.rate))
                    groove.beats.push_back(beat.seconds);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return m_grooves;
}

// How sure the finder says it is means what it says on real music: of the
// grooves of mma, the answers said 80 % sure or more are exact nine times
// in ten, and that is said of a fair share of them.
void TestRealMusic::certaintyMeansWhatItSays()
{
    int scored = 0;
    int sure = 0;
    int sureExact = 0;
    QStringList sureWrong;
    for (const Groove &groove : grooves()) {
        if (groove.truth <= 0)
            continue;
        ++scored;
        if (groove.found.confidence < 0.8)
            continue;
        ++sure;
        if (judgeTempo(groove.found.bpm, groove.truth) == TempoAnswer::Exact)
            ++sureExact;
        else
            sureWrong << QStringLiteral("%1 at %2 found at %3")
                             .arg(groove.name)
                             .arg(groove.truth)
                             .arg(groove.found.bpm);
    }
    QVERIFY2(scored >= int(grooves().size()) * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 scored").arg(scored).arg(grooves().size())));
    QVERIFY2(sure >= scored / 4, qPrintable(QStringLiteral("sure of %1 of %2").arg(sure).arg(scored)));
    QVERIFY2(sureExact >= 0.9 * sure, qPrintable(QStringLiteral("sure of %1, exact on %2: %3")
                                                     .arg(sure)
                                                     .arg(sureExact)
                                                     .arg(sureWrong.join(QStringLiteral("; ")))));
}

// A click on the beats found sounds with the music: of the grooves whose
// tempo was found, the beats found fall after their MIDI file's (the sound
// comes in a little after each note starts), by 10 ms or less for most.
void TestRealMusic::beatsOnTheBeat()
{
    std::vector<double> late; // ms
    for (const Groove &groove : grooves()) {
        if (groove.truth <= 0 || judgeTempo(groove.found.bpm, groove.truth) != TempoAnswer::Exact
            || groove.beats.size() < 2)
            continue;
        const double period = 60.0 / groove.truth;
        for (const qint64 frame : groove.found.beats) {
            const double seconds = double(frame) / groove.found.rate;
            const auto nearest =
                std::min_element(groove.beats.cbegin(), groove.beats.cend(), [seconds](double a, double b) {
                    return std::fabs(a - seconds) < std::fabs(b - seconds);
                });
            if (std::fabs(seconds - *nearest) < 0.1 * period)
                late.push_back(1000.0 * (seconds - *nearest));
        }
    }
    QVERIFY2(late.size() >= 1000, qPrintable(QStringLiteral("%1 beats").arg(late.size())));
    std::sort(late.begin(), late.end());
    const double median = late[late.size() / 2];
    QVERIFY2(median >= 0.0 && median <= 10.0, qPrintable(QStringLiteral("%1 ms late (median)").arg(median)));
}

QTEST_GUILESS_MAIN(TestRealMusic)
#include "tst_realmusic.moc"
