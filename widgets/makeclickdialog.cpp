/*
 * Lets the user set up a click track for one song and hear it with the song before accepting. The
 * controls hold the state and settings() turns them into one ClickMaker::Settings, which feeds the
 * waveform's marks, the count-in text and the audition alike. A changed control leads to
 * valuesChanged(), which redraws at once and, during an audition, starts a short timer that ends
 * in renderAudition(). Reading MIDI, detecting, aligning and rendering run on a thread pool with
 * copies of their inputs, and answer through Replies as queued calls on the dialog's thread. A
 * generation number tells a current render from one that newer values or a stop have overtaken.
 */
#include "widgets/makeclickdialog.h"

#include "audio/myfmod.h"
#include "library/linkrename.h"
#include "library/wavconverter.h"
#include "widgets/waveform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QThreadPool>
#include <QTimer>

#include <cmath>
#include <mutex>

namespace {

// The meters offered, each counted in its lower unit.
const QStringList &meters()
{
    // The first entry is the default when no meter was kept. settings() reads the number before
    // the slash and the MIDI handler looks for an exact match, so entries must stay in the form
    // "6/8".
    static const QStringList all = {QStringLiteral("4/4"), QStringLiteral("3/4"), QStringLiteral("2/4"),
                                    QStringLiteral("5/4"), QStringLiteral("6/8"), QStringLiteral("7/8"),
                                    QStringLiteral("12/8")};
    return all;
}

// Where detection and rendering run: the dialog waits for them as it goes.
QThreadPool &workers()
{
    // One pool serves all dialogs and outlives each of them, so a task may still be running after
    // its dialog has closed. QThreadPool's destructor waits for its tasks, which here means at
    // program exit.
    static QThreadPool pool;
    return pool;
}

// The clock Tap reads.
QElapsedTimer &tapClock()
{
    static QElapsedTimer clock;
    // Started by the first reading, so the first tap is at about 0. Just the gaps between taps
    // matter, and the starting point has no effect on the tempo.
    if (!clock.isValid())
        clock.start();
    return clock;
}

} // namespace

// Held by shared_ptr in the dialog and in each task, so it is still there when a task outlasts the
// dialog. The mutex guards the dialog pointer; cancel is atomic because detection and alignment
// read it while they run, without the lock.
struct MakeClickDialog::Replies {
    std::atomic_bool cancel{false};
    std::mutex mutex;
    MakeClickDialog *dialog = nullptr;

    // Runs answer on the dialog's thread, if the dialog is still there.
    template <typename Answer>
    void post(Answer answer)
    {
        // The lock covers both the test and the posting, so the destructor cannot clear the
        // pointer between them. The answer itself runs later from the event loop, and Qt drops it
        // if the dialog is destroyed first; that is why answers may use the captured dialog while
        // the tasks' own code must not.
        std::lock_guard<std::mutex> lock(mutex);
        if (dialog && !cancel)
            QMetaObject::invokeMethod(dialog, std::move(answer), Qt::QueuedConnection);
    }
};

