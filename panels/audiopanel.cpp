/*
 * Keeps the audio side of the drive: it shows the tree and adds, converts, renames and deletes
 * what is in it. Questions are asked on the window's thread, while drive work goes to the session
 * as jobs whose outcomes come back to callbacks here. A copy starts in copyInto or dropFiles, then
 * passes through copyFiles, askAndCopy, copyOnWorker and copied, with one shared CopyBatch
 * carrying its state. Callbacks that touch the panel hold it in a QPointer, since it can be
 * destroyed while a job runs.
 */
#include "panels/audiopanel.h"

#include "document/copysummary.h"

#include "document/drivedocument.h"
#include "drive/drivespace.h"
#include "library/libraryoperations.h"
#include "audio/analysiscache.h"
#include "library/linkrename.h"
#include "library/nameplan.h"
#include "library/namerules.h"
#include "library/targetfolder.h"
#include "library/wavconverter.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "panels/foldertree.h"
#include "songs/filekind.h"
#include "songs/songfile.h"
#include "songs/timetext.h"
#include "widgets/dialog.h"
#include "widgets/filedialog.h"
#include "widgets/mtreeview.h"
#include "widgets/nameplandialog.h"
#include "widgets/workdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

Q_LOGGING_CATEGORY(lcAudioSide, "vorbly.app")

QString wrongName()
{
    return AudioPanel::tr("Wrong name. Only Latin characters, digits and Special Characters "
                          "(except <>:\"|?*) are allowed. Action canceled");
}

QString driveGoneDuringCopy()
{
    return AudioPanel::tr("The drive was disconnected. It still has its old files: this one was not written to it. "
                          "Copy it again once the drive is back.");
}

QString midiHint()
{
    // The size unit ends in a Cyrillic capital Ka, as the device's own texts have it.
    return AudioPanel::tr("To use a midi track just place it in the same folder with your \"Track #1\" WAV file. "
                          "That midi file must be named as the \"Track #1\" too (for example Song-Track1.wav and "
                          "Song-Track1.mid). The size of the midi file has to be less than 4 ")
        + QChar(0x041A) + QLatin1Char('b') + QLatin1Char('.');
}

// Yes and No settle one file. The two "to all" answers are remembered by askAndCopy and settle the
// later conflicts of the batch as well.
enum class Replace { Yes, No, YesToAll, NoToAll };

// The Replace? question; with more files to come it also offers "Yes to
// all" and "No to all".
Replace askReplace(bool batch, const QString &detail)
{
    Dialog dialog(nullptr);
    dialog.setWindowTitle(AudioPanel::tr("Replace?"));
    dialog.setText(AudioPanel::tr("A file with this name already exists.\r\nDo you want to replace it?"));
    dialog.setDetail(detail);
    // The extra results start at 2 because exec already returns 0 for QDialog::Rejected and 1 for
    // QDialog::Accepted; a lower value would be taken for one of those in the switch below.
    enum { YesToAll = 2, NoToAll = 3 };
    if (batch) {
        dialog.addChoice(AudioPanel::tr("Yes to all"), YesToAll);
        dialog.addChoice(AudioPanel::tr("No to all"), NoToAll);
    }
    switch (dialog.exec()) {
    case QDialog::Accepted:
        return Replace::Yes;
    case YesToAll:
        return Replace::YesToAll;
    case NoToAll:
        return Replace::NoToAll;
    }
    // Whatever is not an explicit yes, such as closing the dialog, counts as No, so an existing
    // file is not replaced by accident.
    return Replace::No;
}

// Which file the Replace? question is about, where it lies on the drive, and
// (for a WAV file, which songs link) how many songs will play the new one.
QString replaceDetail(const QString &driveRoot, const QString &destination, int links)
{
    const QFileInfo file(destination);
    // The root ends in a slash, so cutting its length leaves a path relative to the drive: for
    // root /media/x/ and file /media/x/SONGS/A/b.wav the text is "b.wav" in SONGS/A.
    QString detail = AudioPanel::tr("\"%1\" in %2").arg(file.fileName(), file.path().mid(driveRoot.size()));
    if (!file.fileName().endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
        return detail;
    if (links == 0)
        return detail + AudioPanel::tr("\nNo song links it.");
    if (links == 1)
        return detail + AudioPanel::tr("\n1 song links it and will play the new file.");
    return detail + AudioPanel::tr("\n%1 songs link it and will play the new file.").arg(links);
}

QString megabytes(qint64 bytes)
{
    // Counts 1024 * 1024 bytes to the megabyte and keeps one decimal: 1572864 bytes become 1.5.
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

// What a drop brings onto the drive: WAV and MIDI files, and other audio
// files that become WAV files.
bool isDroppable(const QFileInfo &file)
{
    const QString name = file.fileName();
    // The kind is judged by the name alone, without opening the file. The isFile test comes first
    // so that a folder whose name ends in .wav is not taken for a sound.
    return file.isFile()
           && (name.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)
               || name.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive) || WavConverter::isConvertible(name));
}

} // namespace

