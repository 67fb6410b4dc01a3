/*
 * Makes a click for a song or a lone WAV file, or resamples a song's T2 to T1's rate. Both start
 * with a read on the session's worker into a SongRead, go on in the window with checks and
 * questions, and end in writeAndLink(), which writes on the worker again. written() then tells a
 * failure or pushes one Undo step. What passes between the stages lives in shared pointers held by
 * the lambdas, not in members, and an answer to a read is dropped when this object is gone or the
 * drive's root has changed.
 */
#include "panels/clickwork.h"

#include "clicks/clickfile.h"
#include "library/libraryoperations.h"
#include "library/linkrename.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "songs/songfile.h"
#include "widgets/dialog.h"
#include "widgets/makeclickdialog.h"
#include "widgets/workdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <memory>

// A song as read on the worker: its content and its tracks' files.
struct ClickWork::SongRead {
    SongFile::Content content;
    // Full paths on the drive, where content.track1 and content.track2 hold the links as the song
    // has them. For a lone WAV file, track1 is that file and content stays as constructed.
    QString track1;
    QString track2;
    // Left as constructed when the link does not resolve; the later isValid() tests count on that.
    ClickFile::Shape shape1;
    ClickFile::Shape shape2;
    // T2's file, when it is there and no other song links it: a new click
    // may replace it.
    QString replaceable;
};

namespace {

// T2's file, when it is there and the song alone links it.
QString replaceableClick(const QString &root, const QString &song, const SongFile::Content &content)
{
    if (content.track2.isEmpty() || !SongFile::resolves(root, content.track2))
        return QString();
    const QString click = QDir::cleanPath(SongFile::resolve(root, content.track2));
    const QStringList linking = LinkRename::linkingSongs(root, click);
    // One linking song is not enough, it must also be this one. If songs A and B both link the
    // click, the size is 2 and the result is empty, so B keeps its file.
    return linking.size() == 1 && LibraryOperations::isSameFile(linking.first(), song) ? click : QString();
}

// Make Click on a song that has a click of its own: replace it, keep both,
// or make nothing.
enum class OldClick { Replace, Keep, Cancel };
OldClick askAboutOldClick(const QString &root, const QString &click)
{
    Dialog dialog(nullptr);
    dialog.setWindowTitle(ClickWork::tr("Replace the click?"));
    dialog.setText(ClickWork::tr("This song has a click already. Replace it with the new one, or keep both?"));
    const QFileInfo file(click);
    // The root ends in a slash, so cutting its length leaves a folder relative to the drive: with
    // root "E:/", "E:/SONGS/ROCK/click.wav" is shown as "click.wav" in "SONGS\ROCK" on Windows.
    dialog.setDetail(ClickWork::tr("\"%1\" in %2 goes to the trash; Undo brings it back.")
                         .arg(file.fileName(), QDir::toNativeSeparators(file.path().mid(root.size()))));
    dialog.setAcceptText(ClickWork::tr("Replace"));
    // Must differ from QDialog::Rejected (0) and QDialog::Accepted (1), or exec() could not tell
    // the choices apart.
    enum { KeepBoth = 2 };
    dialog.addChoice(ClickWork::tr("Keep Both"), KeepBoth);
    switch (dialog.exec()) {
    case QDialog::Accepted:
        return OldClick::Replace;
    case KeepBoth:
        return OldClick::Keep;
    }
    // Closing the dialog lands here too, so no answer means no click.
    return OldClick::Cancel;
}

} // namespace

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

ClickWork::ClickWork(DriveWork *work, QWidget *window)
    : QObject(window)
    , m_work(work)
    , m_window(window)
{
}

// The empty argument tells make() which source it has; just one of the two is given.
void ClickWork::makeForSong(const QString &song)
{
    make(song, QString());
}

void ClickWork::makeForWav(const QString &wav)
{
    make(QString(), wav);
}