// Builds the controls, restores the kept choices, then connects the controls to valuesChanged().
// Restoring before connecting avoids a recalculation for each restored value, and is the reason
// the end of the constructor calls the show methods itself.
MakeClickDialog::MakeClickDialog(const QString &track1, const ClickFile::Shape &shape, const QString &songsRoot,
                                 QWidget *parent)
    : QDialog(parent)
    , m_track1(track1)
    , m_shape(shape)
    , m_songsRoot(songsRoot)
    , m_replies(std::make_shared<Replies>())
    , m_engine(new MyFmod(this))
    , m_rerender(new QTimer(this))
{
    // Must be set before the first task starts: post() drops answers while this is null.
    m_replies->dialog = this;
    setWindowTitle(tr("Make Click"));
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    m_tempo = new QDoubleSpinBox;
    m_tempo->setObjectName(QStringLiteral("tempo"));
    m_tempo->setRange(20.0, 400.0);
    m_tempo->setDecimals(2);
    m_tempo->setSuffix(tr(" BPM"));
    m_tempo->setValue(120.0);
    m_tap = new QPushButton(tr("&Tap"));
    m_tap->setObjectName(QStringLiteral("tapButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // press one of them. Switching it off here and on the other side buttons leaves Enter to Make
    // Click.
    m_tap->setAutoDefault(false);
    m_tap->setToolTip(tr("Tap along with the song: the tempo follows your last taps."));
    m_tapped = new QLabel;
    m_tapped->setObjectName(QStringLiteral("tapped"));
    auto *tempoRow = new QHBoxLayout;
    tempoRow->addWidget(m_tempo);
    tempoRow->addWidget(m_tap);
    tempoRow->addWidget(m_tapped, 1);
    form->addRow(tr("Tempo:"), tempoRow);

    m_detect = new QPushButton(tr("&Detect"));
    m_detect->setObjectName(QStringLiteral("detectButton"));
    m_detect->setAutoDefault(false);
    m_detect->setToolTip(tr("Find the song's tempo and beats in its sound."));
    m_found = new QLabel;
    m_found->setObjectName(QStringLiteral("found"));
    // Unsure of the octave, the detector offers the other one: a press
    // swaps the two, and the audition follows.
    m_otherOctave = new QPushButton;
    m_otherOctave->setObjectName(QStringLiteral("otherOctave"));
    m_otherOctave->setAutoDefault(false);
    m_otherOctave->setVisible(false);
    // The other octave is worked out from m_asFound at every press, not from the last swap, so a
    // second press brings back exactly what was detected.
    connect(m_otherOctave, &QPushButton::clicked, this, [this] {
        m_otherTaken = !m_otherTaken;
        m_detection = m_otherTaken ? TempoDetector::otherOctave(m_asFound) : m_asFound;
        showTempoFound();
    });
    auto *detectRow = new QHBoxLayout;
    detectRow->addWidget(m_detect);
    detectRow->addWidget(m_found, 1);
    detectRow->addWidget(m_otherOctave);
    form->addRow(tr("From the song:"), detectRow);
    m_followBeats = new QCheckBox(tr("Follow the beats found (for a song whose tempo drifts)"));
    m_followBeats->setObjectName(QStringLiteral("followBeats"));
    // Enabled once beats are found. settings() tests the enabled state as well as the tick, so a
    // tick left in a disabled box has no effect.
    m_followBeats->setEnabled(false);
    form->addRow(QString(), m_followBeats);

    // The song's MIDI file, beside T1 under its name or picked by hand:
    // its own tempo and meter changes place every click.
    m_fromMidi = new QCheckBox(tr("From the MIDI file"));
    m_fromMidi->setObjectName(QStringLiteral("fromMidi"));
    m_fromMidi->setEnabled(false);
    m_midiFound = new QLabel(tr("Looking for the song's MIDI file..."));
    m_midiFound->setObjectName(QStringLiteral("midiFound"));
    m_midiFound->setWordWrap(true);
    m_midiFound->setMinimumWidth(320);
    m_pickMidi = new QPushButton(tr("MIDI &File..."));
    m_pickMidi->setObjectName(QStringLiteral("pickMidi"));
    m_pickMidi->setAutoDefault(false);
    m_alignMidi = new QPushButton(tr("&Align to the Sound"));
    m_alignMidi->setObjectName(QStringLiteral("alignMidi"));
    m_alignMidi->setAutoDefault(false);
    m_alignMidi->setEnabled(false);
    m_alignMidi->setToolTip(tr("Find where the MIDI file starts in the song: its notes matched to the "
                               "song's onsets. The place found can still be changed."));
    auto *midiRow = new QHBoxLayout;
    midiRow->addWidget(m_fromMidi);
    midiRow->addWidget(m_pickMidi);
    midiRow->addWidget(m_alignMidi);
    midiRow->addStretch(1);
    form->addRow(tr("MIDI file:"), midiRow);
    form->addRow(QString(), m_midiFound);

    m_meter = new QComboBox;
    m_meter->setObjectName(QStringLiteral("meter"));
    m_meter->addItems(meters());
    form->addRow(tr("Meter:"), m_meter);

    m_offset = new QDoubleSpinBox;
    m_offset->setObjectName(QStringLiteral("offset"));
    // The first beat may lie anywhere in the song: 8,820,000 frames at 44100 Hz allow 0 to 200000
    // ms. A rate of 0 avoids the division and pins the box to 0. The minimum drops below 0 while
    // the MIDI file is in use.
    m_offset->setRange(0.0, qMax(0.0, shape.rate > 0 ? 1000.0 * double(shape.frames) / shape.rate : 0.0));
    // The box rounds to a tenth of a millisecond, and settings() reads the rounded value. A drag
    // to frame 1000 at 44100 Hz is 22.68 ms, held as 22.7, which comes back as frame 1001.
    m_offset->setDecimals(1);
    m_offset->setSuffix(tr(" ms"));
    m_offset->setToolTip(tr("Up and Down move it by 1 ms, Page Up and Page Down by 10 ms."));
    m_offsetFromBeats = new QCheckBox(tr("At the first beat found"));
    m_offsetFromBeats->setObjectName(QStringLiteral("offsetFromBeats"));
    m_offsetFromBeats->setEnabled(false);
    auto *offsetRow = new QHBoxLayout;
    offsetRow->addWidget(m_offset);
    offsetRow->addWidget(m_offsetFromBeats, 1);
    form->addRow(tr("First beat at:"), offsetRow);

    m_countIn = new QSpinBox;
    m_countIn->setObjectName(QStringLiteral("countIn"));
    m_countIn->setRange(0, 4);
    m_countIn->setSuffix(tr(" bars"));
    m_countIn->setToolTip(tr("Clicks before the first beat, where the song has room for them."));
    m_countInRoom = new QLabel;
    m_countInRoom->setObjectName(QStringLiteral("countInRoom"));
    auto *countInRow = new QHBoxLayout;
    countInRow->addWidget(m_countIn);
    countInRow->addWidget(m_countInRoom, 1);
    form->addRow(tr("Count-in:"), countInRow);
    m_accent = new QCheckBox(tr("Accent the first beat of each bar"));
    m_accent->setObjectName(QStringLiteral("accent"));
    m_accent->setChecked(true);
    form->addRow(QString(), m_accent);

    m_sound = new QComboBox;
    m_sound->setObjectName(QStringLiteral("sound"));
    // The enum's value is stored as item data, and both settings() and the kept choice use it, so
    // reordering this list does not change what a saved sound means.
    for (ClickMaker::Sound sound : {ClickMaker::Sound::Wood, ClickMaker::Sound::Beep, ClickMaker::Sound::Tick})
        m_sound->addItem(ClickMaker::soundName(sound), int(sound));
    m_level = new QSpinBox;
    m_level->setObjectName(QStringLiteral("level"));
    m_level->setRange(-30, 0);
    m_level->setSuffix(tr(" dB"));
    m_level->setValue(-3);
    auto *soundRow = new QHBoxLayout;
    soundRow->addWidget(m_sound);
    soundRow->addWidget(new QLabel(tr("Level:")));
    soundRow->addWidget(m_level);
    soundRow->addStretch(1);
    form->addRow(tr("Sound:"), soundRow);

    m_targetLabel = new QLabel;
    m_targetLabel->setObjectName(QStringLiteral("target"));
    m_targetLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *folder = new QPushButton(tr("&Folder..."));
    folder->setObjectName(QStringLiteral("folderButton"));
    folder->setAutoDefault(false);
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(m_targetLabel, 1);
    targetRow->addWidget(folder);
    form->addRow(tr("Saved as:"), targetRow);

    m_play = new QPushButton(tr("&Play"));
    m_play->setObjectName(QStringLiteral("playButton"));
    m_play->setToolTip(tr("Play the song with this click."));
    m_play->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(tr("&Make Click"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("makeButton"));
    buttons->addButton(QDialogButtonBox::Cancel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_play);
    buttonRow->addWidget(buttons, 1);
    // The song around its first beat, the clicks to be made over it: the
    // first beat can be dragged along it.
    m_waveform = new Waveform;
    m_waveform->setMinimumHeight(72);
    m_waveform->setToolTip(tr("T1, with the clicks to be made: drag the first beat to move it; "
                              "the wheel or + and − zoom in and out, 0 shows the whole song"));
    m_waveform->setFiles({m_track1});
    m_waveform->showSeconds(0.0, 4.0);
    connect(m_waveform, &Waveform::clickMoved, this, [this](qint64 frame) {
        if (m_shape.rate <= 0)
            return;
        // Unticked before the value is set: while it is ticked, valuesChanged() puts the offset
        // back on the first beat found and the drag would be undone.
        m_offsetFromBeats->setChecked(false);
        m_offset->setValue(1000.0 * double(frame) / m_shape.rate);
    });
    // Given the dialog as parent, this layout hands it the widgets created above without one, so
    // they are deleted with the dialog.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_waveform);
    layout->addLayout(form);
    layout->addLayout(buttonRow);

    // The last choices of sound and bar, kept for the next song.
    QSettings kept;
    // The combo box is not editable, so a kept text that matches no entry leaves the first meter
    // selected. The spin boxes below likewise pull a kept number into their range.
    m_meter->setCurrentText(kept.value(QStringLiteral("click/meter"), meters().first()).toString());
    m_countIn->setValue(kept.value(QStringLiteral("click/countIn"), 1).toInt());
    m_accent->setChecked(kept.value(QStringLiteral("click/accent"), true).toBool());
    // findData() gives -1 for a kept value that no entry carries; qMax turns that into the first
    // sound.
    m_sound->setCurrentIndex(qMax(0, m_sound->findData(kept.value(QStringLiteral("click/sound"), 0).toInt())));
    m_level->setValue(kept.value(QStringLiteral("click/levelDb"), -3).toInt());

    // Each start() begins the 150 ms again, so holding an arrow key or dragging gives one render
    // after the last change instead of one per step.
    m_rerender->setSingleShot(true);
    m_rerender->setInterval(150);
    connect(m_rerender, &QTimer::timeout, this, &MakeClickDialog::renderAudition);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Uses pressed, not clicked, so the time taken is when the button goes down, however long it
    // is held. The clock's milliseconds become the seconds tapAt() works in.
    connect(m_tap, &QPushButton::pressed, this, [this] { tapAt(tapClock().elapsed() / 1000.0); });
    connect(m_detect, &QPushButton::clicked, this, &MakeClickDialog::detect);
    connect(m_play, &QPushButton::clicked, this, &MakeClickDialog::toggleAudition);
    connect(folder, &QPushButton::clicked, this, &MakeClickDialog::chooseFolder);
    // While a tick decides the value, its box is locked: the offset by the first beat found, the
    // tempo by the beats followed.
    connect(m_offsetFromBeats, &QCheckBox::toggled, m_offset, &QWidget::setDisabled);
    connect(m_followBeats, &QCheckBox::toggled, m_tempo, &QWidget::setDisabled);
    connect(m_pickMidi, &QPushButton::clicked, this, &MakeClickDialog::pickMidi);
    connect(m_alignMidi, &QPushButton::clicked, this, &MakeClickDialog::alignMidi);
    // The MIDI file's map stands for the tempo, the beats and the meter.
    connect(m_fromMidi, &QCheckBox::toggled, this, [this](bool fromMidi) {
        // This handler is connected before valuesChanged() is connected to the same box, and Qt
        // calls slots in that order, so the last recalculation sees the new meter and the new
        // minimum.
        const bool found = !m_detection.beats.empty();
        for (QWidget *field : std::initializer_list<QWidget *>{m_tap, m_detect, m_meter})
            field->setEnabled(!fromMidi);
        m_followBeats->setEnabled(!fromMidi && found);
        // When the MIDI file is switched off, the tempo box opens again unless the beats found are
        // being followed, in which case it stays locked as before.
        m_tempo->setEnabled(!fromMidi && !(found && m_followBeats->isChecked()));
        if (fromMidi && m_midi.ok) {
            // With a MIDI file the offset is where the file starts, not a detected beat, so the
            // two cannot both set it.
            m_offsetFromBeats->setChecked(false);
            // The meter the file starts in, where it is one offered.
            const QString meter =
                QStringLiteral("%1/%2").arg(m_midi.meters.first().numerator).arg(m_midi.meters.first().denominator);
            // A file that starts in 9/8 finds no entry and leaves the box as it was; its clicks
            // come from the map in either case.
            if (m_meter->findText(meter) >= 0)
                m_meter->setCurrentText(meter);
        }
        m_offsetFromBeats->setEnabled(!fromMidi && found);
        // A MIDI file may start before the sound (its WAV was cut): up to a
        // minute before it.
        m_offset->setMinimum(fromMidi ? -60000.0 : 0.0);
    });
    connect(m_engine, &MyFmod::changeStatus, this, [this](PlayStatus status) {
        // The song ended (a switch to a new click stops it on purpose).
        if (status == Stopped && !m_switching && m_wantAudition)
            stopAudition();
    });
    for (QCheckBox *box : {m_followBeats, m_offsetFromBeats, m_accent, m_fromMidi})
        connect(box, &QCheckBox::toggled, this, &MakeClickDialog::valuesChanged);
    for (QDoubleSpinBox *box : {m_tempo, m_offset})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &MakeClickDialog::valuesChanged);
    for (QSpinBox *box : {m_countIn, m_level})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &MakeClickDialog::valuesChanged);
    for (QComboBox *box : {m_meter, m_sound})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MakeClickDialog::valuesChanged);
    setFolder(QString());
    showCountInRoom();
    showClicks();
    // Starts the search for a MIDI file beside the song. The answer is queued, so it reaches
    // showMidi() from the event loop, after this constructor has finished.
    readMidi(QString(), false);
}