AudioPanel::AudioPanel(DriveWork *work, QWidget *parent)
    : DriveTreePanel(work, QStringLiteral("audioTree"), QStringLiteral("SONGS"), parent)
{
    // Files dragged from the desktop land in the folder they are dropped on;
    // the panel does the copying (the model would copy without our rules).
    m_tree->setAcceptDrops(true);
    // A scroll area receives its drag events through its viewport, so the viewport has to accept
    // drops as well as the tree.
    m_tree->viewport()->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    // The caption order fixes the action values the panel reports.
    m_buttons = new WavButton(this, {tr("ADD FOLDER"), tr("ADD WAV"), tr("ADD MIDI"), tr("DELETE")});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tree);
    column->addWidget(m_buttons);
    setButtons(m_buttons);
    relist();
    // This ends in updateActions, which uses m_buttons and all the actions, so the buttons have to
    // be built before it is called.
    createActions();
    connect(m_buttons, &WavButton::sigPress, this, &AudioPanel::slFileSystemWav);
    // The song shown may be one of those a rename changed.
    connect(m_work->document(), &DriveDocument::songsRelinked, this, &AudioPanel::songsChanged);
}

AudioPanel::~AudioPanel() = default;

QFileSystemModel *AudioPanel::makeModel()
{
    return FolderTree::createModel<QFileSystemModel>(FileKind::audioNameFilters());
}

void AudioPanel::showDrive(const QString &root)
{
    // The columns are set only when showRoot reports true. The actions are brought up to date in
    // either case, because losing the drive must switch them off too.
    if (FolderTree::showRoot(m_tree, m_model, root))
        FolderTree::setColumns(m_tree);
    updateActions();
}

QString AudioPanel::currentPath() const
{
    return m_model->filePath(m_tree->currentIndex());
}

// The menu entries that have a button call slFileSystemWav with that button's value, so button,
// menu and shortcut run the same code and ask the same questions. A new step for one of these
// belongs in slFileSystemWav, not in a lambda here.
void AudioPanel::createActions()
{
    m_addFolderAction
        = addTreeAction(tr("Add Folder..."), QKeySequence(), [this] { slFileSystemWav(WavButton::AddFolder); });
    m_addWavAction = addTreeAction(tr("Add WAV..."), QKeySequence(), [this] { slFileSystemWav(WavButton::AddWav); });
    m_addMidiAction = addTreeAction(tr("Add MIDI..."), QKeySequence(), [this] { slFileSystemWav(WavButton::AddMidi); });
    m_makeClickAction
        = addTreeAction(tr("Make Click..."), QKeySequence(), [this] { emit makeClickWanted(currentPath()); });
    m_renameAction = addTreeAction(tr("Rename..."), QKeySequence(Qt::Key_F2), [this] { renameAudioEntry(); });
    // The Delete key does what DELETE does, with its questions.
    m_deleteAction = addTreeAction(tr("Delete"), QKeySequence::Delete, [this] { slFileSystemWav(WavButton::Delete); });
    m_revealAction = addTreeAction(tr("Show in File Manager"), QKeySequence(),
                                   [this] { FolderTree::revealInFileManager(currentPath()); });
    updateActions();
}

void AudioPanel::addActionsTo(QMenu *menu) const
{
    menu->addActions({m_addFolderAction, m_addWavAction, m_addMidiAction});
    menu->addSeparator();
    menu->addAction(m_makeClickAction);
    menu->addSeparator();
    menu->addActions({m_renameAction, m_deleteAction, m_revealAction});
}

// Works everything out from the drive state and the tree's current entry. Without a drive the
// index is left invalid, which makes the path empty and turns every action off. Adding needs only
// a drive, since copyTarget copes with nothing being current, and showing in the file manager is
// also allowed on SONGS itself.
void AudioPanel::updateActions()
{
    const bool drive = driveEnabled();
    const QModelIndex current = drive ? m_tree->currentIndex() : QModelIndex();
    const QString path = current.isValid() ? m_model->filePath(current) : QString();
    // SONGS itself is never renamed or deleted.
    const bool onEntry = !path.isEmpty() && !FileKind::isSongsFolder(m_work->root(), path);
    m_buttons->setDeleteEnabled(onEntry);
    for (QAction *action : {m_addFolderAction, m_addWavAction, m_addMidiAction})
        action->setEnabled(drive);
    // The isDir test is needed besides the name test: a folder can be called something.wav, and no
    // click can be made from it.
    m_makeClickAction->setEnabled(onEntry && !m_model->isDir(current) && FileKind::isWavFile(path));
    m_renameAction->setEnabled(onEntry);
    m_deleteAction->setEnabled(onEntry);
    m_revealAction->setEnabled(!path.isEmpty());
}

