#ifndef MAKECLICKDIALOG_H
#define MAKECLICKDIALOG_H

#include "audio/clickmaker.h"
#include "audio/tempodetector.h"
#include "clicks/clickfile.h"

#include <QDialog>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <vector>

class MyFmod;
class Waveform;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

// "Make Click": the click track's tempo (typed, tapped, found in the song,
// or the song's MIDI file's own map), meter, first beat, count-in, accent,
// sound and level, and where it goes. Play auditions the song with the click as it stands, re-rendered as
// values change and started on the same frame as the song. Detection and
// rendering run off the window's thread.
class MakeClickDialog : public QDialog
{
    Q_OBJECT
public:
    // track1: the song's T1 (or the WAV file), of shape; songsRoot: where
    // another folder may be chosen.
    MakeClickDialog(const QString &track1, const ClickFile::Shape &shape, const QString &songsRoot,
                    QWidget *parent = nullptr);
    ~MakeClickDialog() override;

    ClickMaker::Settings settings() const;
    // The folder the click goes to: empty for T1's own. Its name is
    // settled where the drive is written (numbered there if taken).
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    // Tap tempo from taps at these times (seconds): what the Tap button
    // does with the clock.
    void tapAt(double seconds);
    // The click being auditioned (a file of our own, not on the drive);
    // empty until one was rendered.
    QString auditionedClick() const { return m_auditioned; }
    bool isAuditioning() const;

    void accept() override;
    void done(int result) override;

signals:
    // Detection finished (found or not), the dialog updated.
    void detected();
    // A MIDI file was read (its map, or why not), the dialog updated.
    void midiRead();
    // Its start was looked for in the sound (found or not).
    void midiAligned();
    // A click for the audition was rendered and started.
    void auditionUpdated();

private:
    void detect();
    // Reads path (empty: the MIDI file beside T1) off the window's thread.
    void readMidi(const QString &path, bool chosen);
    void showMidi(const QString &path, const MidiTempoMap &map, bool chosen);
    void pickMidi();
    // Finds where the MIDI file starts in the song's sound, off the
    // window's thread.
    void alignMidi();
    void showDetected(const TempoDetector::Result &result);
    // The tempo found (m_detection) in the tempo box and the line beside
    // Detect, with the other octave to try when unsure of it.
    void showTempoFound();
    // The clicks the settings make, over T1 on the waveform.
    void showClicks();
    void valuesChanged();
    void toggleAudition();
    void renderAudition();
    void auditionRendered(const QString &path, quint64 generation);
    void stopAudition();
    void chooseFolder();
    // How many count-in clicks the song has room for.
    void showCountInRoom();

    QString m_track1;
    ClickFile::Shape m_shape;
    QString m_songsRoot;
    QString m_folder;

    QDoubleSpinBox *m_tempo;
    QPushButton *m_tap;
    QLabel *m_tapped;
    QPushButton *m_detect;
    QLabel *m_found;
    QPushButton *m_otherOctave;
    Waveform *m_waveform = nullptr;
    QCheckBox *m_followBeats;
    QCheckBox *m_fromMidi;
    QLabel *m_midiFound;
    QPushButton *m_pickMidi;
    QPushButton *m_alignMidi;
    MidiTempoMap m_midi;
    QString m_midiSummary; // what the MIDI file holds, in a sentence
    QComboBox *m_meter;
    QDoubleSpinBox *m_offset;
    QCheckBox *m_offsetFromBeats;
    QSpinBox *m_countIn;
    QLabel *m_countInRoom;
    QCheckBox *m_accent;
    QComboBox *m_sound;
    QSpinBox *m_level;
    QLabel *m_targetLabel;
    QPushButton *m_play;

    std::vector<double> m_taps;
    TempoDetector::Result m_detection; // what the click follows
    TempoDetector::Result m_asFound;    // as found, before its other octave was taken
    bool m_otherTaken = false;
    // What the detection and rendering threads answer through: they post
    // to the dialog only while it lives, so closing it waits for neither.
    struct Replies;
    std::shared_ptr<Replies> m_replies;
    MyFmod *m_engine;
    QTimer *m_rerender;
    QTemporaryDir m_scratch;
    QString m_auditioned;
    quint64 m_generation = 0;
    bool m_wantAudition = false;
    bool m_switching = false;
};

#endif