MakeClickDialog::~MakeClickDialog()
{
    // Detection and rendering hold nothing of the dialog but what they
    // post back: told to stop, and never waited for (a drive that hangs
    // would hold the window).
    {
        // A task that is posting holds this lock, so its post completes first; later ones find a
        // null pointer and drop their answer.
        std::lock_guard<std::mutex> lock(m_replies->mutex);
        m_replies->cancel = true;
        m_replies->dialog = nullptr;
    }
    // The scratch folder is a member and goes before the engine, which is a child object deleted
    // by the base class. Playing is stopped here, while the click's file still exists.
    m_engine->stop1();
    m_engine->stop2();
}

// The one place where controls become settings. What is drawn, counted and auditioned goes through
// it, so a new control needs to be read here to have an effect.
ClickMaker::Settings MakeClickDialog::settings() const
{
    ClickMaker::Settings settings;
    settings.bpm = m_tempo->value();
    // The upper number of the meter: "12/8" gives 12 beats in a bar.
    settings.beatsPerBar = m_meter->currentText().section(QLatin1Char('/'), 0, 0).toInt();
    settings.offsetMs = m_offset->value();
    settings.countInBars = m_countIn->value();
    settings.accent = m_accent->isChecked();
    settings.sound = ClickMaker::Sound(m_sound->currentData().toInt());
    settings.levelDb = m_level->value();
    // Filled beats stand in for a steady tempo. The enabled test matters because ticking the MIDI
    // box disables this one without clearing its tick.
    if (m_followBeats->isChecked() && m_followBeats->isEnabled())
        settings.beats = m_detection.beats;
    // The settings filled so far go in as the base, carrying sound, level, accent and count-in,
    // and the map supplies the places of the clicks.
    if (m_fromMidi->isChecked() && m_midi.ok)
        return ClickMaker::fromMidi(m_midi, settings.offsetMs, m_shape.rate, m_shape.frames, settings);
    return settings;
}