// Signals for folders as well as files; the last argument tells them apart. updateActions reads
// the tree's current index, not the index passed in here.
void AudioPanel::pressed(const QModelIndex &index)
{
    const QFileInfo info = m_model->fileInfo(index);
    const bool linkable = FileKind::canBeLinked(info);
    updateActions();
    emit filePressed(m_model->filePath(index), linkable, info.isFile());
}

// Gives an empty string when a folder or nothing is current, so a caller has to test for that
// before using the link.
QString AudioPanel::linkToCurrentFile() const
{
    const QModelIndex index = m_tree->currentIndex();
    if (!m_model->fileInfo(index).isFile())
        return QString();
    return SongFile::linkTo(m_work->root(), m_model->filePath(index));
}

// With nothing current it passes an empty path and false, leaving the choice of folder to
// TargetFolder. The result can be empty, and the callers then do nothing.
QString AudioPanel::copyTarget() const
{
    const QModelIndex index = m_tree->currentIndex();
    return TargetFolder::audioFolder(m_work->root(), index.isValid() ? m_model->filePath(index) : QString(),
                                     index.isValid() && m_model->isDir(index));
}

// Gives all the picked files the same target folder and hands them to copyFiles, the path that
// drops take too. audio is passed on to the name plan; it is true for ADD WAV and false for ADD
// MIDI.
void AudioPanel::copyInto(const QString &target, const QStringList &filters, bool audio)
{
    QFileDialog picker(nullptr);
    picker.setNameFilters(filters);
    picker.setFileMode(QFileDialog::ExistingFiles);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    QVector<Placement> placements;
    for (const QString &source : picker.selectedFiles())
        placements.append({source, target});
    copyFiles(placements, audio);
}

// A batch of copies as it goes from the name plan to the summary.
struct AudioPanel::CopyBatch {
    struct Copy {
        QString source;
        QString destination;
        // Set from the name plan. A copy where this is false can still go through the converter,
        // when its level has to change.
        bool convert = false;
        bool renamed = false; // a name of the plan's own, not the file's
    };
    QVector<NamePlan::Entry> plan;
    QVector<QPair<QString, OperationResult>> notMade; // dropped folders the drive refused
    bool several = false; // more than one file: Replace? offers "to all"
    QVector<Copy> copies;
    // The sum of the source sizes in bytes, not of the files written, which can differ after a
    // conversion. Both the progress and the decision to empty the trash rest on it.
    qint64 total = 0;
    std::optional<double> target; // the loudness copies are brought to
    // What the copy found, on the worker.
    QVector<OperationResult> failures;
    QVector<QPair<Copy, WavConverter::Decoded>> cutShort; // ended before the length they claim
    CopySummary summary; // what became of each file of the plan
    QString lastCopied;
};