// The job uses copies of the paths and the shared SongRead, not this object, which may be deleted
// while the worker reads. The answer runs after the job has filled the record.
void ClickWork::make(const QString &song, const QString &wav)
{
    const QString root = m_work->root();
    auto read = std::make_shared<SongRead>();
    // Read on the drive's worker; the dialog opens when the answer comes.
    m_work->session()->submit(
        [=](const DriveSession::Context &) {
            if (!song.isEmpty()) {
                read->content = SongFile::read(song);
                read->track1 = SongFile::resolve(root, read->content.track1);
                read->replaceable = replaceableClick(root, song, read->content);
            } else {
                read->track1 = wav;
            }
            // Turns the full path back into a link: with root "E:/", "E:/SONGS/A.WAV" cut at 2
            // gives "/SONGS/A.WAV". The slash stays because one less than the root's length is
            // cut.
            if (SongFile::resolves(root, read->track1.mid(root.size() - 1)))
                read->shape1 = ClickFile::shapeOf(read->track1);
            return DriveSession::Outcome();
        },
        [self = QPointer<ClickWork>(this), song, wav, read, root](const DriveSession::Outcome &outcome) {
            // self is tested first, as the root is read through it. Paths read from one drive must
            // not be used on another that has taken its place.
            if (self && root == self->m_work->root())
                self->makeFromRead(song, wav, *read, outcome.result);
        });
}