void MakeClickDialog::readMidi(const QString &path, bool chosen)
{
    // Copied for the task, which must not read the dialog's members from another thread. The
    // search for a companion file also happens in the task, because it touches the drive.
    const QString track1 = m_track1;
    workers().start([this, path, track1, chosen, replies = m_replies] {
        const QString file = path.isEmpty() ? LinkRename::companionMidi(QFileInfo(track1)) : path;
        const MidiTempoMap map = file.isEmpty() ? MidiTempoMap() : MidiTempoMap::read(file);
        replies->post([this, file, map, chosen] { showMidi(file, map, chosen); });
    });
}

void MakeClickDialog::showMidi(const QString &path, const MidiTempoMap &map, bool chosen)
{
    const QString name = QFileInfo(path).fileName();
    // Clicks come only from the file the dialog names: one that cannot be
    // used puts the last one out of use too.
    m_midi = map;
    // m_midi is replaced before the boxes are touched: setChecked() runs the toggled handlers at
    // once, and they read the new map through it.
    m_midiSummary = map.ok ? QStringLiteral("%1: %2.").arg(name, map.summary()) : QString();
    if (!map.ok)
        m_fromMidi->setChecked(false);
    m_fromMidi->setEnabled(map.ok);
    // Aligning matches notes to onsets, so a map without notes cannot be aligned though its tempo
    // can still be used.
    m_alignMidi->setEnabled(map.ok && !map.noteTicks.isEmpty());
    // Tested first, so that finding no companion file is reported as that and not as a file that
    // failed to read.
    if (path.isEmpty()) {
        m_midiFound->setText(tr("None beside T1 under its name."));
    } else if (!map.ok) {
        m_midiFound->setText(tr("%1 cannot be used: %2").arg(name, map.failure));
    } else {
        m_midiFound->setText(m_midiSummary + tr(" Its start is put at \"First beat at\"."));
        // A file picked by hand is put to use at once; one found beside the song is just offered.
        if (chosen)
            m_fromMidi->setChecked(true);
        // Needed even after the tick: if the box was ticked already, setChecked() sends no signal,
        // yet the clicks now come from another map.
        valuesChanged();
    }
    m_midiFound->setToolTip(QDir::toNativeSeparators(path));
    emit midiRead();
}