// In placements the first part is a source file and the second its target folder. In folders the
// first part is the parent folder and the second the name of the folder to make in it. The method
// settles names and submits a job that makes folders and reads the drive; the copying itself
// starts later, from askAndCopy.
void AudioPanel::copyFiles(const QVector<Placement> &placements, bool audio, const QVector<Placement> &folders)
{
    // Shared ownership keeps the batch alive across the jobs and callbacks, which outlast this
    // call. Its parts are filled in turn: the plan here, notMade by the first job, copies and
    // total by askAndCopy, and the results by copyOnWorker, before copied reads them.
    auto batch = std::make_shared<CopyBatch>();
    batch->several = placements.size() > 1;
    batch->target = m_targetLufs;
    batch->summary = CopySummary(m_targetLufs.value_or(0.0));
    // The names the files take, settled and shown before anything is
    // copied where any differs from the file's own.
    QVector<QPair<QString, QString>> pairs;
    for (const Placement &placement : placements)
        pairs.append({placement.first, placement.second});
    batch->plan = NamePlan::make(pairs, audio);
    if (std::any_of(batch->plan.cbegin(), batch->plan.cend(), [](const NamePlan::Entry &entry) { return entry.renamed(); })) {
        NamePlanDialog dialog(batch->plan, QApplication::activeWindow());
        // Refusing the plan gives up the whole batch, including files whose names needed no
        // change. The message lists only the names that would have changed.
        if (dialog.exec() != QDialog::Accepted) {
            QStringList refused;
            for (const NamePlan::Entry &entry : batch->plan) {
                if (entry.renamed())
                    refused << QFileInfo(entry.source).fileName();
            }
            Asker::tell(wrongName(), Asker::refusedNames(refused));
            return;
        }
        batch->plan = dialog.plan();
    }
    // Which names are taken on the drive, and how many songs link each
    // file a copy would replace: read where the drive is read, before the
    // first question.
    QStringList destinations;
    QStringList sources;
    // Skipped entries are left out of both lists, so the drive is not asked about them. They stay
    // in the plan, because askAndCopy still has to enter them in the summary as left out.
    for (const NamePlan::Entry &entry : batch->plan) {
        if (!entry.skip) {
            destinations << entry.folder + QLatin1Char('/') + entry.name;
            sources << entry.source;
        }
    }
    const QString root = m_work->root();
    const QString runId = m_work->session()->runId();
    m_work->session()->submit(
        [root, runId, destinations, sources, folders, batch](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // Dropped folders first become audio folders; the files of one
            // that could not be made are left out, and it is told why.
            for (const Placement &folder : folders) {
                // Folders are made before the destinations are looked at. One that exists already
                // is kept, and the dropped files join what it holds, with the usual question where
                // a name is taken.
                const QString path = folder.first + QLatin1Char('/') + folder.second;
                if (QFileInfo(path).isDir())
                    continue;
                const OperationResult made = LibraryOperations::createAudioFolder(context.drive, folder.first, folder.second);
                if (made.isDone())
                    outcome.changed << path;
                else
                    batch->notMade.append({path, made});
            }
            // The sources' sizes too, for the room a copy needs: a source may
            // be on the drive itself.
            QVariantMap sizes;
            for (const QString &source : sources)
                sizes.insert(source, QFileInfo(source).size());
            QStringList taken;
            for (const QString &destination : destinations) {
                if (QFileInfo(destination).isFile())
                    taken << destination;
            }
            // Being in this map means that the name is taken, and the value is the number of songs
            // linking the file. value gives 0 for a file without links, so an unlinked file still
            // gets its entry and its question.
            QVariantMap found;
            const QHash<QString, int> links = LinkRename::linkCounts(root, taken);
            for (const QString &destination : taken)
                found.insert(destination, links.value(destination));
            // What this run deleted still takes room on the drive, for undo.
            const bool trash = QFileInfo(LibraryOperations::trashFolder(context.drive, runId)).isDir();
            // The callback reads this list by position: taken names, free bytes, source sizes.
            // Free space is -1 when this run has no trash folder, which tells askAndCopy that
            // there is nothing to empty.
            outcome.value = QVariantList{found, trash ? DriveSpace::of(context.drive.root()).freeBytes : qint64(-1), sizes};
            return outcome;
        },
        [self = QPointer<AudioPanel>(this), batch, root](const DriveSession::Outcome &outcome) {
            // The plan holds full paths on the drive it was made for, so the batch is dropped if
            // another drive is shown by now. It also ends here when the panel is gone or the job
            // failed.
            if (!self || root != self->m_work->root() || !outcome.result.isDone())
                return;
            const QVariantList found = outcome.value.toList();
            for (const auto &folder : qAsConst(batch->notMade)) {
                Asker::reportFailure(tr("The folder was not created."), folder.second);
                // Files bound for a folder that could not be made are taken out before the
                // questions start; the others go on. The match works because dropFiles joins
                // parent and name with a slash just as the job does.
                batch->plan.erase(std::remove_if(batch->plan.begin(), batch->plan.end(),
                                                 [&folder](const NamePlan::Entry &entry) { return entry.folder == folder.first; }),
                                  batch->plan.end());
            }
            self->askAndCopy(batch, found.value(0).toMap(), found.value(1).toLongLong(), found.value(2).toMap());
        });
}