void ClickWork::makeFromRead(const QString &song, const QString &wav, const SongRead &read,
                             const OperationResult &result)
{
    if (!Asker::reportFailure(tr("The click was not made."), result))
        return;
    // Comes before the shape test: an unread song has no usable T1 either, and would get the
    // advice to link T1.
    if (!song.isEmpty() && !read.content.opened) {
        Asker::tell(tr("The song %1 could not be read.").arg(shown(song)));
        return;
    }
    if (!read.shape1.isValid()) {
        Asker::tell(song.isEmpty() ? tr("%1 cannot be played, so no click can be made for it.").arg(shown(wav))
                                   : tr("The song's T1 links no WAV file that plays. Link T1 first, "
                                        "then make its click."));
        return;
    }
    MakeClickDialog dialog(read.track1, read.shape1, m_work->root() + QLatin1String("SONGS"), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;

    ClickFile::Linked linked;
    linked.song = song;
    linked.before = read.content;
    // Asked after the dialog was accepted and before anything is written, so Cancel leaves the
    // drive as it was. Keep leaves linked.replaced empty, and the old click is not moved. A lone
    // WAV file has no replaceable click and skips the question.
    if (!read.replaceable.isEmpty()) {
        const OldClick answer = askAboutOldClick(m_work->root(), read.replaceable);
        if (answer == OldClick::Cancel)
            return;
        if (answer == OldClick::Replace)
            linked.replaced = read.replaceable;
    }
    // Copied out of the dialog because the writer runs later on the worker, when this function may
    // have returned and its dialog is gone.
    const ClickMaker::Settings settings = dialog.settings();
    const ClickFile::Shape shape = read.shape1;
    linked.writer = [settings, shape](const ChosenDrive &drive, const QString &path) {
        return ClickFile::write(drive, path, settings, shape);
    };
    const QString track1 = read.track1;
    const QString folder = dialog.folder();
    writeAndLink(
        linked, [track1, folder] { return ClickFile::pathFor(track1, folder); }, tr("Making the click"),
        tr("The click was not made."), tr("Make Click"));
}

// Both lambdas share one Linked: the job fills in what is known only on the drive, and the answer
// reads it to build the Undo step. The caller's record is not updated.
void ClickWork::writeAndLink(ClickFile::Linked linked, const std::function<QString()> &place, const QString &working,
                             const QString &failure, const QString &undoText, const std::function<void(bool made)> &done)
{
    // The click's free name is settled on the worker, where the drive is read.
    auto made = std::make_shared<ClickFile::Linked>(std::move(linked));
    made->place = place;
    WorkDialog *progress = WorkDialog::start(
        working, *m_work->session(),
        [made](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // Needed only when an old click has to go, and set before make(), which gets the
            // record with it.
            if (!made->replaced.isEmpty())
                made->trash = LibraryOperations::trashFolder(context.drive, context.runId);
            outcome.result = ClickFile::make(context.drive, *made);
            // Read after make(), since the click's path is settled there from place.
            outcome.changed = QStringList(made->click);
            if (!made->song.isEmpty())
                outcome.changed << made->song;
            if (!made->replaced.isEmpty())
                outcome.changed << made->replaced;
            return outcome;
        },
        [self = QPointer<ClickWork>(this), made, failure, undoText, done](const DriveSession::Outcome &outcome) {
            // written() speaks before done is called. With this object gone it is skipped and done
            // still gets its answer, false.
            const bool linked = self && self->written(*made, outcome.result, failure, undoText);
            if (done)
                done(linked);
        });
    // A click half written is no click: it runs to its end.
    progress->setCancelButton(nullptr);
}

bool ClickWork::written(const ClickFile::Linked &done, const OperationResult &result, const QString &failure,
                        const QString &undoText)
{
    // Tested before the general failure so that the user learns that trying again can help.
    if (result.reason() == OperationResult::ChangedElsewhere) {
        Asker::tell(tr("The song file was changed on the drive after it was read, so nothing was changed. "
                       "Try again."));
        return false;
    }
    if (!Asker::reportFailure(failure, result))
        return false;
    QStringList changed(done.click);
    if (!done.song.isEmpty())
        changed << done.song;
    if (!done.replaced.isEmpty())
        changed << done.replaced;
    // Undo and Redo share one record: where the old click went changes with
    // each Redo.
    auto step = std::make_shared<ClickFile::Linked>(done);
    // The first function undoes, the second does it again. They hold the record alone, so the step
    // does not depend on this object staying alive.
    m_work->push(undoText,
                 {{[step](const ChosenDrive &drive) { return ClickFile::unmake(drive, *step); },
                   [step](const ChosenDrive &drive) { return ClickFile::make(drive, *step); }}},
                 changed);
    // Sent after the push, and not for a lone WAV file, where no song has changed.
    if (!done.song.isEmpty())
        emit songChanged(done.song);
    return true;
}

void ClickWork::matchRate(const QString &song, const std::function<void(bool matched)> &done)
{
    const QString root = m_work->root();
    auto read = std::make_shared<SongRead>();
    // Read on the drive's worker; it goes on when the answer comes.
    m_work->session()->submit(
        [=](const DriveSession::Context &) {
            read->content = SongFile::read(song);
            read->track1 = SongFile::resolve(root, read->content.track1);
            read->track2 = SongFile::resolve(root, read->content.track2);
            // Both links must resolve before either file is looked at; with one missing, both
            // shapes stay unset and matchFromRead() refuses.
            if (SongFile::resolves(root, read->content.track1) && SongFile::resolves(root, read->content.track2)) {
                read->shape1 = ClickFile::shapeOf(read->track1);
                read->shape2 = ClickFile::shapeOf(read->track2);
            }
            read->replaceable = replaceableClick(root, song, read->content);
            return DriveSession::Outcome();
        },
        [self = QPointer<ClickWork>(this), song, read, root, done](const DriveSession::Outcome &outcome) {
            // Unlike make(), this has a caller that may be waiting, so a dropped read is answered
            // with false instead of silence.
            if (self && root == self->m_work->root())
                self->matchFromRead(song, *read, outcome.result, done);
            else if (done)
                done(false);
        });
}

void ClickWork::matchFromRead(const QString &song, const SongRead &read, const OperationResult &result,
                              const std::function<void(bool matched)> &done)
{
    // Ends a refusal in one place: the reason first, then done. An empty reason means that
    // reportFailure() has already spoken.
    const auto refuse = [&done](const QString &why) {
        if (!why.isEmpty())
            Asker::tell(why);
        if (done)
            done(false);
    };
    if (!Asker::reportFailure(tr("The click was not matched."), result))
        return refuse(QString());
    if (!read.shape1.isValid() || !read.shape2.isValid())
        return refuse(tr("Both of the song's tracks must link WAV files that play before T2 can be "
                         "matched to T1's rate."));
    // With T1 at 48000 Hz and T2 at 44100 Hz, T2 is resampled to 48000; with both at 48000 there
    // is nothing to do, and no file is written.
    if (read.shape1.rate == read.shape2.rate)
        return refuse(tr("T1 and T2 are both at %1 Hz: there is no rate to match.").arg(read.shape1.rate));
    ClickFile::Linked linked;
    linked.song = song;
    linked.before = read.content;
    const QString source = read.track2;
    const int rate = read.shape1.rate;
    linked.writer = [source, rate](const ChosenDrive &drive, const QString &path) {
        return ClickFile::resample(drive, source, rate, path);
    };
    // The click at the wrong rate is of no more use: once the new one is
    // linked it goes to the trash (Undo brings it back), unless another
    // song links it.
    linked.replaced = read.replaceable;
    // From here done belongs to writeAndLink(), which calls it when the write has been answered;
    // the refusals above have called it themselves.
    writeAndLink(
        linked, [source, rate] { return ClickFile::resampledPathFor(source, rate); }, tr("Matching the click's rate"),
        tr("The click was not matched."), tr("Match T1's Rate"), done);
}