void MakeClickDialog::alignMidi()
{
    // Disabled until the answer arrives, so a second press cannot start another search meanwhile.
    m_alignMidi->setEnabled(false);
    m_midiFound->setText(m_midiSummary + tr(" Listening for where it starts in the song..."));
    const QString path = m_track1;
    const std::vector<double> notes = m_midi.noteSeconds();
    workers().start([this, path, notes, replies = m_replies] {
        // The pointer to cancel stays valid because the task holds its own share of Replies.
        // Closing the dialog sets the flag.
        const TempoDetector::Alignment found = TempoDetector::alignFile(path, notes, 10.0, &replies->cancel);
        replies->post([this, found] {
            m_alignMidi->setEnabled(true);
            if (!found.ok) {
                m_midiFound->setText(
                    m_midiSummary + QLatin1Char(' ')
                    + (found.failure == TempoDetector::Failure::NoSteadyBeat
                           ? tr("Its notes match nothing in the song's sound: its "
                                "start is left where it was.")
                           : tr("T1 cannot be read: %1.").arg(TempoDetector::failureText(found.failure))));
            } else {
                // The order matters: ticking lowers the offset's minimum to -60000. A start found
                // at -1.5 s would otherwise be cut from -1500 ms to 0 by the spin box.
                m_fromMidi->setChecked(true);
                m_offset->setValue(found.seconds * 1000.0);
                m_midiFound->setText(m_midiSummary
                                     + tr(" Its start was found %1 ms into the song; change it below "
                                          "if need be.")
                                           .arg(QString::number(found.seconds * 1000.0, 'f', 0)));
            }
            emit midiAligned();
        });
    });
}