void AudioPanel::askAndCopy(const std::shared_ptr<CopyBatch> &batch, const QVariantMap &taken, qint64 freeWithTrash,
                            const QVariantMap &sizes)
{
    // The value of always counts only once askAgain is false. If three names are taken and the
    // answers are Yes and then "Yes to all", the third is replaced unasked. A file whose name is
    // free is copied even after "No to all", since the answers are used only for taken names.
    Replace always = Replace::No;
    bool askAgain = true;
    for (const NamePlan::Entry &entry : batch->plan) {
        const QString &source = entry.source;
        const QString newName = entry.renamed() ? entry.name : QString();
        if (entry.skip) {
            batch->summary.add(QFileInfo(source).fileName(), newName, CopySummary::Outcome::LeftOut);
            continue;
        }
        const QString destination = entry.folder + QLatin1Char('/') + entry.name;
        if (taken.contains(destination)) {
            Replace answer = always;
            if (askAgain) {
                answer = askReplace(batch->several, replaceDetail(m_work->root(), destination, taken.value(destination).toInt()));
                if (answer == Replace::YesToAll || answer == Replace::NoToAll) {
                    always = answer;
                    askAgain = false;
                }
            }
            if (answer == Replace::No || answer == Replace::NoToAll) {
                batch->summary.add(QFileInfo(source).fileName(), newName, CopySummary::Outcome::LeftOut);
                continue;
            }
        }
        batch->copies.append({source, destination, entry.convert, entry.renamed()});
        // Only files that will really be copied add to the total, so those skipped or declined
        // neither stretch the progress nor cause the trash to be emptied.
        batch->total += sizes.value(source).toLongLong();
    }
    if (batch->copies.isEmpty())
        return;
    // Room the trash holds is needed: undo forgets now, and the copy empties
    // the trash first.
    const bool emptyTrash = freeWithTrash >= 0 && freeWithTrash < batch->total;
    // With 300 MB free and 500 MB to copy the trash goes; with 600 MB free it stays and undo keeps
    // working. Without a trash the free space is -1 and this is passed over. The undo stack is
    // cleared before the job starts, so no undo step can reach for a file that the worker is
    // deleting.
    if (emptyTrash) {
        qCDebug(lcAudioSide) << "emptying the trash to make room for" << batch->total << "bytes";
        m_work->document()->undoStack()->clear(); // nothing deleted can come back now
    }
    // The copies run on the drive's worker; the window goes on.
    WorkDialog *progress = WorkDialog::start(
        tr("Copying"), *m_work->session(),
        [batch, emptyTrash](const DriveSession::Context &context) { return copyOnWorker(*batch, emptyTrash, context); },
        [self = QPointer<AudioPanel>(this), batch](const DriveSession::Outcome &) {
            // The outcome is not looked at, because each file's result is kept in the batch. This
            // also runs after a cancel, when some files may already be on the drive.
            if (self)
                self->copied(*batch);
        });
    progress->setLabelText(QFileInfo(batch->copies.first().source).fileName());
}

// Runs on the drive's worker and uses no member of the panel, only the batch and the context, so
// the panel may go away meanwhile. A file that fails is noted and the next one is tried; only a
// cancel ends the loop early.
DriveSession::Outcome AudioPanel::copyOnWorker(CopyBatch &batch, bool emptyTrash, const DriveSession::Context &context)
{
    JobProgress &report = context.progress;
    DriveSession::Outcome outcome;
    QElapsedTimer clock;
    clock.start();
    // The trash can be large: emptied here, off the window's thread.
    if (emptyTrash)
        LibraryOperations::emptyTrash(context.drive, context.runId, false);
    const qint64 total = batch.total;
    qint64 before = 0;
    // Starting at -1000 lets the first call report at once, as 0 - (-1000) is already past the 50
    // ms limit.
    qint64 reported = -1000;
    for (const CopyBatch::Copy &copy : qAsConst(batch.copies)) {
        const QString name = QFileInfo(copy.source).fileName();
        const qint64 size = QFileInfo(copy.source).size();
        // Turns one file's progress into bytes of the whole batch. If a 40,000,000 byte source has
        // 250,000 of 1,000,000 frames done, it adds 10,000,000 to before. A length of 0 adds
        // nothing, which avoids a division by zero.
        const LibraryOperations::CopyProgress told = [&](qint64 done, qint64 of) {
            // A conversion counts frames: scale them to the file's bytes.
            const qint64 sum = before + (of > 0 ? qint64(double(done) / double(of) * double(size)) : 0);
            // Reports at most every 50 ms, so that a fast copy does not flood the window with
            // updates. The cancel check stays outside this condition and is made on each call.
            if (clock.elapsed() - reported >= 50) {
                reported = clock.elapsed();
                // The speed is the average since the job began, so time spent measuring or
                // emptying the trash lowers it. The floor of 0.001 s prevents a division by zero
                // in the first millisecond. With 100 of 250 MB done after 20 s it is 5 MB/s, which
                // leaves 30 s.
                const double speed = sum / std::max(0.001, reported / 1000.0);
                const qint64 left = speed > 0 ? qint64(double(total - sum) / speed) : 0;
                report.report(sum, total,
                              tr("%1\n%2 of %3 MB, %4 MB/s, %5 s left")
                                  .arg(name, megabytes(sum), megabytes(total), megabytes(qint64(speed)))
                                  .arg(left));
            }
            return !report.cancelled();
        };
        WavConverter::Decoded decoded;
        CopySummary::Level level;
        level.outcome = copy.convert ? CopySummary::Outcome::Converted : CopySummary::Outcome::Copied;
        // Loudness is measured only when a target is set and the file is sound: a WAV file or one
        // to be converted. MIDI files fall through and are copied as they are.
        if (batch.target && (copy.convert || copy.source.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))) {
            report.report(before, total, tr("%1\nMeasuring its loudness").arg(name));
            level = CopySummary::levelFor(AnalysisCache::get(copy.source, true), *batch.target);
            // levelFor does not know that the file is being converted. Its plain Copied is changed
            // to Converted so that the summary tells of the conversion; its other outcomes are
            // kept.
            if (level.outcome == CopySummary::Outcome::Copied && copy.convert)
                level.outcome = CopySummary::Outcome::Converted;
        }
        // A WAV file that needs a new level is sent through the converter too, because copyFile
        // cannot change samples. After a plain copy decoded keeps its defaults, and a declared
        // length of -1 makes isShort false.
        const OperationResult result =
            copy.convert || level.gainDb != 0.0
                ? WavConverter::convert(context.drive, copy.source, copy.destination, told, &decoded, level.gainDb)
                : LibraryOperations::copyFile(context.drive, copy.source, copy.destination, told);
        if (result.isDone() && decoded.isShort())
            batch.cutShort.append({copy, decoded});
        // Counted for failed files too, so the progress can still reach the total when some are
        // not copied.
        before += size;
        const QString newName = copy.renamed ? QFileInfo(copy.destination).fileName() : QString();
        // The loop variable refers to an element inside batch.copies, so the distance from
        // constData is its index: a cancel in the third of five files marks indexes 2, 3 and 4.
        // This holds only while the vector is not changed during the loop. Files finished earlier
        // keep their results and stay on the drive.
        if (result.reason() == OperationResult::Cancelled) {
            // This one and the rest were not copied.
            for (int rest = int(&copy - batch.copies.constData()); rest < batch.copies.size(); ++rest) {
                const CopyBatch::Copy &left = batch.copies.at(rest);
                batch.summary.add(QFileInfo(left.source).fileName(),
                                  left.renamed ? QFileInfo(left.destination).fileName() : QString(),
                                  CopySummary::Outcome::Cancelled, left.convert);
            }
            return outcome;
        }
        if (!result.isDone()) {
            batch.failures.append(result);
            batch.summary.add(QFileInfo(copy.source).fileName(), newName, CopySummary::Outcome::Failed, copy.convert);
        } else {
            batch.summary.add(QFileInfo(copy.source).fileName(), newName, level, copy.convert);
            batch.lastCopied = copy.destination;
            outcome.changed.append(copy.destination);
        }
    }
    return outcome;
}