void MakeClickDialog::pickMidi()
{
    QFileDialog picker(this, tr("The Song's MIDI File"), QFileInfo(m_track1).absolutePath(),
                       tr("MIDI files (*.mid *.midi *.MID *.MIDI)"));
    picker.setFileMode(QFileDialog::ExistingFile);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    const QString path = picker.selectedFiles().first();
    m_midiFound->setText(tr("Reading %1...").arg(QFileInfo(path).fileName()));
    // The picked file goes the same way as the companion file; the "Reading" text stands until
    // showMidi() replaces it.
    readMidi(path, true);
}

void MakeClickDialog::setFolder(const QString &folder)
{
    // Kept empty when T1's own folder is meant, so callers of folder() can tell that from a chosen
    // one. The real path is worked out for display alone.
    m_folder = folder;
    // Shown from the names alone: the window never waits on the drive.
    const QString target = (folder.isEmpty() ? QFileInfo(m_track1).absolutePath() : QDir::cleanPath(folder))
                           + QLatin1Char('/') + ClickFile::nameFor(m_track1);
    m_targetLabel->setText(QDir::toNativeSeparators(target.mid(QFileInfo(m_songsRoot).absolutePath().size() + 1)));
    m_targetLabel->setToolTip(QDir::toNativeSeparators(target));
}

void MakeClickDialog::chooseFolder()
{
    QFileDialog picker(this, tr("Folder for the Click"),
                       m_folder.isEmpty() ? QFileInfo(m_track1).absolutePath() : m_folder);
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    // Both sides of the comparison get a closing slash: the root itself passes, while a neighbour
    // such as "SONGS2" does not pass as lying in "SONGS".
    const QString chosen = QDir::cleanPath(picker.selectedFiles().first());
    // A song links files on its drive only, below SONGS.
    if (!(chosen + QLatin1Char('/')).startsWith(QDir::cleanPath(m_songsRoot) + QLatin1Char('/'))) {
        // m_folder is left alone, so a refused choice does not replace the folder set before.
        m_targetLabel->setText(tr("Choose a folder in %1.").arg(QDir::toNativeSeparators(m_songsRoot)));
        return;
    }
    setFolder(chosen);
}

void MakeClickDialog::tapAt(double seconds)
{
    m_taps.push_back(seconds);
    // Keeps the latest 32 taps; older ones drop off the front.
    if (m_taps.size() > 32)
        m_taps.erase(m_taps.begin());
    // The taps since the last pause count.
    int run = 1;
    // Counts back from the newest tap until a gap exceeds two seconds. Taps at 0.0, 0.5, 5.0, 5.5
    // and 6.0 give a run of 3, since the 4.5 s gap ends it. The count serves the label; the tempo
    // comes from tapTempo().
    for (size_t i = m_taps.size() - 1; i > 0 && m_taps[i] - m_taps[i - 1] <= 2.0; --i)
        ++run;
    const double bpm = ClickMaker::tapTempo(m_taps);
    if (bpm <= 0) {
        m_tapped->setText(tr("Tap again..."));
        return;
    }
    // Tapping asks for a steady tempo. With the beats still followed, settings() would carry them
    // along and the tapped tempo would not decide the clicks.
    m_followBeats->setChecked(false);
    m_tempo->setValue(bpm);
    m_tapped->setText(tr("%1 BPM from %2 taps").arg(QLocale().toString(bpm, 'f', 2)).arg(run));
}

void MakeClickDialog::detect()
{
    m_detect->setEnabled(false);
    m_otherOctave->setVisible(false); // it belongs to the last tempo found
    m_found->setText(tr("Listening to the song..."));
    // The path is copied for the task, as in readMidi(). The button stays disabled until
    // showDetected(), which allows one detection at a time.
    const QString path = m_track1;
    workers().start([this, path, replies = m_replies] {
        const TempoDetector::Result result = TempoDetector::detectFile(path, &replies->cancel);
        replies->post([this, result] { showDetected(result); });
    });
}

void MakeClickDialog::showDetected(const TempoDetector::Result &result)
{
    m_detect->setEnabled(true);
    // A failed run returns before m_detection is touched, so beats found earlier stay in use. A
    // result without beats counts as a failure too, which lets the code below call front().
    if (!result.ok || result.beats.empty()) {
        const bool unread = result.failure == TempoDetector::Failure::Missing
                            || result.failure == TempoDetector::Failure::NotAudio;
        m_found->setText(unread ? tr("T1 cannot be read: %1.").arg(TempoDetector::failureText(result.failure))
                             : result.failure == TempoDetector::Failure::TooShort
                             ? tr("No steady beat: T1 is shorter than four seconds.")
                             : tr("No steady beat was found in this song."));
        emit detected();
        return;
    }
    // Two copies: m_detection is what the click follows and may be swapped for the other octave,
    // while m_asFound keeps the original to swap back to.
    m_asFound = result;
    m_otherTaken = false;
    m_detection = result;
    showTempoFound();
    m_followBeats->setEnabled(true);
    m_offsetFromBeats->setEnabled(true);
    m_offsetFromBeats->setChecked(true);
    // Beats are counted in frames at the detector's rate: a first beat at frame 22050 with 44100
    // Hz is 500.0 ms.
    m_offset->setValue(1000.0 * double(result.beats.front()) / result.rate);
    emit detected();
}

void MakeClickDialog::showTempoFound()
{
    const TempoDetector::Result &result = m_detection;
    m_tempo->setValue(result.bpm);
    // Tempos written as the language writes numbers, as in the tempo box.
    const QString bpm = QLocale().toString(result.bpm, 'f', 2);
    // An otherBpm above 0 means the detector has a second candidate, and only then are both tempos
    // named and the swap button shown.
    if (result.otherBpm > 0) {
        const QString other = QLocale().toString(result.otherBpm, 'f', 2);
        m_found->setText(tr("%1 or %2 BPM (%3% sure of %1), %4 beats")
                             .arg(bpm, other)
                             .arg(qRound(result.confidence * 100))
                             .arg(result.beats.size()));
        m_otherOctave->setText(tr("Use %1 BPM").arg(other));
    } else {
        m_found->setText(
            tr("%1 BPM, %2% sure, %3 beats").arg(bpm).arg(qRound(result.confidence * 100)).arg(result.beats.size()));
    }
    m_otherOctave->setVisible(result.otherBpm > 0);
    // Called outright because an equal tempo makes the spin box send no signal, while the beats
    // behind it may have changed.
    valuesChanged();
}

void MakeClickDialog::showClicks()
{
    if (!m_waveform)
        return;
    const ClickMaker::Settings settings = this->settings();
    QVector<qint64> frames;
    for (const ClickMaker::Click &click : ClickMaker::clicks(settings, m_shape.rate, m_shape.frames))
        frames.append(click.frame);
    // Clicks that follow the beats found have no first beat to move.
    const bool following = !settings.beats.empty() && !(m_fromMidi->isChecked() && m_midi.ok);
    // The waveform gets -1 when there is no first beat to drag; otherwise the offset in frames,
    // 500 ms at 44100 Hz being 22050. With the MIDI map in use the start can still be moved, even
    // when the settings carry beats.
    m_waveform->setClicks(frames, following || m_shape.rate <= 0
                                      ? -1
                                      : std::llround(settings.offsetMs * m_shape.rate / 1000.0));
}

void MakeClickDialog::showCountInRoom()
{
    m_countIn->setSuffix(m_countIn->value() == 1 ? tr(" bar") : tr(" bars"));
    if (m_countIn->value() == 0 || m_shape.rate <= 0) {
        m_countInRoom->clear();
        return;
    }
    // The count-in clicks that fit before the first beat.
    const ClickMaker::Settings settings = this->settings();
    // The clicks are asked for just up to the first beat's own frame. With the first beat at frame
    // 66150 the length passed is 66151, and the click on 66150 itself is not counted as count-in.
    const qint64 first = std::llround(settings.offsetMs * m_shape.rate / 1000.0);
    int before = 0;
    for (const ClickMaker::Click &click : ClickMaker::clicks(settings, m_shape.rate, qMin(m_shape.frames, first + 1)))
        before += click.frame < first ? 1 : 0;
    m_countInRoom->setText(before == 0       ? tr("No room before the first beat")
                               : before == 1 ? tr("1 click before the first beat")
                                             : tr("%1 clicks before the first beat").arg(before));
}