// Speaks of the batch in a fixed order: failures first, then the summary, then a question for each
// source that ended early, and last the tree moves to the newest copy. The dialogs are modal, so
// they follow one another.
void AudioPanel::copied(const CopyBatch &batch)
{
    for (const OperationResult &failure : batch.failures) {
        // A copy lands under its name only once it is whole, so a pull
        // leaves the drive as it was before this file.
        if (failure.reason() == OperationResult::DriveGone)
            Asker::tell(tr("The file was not copied.\n%1\n%2")
                            .arg(QDir::toNativeSeparators(failure.path()), driveGoneDuringCopy()));
        else
            Asker::reportFailure(tr("The file was not copied."), failure);
    }
    // One summary of a batch where more happened than plain copies.
    if (batch.summary.worthTelling())
        Asker::tell(batch.summary.text());
    // The last copy that succeeded, or empty if none did. It is cleared when the user declines
    // that very copy, so that the tree is not sent to a file about to be removed.
    QString shown = batch.lastCopied;
    for (const auto &found : batch.cutShort) {
        // Turns frames into milliseconds: 432000 frames at 48000 Hz give 9000, or 9 seconds. The
        // factor 1000 is applied in 64 bits before the division, which keeps fractions of a
        // second, and a rate of 0 gives 0 rather than a division by zero.
        const auto time = [rate = found.second.rate](qint64 frames) {
            return TimeText::minutesAndSeconds(rate > 0 ? quint64(frames) * 1000 / quint64(rate) : 0);
        };
        if (Asker::confirm(tr("Shorter than it claims"),
                           tr("\"%1\" is shorter than it claims: its sound ends after %2 of %3, so it may "
                              "be cut off. The copy on the drive ends there too.\nKeep the copy?")
                               .arg(QFileInfo(found.first.source).fileName(), time(found.second.held),
                                    time(found.second.declared))))
            continue;
        const QString copy = found.first.destination;
        if (shown == copy)
            shown.clear();
        // The removal is a job of its own, so the next question does not wait for it. Its lambdas
        // capture only the path and do not need the panel to exist when they run.
        m_work->session()->submit(
            [copy](const DriveSession::Context &context) {
                DriveSession::Outcome outcome;
                outcome.result = LibraryOperations::remove(context.drive, copy);
                outcome.changed = QStringList(copy);
                return outcome;
            },
            [](const DriveSession::Outcome &outcome) {
                Asker::reportFailure(tr("The copy was not removed."), outcome.result);
            });
    }
    if (!shown.isEmpty())
        showEntry(shown);
}

void AudioPanel::showMidiHint()
{
    if (m_dontShowMidiHint)
        return;
    QMessageBox box;
    box.setText(midiHint());
    box.addButton(QMessageBox::Ok);
    auto *dontShow = new QCheckBox(tr("Do not show this message again"));
    box.setCheckBox(dontShow);
    // The check box is the context of the connection, and the message box takes ownership of it,
    // so the connection ends with the box. The flag is set at the moment of ticking, while the
    // message is still open.
    connect(dontShow, &QCheckBox::stateChanged, dontShow, [this](int state) {
        if (state == Qt::Checked)
            m_dontShowMidiHint = true;
    });
    box.exec();
}

// Returns true for the four drag and drop events, even where the files are refused, and false for
// any other event, which is left to its usual handling.
bool AudioPanel::dragEvent(QEvent *event)
{
    // The folder under the pointer, or the folder of the file under it.
    auto targetAt = [this](const QPoint &position) {
        // Over empty space the index is invalid and its path empty, so there is no target there
        // and a drop has no effect.
        const QModelIndex index = m_tree->indexAt(position);
        const QString path = m_model->filePath(index);
        return path.isEmpty() ? QString() : TargetFolder::audioFolder(m_work->root(), path, m_model->isDir(index));
    };
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Files are taken wherever they enter: a drag refused on entering
        // hears nothing more, not even when it moves on onto a folder. Each
        // move then says whether the place under the pointer takes them.
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const QString target = drag->mimeData()->hasUrls() ? targetAt(FolderTree::dropPosition(drag)) : QString();
        if (!target.isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // The mark goes on the folder that would receive the files, so while the pointer is over a
        // file its folder is marked instead.
        m_tree->setDropMark(target.isEmpty() ? QModelIndex() : m_model->index(target));
        return true;
    }
    case QEvent::DragLeave:
        m_tree->clearDropMark();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        m_tree->clearDropMark();
        const QString target = targetAt(FolderTree::dropPosition(drop));
        if (target.isEmpty() || !drop->mimeData()->hasUrls())
            return true;
        drop->acceptProposedAction();
        // The mime data belongs to the drag and may be gone when the timer fires, so the addresses
        // are copied out now. The target is kept as a path for a like reason: a model index could
        // be out of date by then.
        const QList<QUrl> urls = drop->mimeData()->urls();
        // Asked after the drop has ended, as the file manager expects.
        QTimer::singleShot(0, this, [this, urls, target] { dropFiles(urls, target); });
        return true;
    }
    default:
        return false;
    }
}

void AudioPanel::dropFiles(const QList<QUrl> &urls, const QString &target)
{
    QVector<Placement> placements;
    QVector<Placement> folders;
    for (const QUrl &url : urls) {
        // Web addresses and entries that no longer exist are passed over, and the rest of the drop
        // goes on.
        const QFileInfo entry(url.toLocalFile());
        if (!url.isLocalFile() || !entry.exists())
            continue;
        if (entry.isDir()) {
            // A folder becomes an audio folder of its own, holding its files.
            folders.append({target, entry.fileName()});
            const QString folder = target + QLatin1Char('/') + entry.fileName();
            // Looks only at the files directly inside the dropped folder, in name order. Its
            // subfolders are not entered.
            for (const QFileInfo &file : QDir(entry.filePath()).entryInfoList(QDir::Files, QDir::Name)) {
                if (isDroppable(file))
                    placements.append({file.filePath(), folder});
            }
        } else if (isDroppable(entry)) {
            placements.append({entry.filePath(), target});
        }
    }
    const bool midi = std::any_of(placements.cbegin(), placements.cend(), [](const Placement &placement) {
        return placement.first.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive);
    });
    // Shown once for the whole drop, however many MIDI files it holds, and before the copy begins,
    // since the message waits for its OK.
    if (midi)
        showMidiHint();
    // Folders are made only as part of a copy: a dropped folder is not created when the drop
    // brings no file that can be placed.
    if (!placements.isEmpty())
        copyFiles(placements, true, folders);
}