void MakeClickDialog::valuesChanged()
{
    // Holds the offset on the first beat while its box is ticked, also after an octave swap.
    // setValue() may call this method again, but the second pass sets the same value, which sends
    // no signal, so it ends there.
    if (m_offsetFromBeats->isChecked() && !m_detection.beats.empty())
        m_offset->setValue(1000.0 * double(m_detection.beats.front()) / m_detection.rate);
    showCountInRoom();
    showClicks();
    // Outside an audition nothing is rendered; Play starts from the values as they then are.
    if (m_wantAudition)
        m_rerender->start();
}

bool MakeClickDialog::isAuditioning() const
{
    // True from the press of Play, before the first click has been rendered.
    return m_wantAudition;
}

void MakeClickDialog::toggleAudition()
{
    if (m_wantAudition) {
        stopAudition();
        return;
    }
    // Set before rendering, because auditionRendered() throws away a click nobody is waiting for.
    // The first render skips the timer.
    m_wantAudition = true;
    m_play->setText(tr("&Stop"));
    renderAudition();
}

void MakeClickDialog::renderAudition()
{
    // The number marks this render as the newest and names its file, so a new click does not
    // overwrite the one being played.
    const quint64 generation = ++m_generation;
    const ClickMaker::Settings settings = this->settings();
    const ClickFile::Shape shape = m_shape;
    const QString folder = m_scratch.path() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("click-%1.wav").arg(generation);
    workers().start([this, settings, shape, folder, path, generation, replies = m_replies] {
        const bool written =
            WavConverter::writeMono(ChosenDrive(folder), path, shape.rate, ClickMaker::render(settings, shape.rate, shape.frames))
                .isDone();
        // A failed write is answered with an empty path, which leaves whatever is playing as it
        // is.
        replies->post([this, path, generation, written] { auditionRendered(written ? path : QString(), generation); });
    });
}

void MakeClickDialog::auditionRendered(const QString &path, quint64 generation)
{
    // If render 5 answers after render 6 was started, 5 no longer matches m_generation and its
    // file is deleted unheard. The same happens when the audition was stopped meanwhile.
    if (generation != m_generation || !m_wantAudition || path.isEmpty()) {
        if (!path.isEmpty())
            QFile::remove(path);
        return;
    }
    // Both tracks start on one frame, where the song was.
    const quint32 at = m_auditioned.isEmpty() ? 0 : m_engine->positionMs1();
    m_engine->realVolume1(BalanceRegims::Both, 100);
    m_engine->realVolume2(BalanceRegims::Both, 100);
    const QString last = m_auditioned;
    m_auditioned = path;
    // The stops below may report Stopped, which the status handler would take for the end of the
    // song and answer with stopAudition().
    m_switching = true;
    m_engine->stop1();
    m_engine->stop2();
    m_engine->play({m_track1, path});
    m_switching = false;
    if (at > 0)
        m_engine->setPositionMs(at);
    // The earlier click is deleted after the engine has let go of it, since some systems refuse to
    // delete a file that is open.
    if (!last.isEmpty())
        QFile::remove(last);
    emit auditionUpdated();
}

// Serves the Stop button, the end of the song and the closing of the dialog, and may run with
// nothing playing.
void MakeClickDialog::stopAudition()
{
    m_wantAudition = false;
    m_rerender->stop();
    // Makes renders still under way out of date, so that a quick Stop and Play does not pick up an
    // old one.
    ++m_generation;
    m_engine->stop1();
    m_engine->stop2();
    if (!m_auditioned.isEmpty())
        QFile::remove(m_auditioned);
    m_auditioned.clear();
    m_play->setText(tr("&Play"));
}

void MakeClickDialog::accept()
{
    QSettings kept;
    // The MIDI file may have set the meter box, and one song's file should not change the default
    // for the next. Tempo and offset are not kept at all, as they belong to the song.
    if (!m_fromMidi->isChecked())
        kept.setValue(QStringLiteral("click/meter"), m_meter->currentText());
    kept.setValue(QStringLiteral("click/countIn"), m_countIn->value());
    kept.setValue(QStringLiteral("click/accent"), m_accent->isChecked());
    kept.setValue(QStringLiteral("click/sound"), m_sound->currentData().toInt());
    kept.setValue(QStringLiteral("click/levelDb"), m_level->value());
    QDialog::accept();
}

// Accepting and rejecting both end here, so the audition stops either way. cancel is not reset
// anywhere: from now on running searches are told to stop and answers are dropped, while
// settings() and folder() can still be read.
void MakeClickDialog::done(int result)
{
    stopAudition();
    m_replies->cancel = true;
    QDialog::done(result);
}