void AudioPanel::renameAudioEntry()
{
    // Anything below SONGS, as DELETE: never SONGS itself. Only what the
    // model lists is looked at here.
    const QString drive = m_work->root();
    const QModelIndex index = m_tree->currentIndex();
    const QString path = m_model->filePath(index);
    // The slash after SONGS keeps out the folder itself, whose path ends without one, as well as
    // neighbours whose names merely start with SONGS.
    if (!index.isValid() || !path.startsWith(drive + QLatin1String("SONGS/")))
        return;
    const bool isFolder = m_model->isDir(index);
    const QString oldName = QFileInfo(path).fileName();
    FileDialog dialog;
    dialog.setWindowTitle(tr("Rename"));
    dialog.setText(oldName);
    dialog.setAcceptText(tr("RENAME"));
    // Leaving the name as it was counts as a cancel, so no job is started and no question asked.
    if (dialog.exec() != QDialog::Accepted || dialog.text() == oldName)
        return;
    const QString name = dialog.text();
    if (!NameRules::isValidName(name)) {
        Asker::tell(wrongName(), Asker::refusedNames({name}));
        return;
    }
    if (!LinkRename::keepsItsKind(oldName, isFolder, name)) {
        Asker::tell(
            tr("The new name must end in .%1, as the old one does. Action canceled").arg(QFileInfo(oldName).suffix()));
        return;
    }
    // The songs and the MIDI file are looked for where the drive is read;
    // the question comes with the answer.
    m_work->session()->submit(
        [drive, path](const DriveSession::Context &) {
            DriveSession::Outcome outcome;
            const QFileInfo entry(path);
            // The companion MIDI path is put first, empty when there is none, and the linking
            // songs follow; confirmRename relies on that order. If the entry has vanished from the
            // drive the value stays null, and the callback then drops the rename.
            if (entry.exists())
                outcome.value = QStringList(LinkRename::companionMidi(entry)) + LinkRename::linkingSongs(drive, path);
            return outcome;
        },
        [self = QPointer<AudioPanel>(this), drive, path, name](const DriveSession::Outcome &outcome) {
            if (self && drive == self->m_work->root() && outcome.result.isDone() && !outcome.value.isNull())
                self->confirmRename(path, name, outcome.value.toStringList());
        });
}

void AudioPanel::confirmRename(const QString &path, const QString &name, const QStringList &midiAndSongs)
{
    // The list has at least one element, because the job puts the MIDI entry in front even when it
    // is empty. A list of an empty string and two songs therefore means no MIDI file and two songs
    // to change.
    const QString midi = midiAndSongs.first();
    const QStringList songs = midiAndSongs.mid(1);
    QString question = songs.isEmpty() ? tr("No song links it.")
        : songs.size() == 1            ? tr("1 song links it and will be changed to the new name.")
                                       : tr("%1 songs link it and will be changed to the new name.").arg(songs.size());
    if (!midi.isEmpty())
        question += tr("\nIts MIDI file %1 is renamed with it.").arg(QFileInfo(midi).fileName());
    // Nothing has been changed up to this point. On a yes the document gets the songs found by the
    // job, the same ones that the question counted.
    if (Asker::confirm(tr("Rename?"),
                       tr("Rename \"%1\" to \"%2\"?\n%3").arg(QFileInfo(path).fileName(), name, question)))
        m_work->document()->renameLinked(path, name, songs);
}

QString AudioPanel::emptyFolderText() const
{
    return tr("No audio files yet: drop WAV files here, or use ADD WAV.");
}

// The one entry point for the buttons and for the menu actions that match them. An empty target or
// path ends a case without a message.
void AudioPanel::slFileSystemWav(WavButton::Action action)
{
    switch (action) {
    case WavButton::AddFolder: {
        // With a file current, the new folder goes beside it.
        const QString base = copyTarget();
        if (base.isEmpty())
            return;
        // The entries arrive through a callback, and the name is asked for only then. base is
        // captured by value, so the folder is made where the user asked for it even if another
        // entry has become current.
        listThen(base, [this, base](const QFileInfoList &entries) {
            if (const auto name
                = Asker::folderName(entries, tr("New folder in %1:").arg(QDir(m_work->root()).relativeFilePath(base))))
                m_work->document()->createAudioFolder(base, *name);
        });
        break;
    }
    case WavButton::AddWav: {
        const QString target = copyTarget();
        if (!target.isEmpty())
            copyInto(target,
                     {QStringLiteral("*.wav"),
                      tr("Other audio files, made WAV files (*.flac *.aif *.aiff *.aifc *.ogg *.oga *.mp3)")},
                     true);
        break;
    }
    case WavButton::AddMidi: {
        // The hint comes before the file picker, because it tells how the MIDI file has to be
        // named to be used.
        showMidiHint();
        const QString target = copyTarget();
        if (!target.isEmpty())
            copyInto(target, {QStringLiteral("*.mid")}, false);
        break;
    }
    case WavButton::Delete: {
        const QString path = m_model->filePath(m_tree->currentIndex());
        // SONGS itself is never deleted (its button is off while it is current).
        if (path.isEmpty() || FileKind::isSongsFolder(m_work->root(), path))
            return;
        // Both sets of texts are handed over, the first worded for a folder and the second for a
        // file. Each holds the title, the question and what is said if the deletion fails.
        deleteAfterAsking(path,
                          {tr("Delete folder?"),
                           tr("Deleting a folder can affect playlists.\r\nAre you sure you want to delete the folder?"),
                           tr("The folder was not deleted.")},
                          {tr("Delete file?"),
                           tr("Deleting a file can affect playlists.\r\nAre you sure you want to delete the file?"),
                           tr("The file was not deleted.")});
        break;
    }
    }
}
