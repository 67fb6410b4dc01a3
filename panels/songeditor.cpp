/*
 * Shows the two track links and the Play Next state of one song, and writes changes to them back
 * to its file. show reads the song on the drive session and showSong fills the editors;
 * m_shownSong keeps that content as the base for later saves. The link, Play Next and clear
 * methods all go through saveAs, which checks the request and queues the write, and saved then
 * handles the answer and runs the caller's callback. m_showTicket grows with each show or clear,
 * so a late answer can tell that the editors have moved on.
 */
#include "panels/songeditor.h"

#include "library/libraryoperations.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "songs/filekind.h"
#include "widgets/clicktrack.h"
#include "widgets/playbacktrack.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

SongEditor::SongEditor(DriveWork *work, QWidget *parent)
    : QWidget(parent)
    , m_work(work)
{
    m_playBackTrack = new PlayBackTrack;
    m_clickTrack = new ClickTrack;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_playBackTrack);
    column->addWidget(m_clickTrack);
    connect(m_playBackTrack, &PlayBackTrack::keyPress, this, &SongEditor::track1LinkWanted);
    connect(m_clickTrack, &ClickTrack::keyPress, this, &SongEditor::track2LinkWanted);
    connect(m_playBackTrack, &PlayBackTrack::changeNextPlay, this, &SongEditor::playNextClicked);
    // A WAV file dragged onto either editor links it there; the fields
    // themselves take no drop, so the editor gets it.
    for (QWidget *editor : {static_cast<QWidget *>(m_playBackTrack), static_cast<QWidget *>(m_clickTrack)}) {
        editor->setAcceptDrops(true);
        editor->installEventFilter(this);
        for (QLineEdit *field : editor->findChildren<QLineEdit *>())
            field->setAcceptDrops(false);
    }
}

namespace {

// The one WAV file a drag carries; empty for anything else.
QString droppedWav(const QMimeData *mime)
{
    // Several files at once, or a web address, give an empty path, since one track takes one local
    // file.
    if (!mime || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
        return QString();
    const QString path = mime->urls().first().toLocalFile();
    return FileKind::isWavFile(QFileInfo(path).fileName()) ? path : QString();
}

} // namespace

bool SongEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The track number doubles as the filter: 0 means the event belongs to neither editor and is
    // passed on.
    const int track = watched == m_playBackTrack ? 1 : watched == m_clickTrack ? 2 : 0;
    if (track == 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter and move events both derive from QDropEvent in Qt, so one cast serves both.
        auto *drag = static_cast<QDropEvent *>(event);
        const bool takes = static_cast<QWidget *>(watched)->isEnabled() && !droppedWav(drag->mimeData()).isEmpty();
        if (takes) {
            // Copy is set whatever the source proposes: after a move, the source could delete the
            // file that the song now links to.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returning true ends the handling here, so the editor's own handlers cannot change the
        // answer just given.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedWav(drop->mimeData());
        if (path.isEmpty())
            return true;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // After the drag has ended: the save may ask questions.
        QTimer::singleShot(0, this, [this, track, path] { emit wavDropped(track, path); });
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// The root is also kept here, because show and tellFiles resolve links against it. The song on
// show is not read again.
void SongEditor::setDrive(const QString &root)
{
    m_root = root;
    m_clickTrack->setDrive(root);
    m_playBackTrack->setDrive(root);
}

void SongEditor::show(const QString &path)
{
    // Taken before the empty path is looked at, so showing nothing also drops a read still under
    // way.
    const quint64 ticket = ++m_showTicket;
    if (path.isEmpty()) {
        showSong(QString(), SongFile::Content(), false, false);
        return;
    }
    // Read on the drive's worker; until it answers, nothing can be edited
    // (an edit would go to the song shown before).
    m_playBackTrack->setEnabled(false);
    m_clickTrack->setEnabled(false);
    struct Read {
        SongFile::Content song;
        bool track1Resolves = false;
        bool track2Resolves = false;
    };
    // Shared by both steps: the worker fills it, and the window's thread reads it once the work is
    // done. It lives as long as either step holds it.
    auto read = std::make_shared<Read>();
    const QString root = m_root;
    m_work->session()->submit(
        [path, root, read](const DriveSession::Context &) {
            read->song = SongFile::read(path);
            read->track1Resolves = SongFile::resolves(root, read->song.track1);
            read->track2Resolves = SongFile::resolves(root, read->song.track2);
            return DriveSession::Outcome();
        },
        [this, ticket, path, read](const DriveSession::Outcome &) {
            if (ticket == m_showTicket) // else another song was pressed since
                showSong(path, read->song, read->track1Resolves, read->track2Resolves);
        });
}

void SongEditor::showSong(const QString &path, const SongFile::Content &song, bool track1Resolves,
                          bool track2Resolves)
{
    // A file that did not open leaves the path empty. saveAs then finds that its song is not the
    // one shown, and writes nothing.
    m_shownSongPath = song.opened ? path : QString();
    m_shownSong = song;

    const bool track1Ok = m_playBackTrack->showLink(song.track1, track1Resolves);
    m_playBackTrack->setPlayNext(song.playNext);
    m_playBackTrack->setEnabled(song.opened);
    // T2 can be used only beside a T1 link. This reads the link back from the T1 editor, so
    // showLink must have run on it first.
    m_clickTrack->setEnabled(!m_playBackTrack->link().isEmpty() && song.opened);
    const bool track2Ok = m_clickTrack->showLink(song.track2, track2Resolves);
    // One link that fails its check makes the whole song unplayable.
    emit playableChanged(track1Ok && track2Ok);
    tellFiles();
}

void SongEditor::clear()
{
    ++m_showTicket; // a song still being read is not shown
    m_shownSongPath.clear();
    m_shownSong = SongFile::Content();
    m_playBackTrack->setLink(QString());
    m_playBackTrack->setPlayNext(false);
    m_playBackTrack->setEnabled(false);
    m_clickTrack->setLink(QString());
    m_clickTrack->setEnabled(false);
    emit playableChanged(false);
    tellFiles();
}

bool SongEditor::isShowing() const
{
    // The enabled state of T1 serves as the flag, so this is also false while a song is being read
    // or saved.
    return m_playBackTrack->isEnabled();
}

QString SongEditor::link1() const
{
    return m_playBackTrack->link();
}

QString SongEditor::link2() const
{
    return m_clickTrack->link();
}

void SongEditor::setAddLinkEnabled(bool enabled)
{
    m_playBackTrack->setAddLinkEnabled(enabled);
    m_clickTrack->setAddLinkEnabled(enabled);
}

void SongEditor::tellFiles()
{
    emit filesChanged({SongFile::resolve(m_root, m_playBackTrack->link()), SongFile::resolve(m_root, m_clickTrack->link())});
}

void SongEditor::linkTrack1(const QString &songPath, const QString &link)
{
    // With no link given nothing is saved; the files of the present links are announced again.
    if (link.isEmpty()) {
        tellFiles();
        return;
    }
    // Play Next and the T2 link are taken from the editors as they stand, since a save writes all
    // three values. The new link enters its field only after the save has worked.
    saveAs(songPath, m_playBackTrack->isPlayNext(), link, m_clickTrack->link(), [this, link](bool saved) {
        if (saved)
            m_playBackTrack->setLink(link);
    });
}

void SongEditor::linkTrack2(const QString &songPath, const QString &link)
{
    if (link.isEmpty()) {
        tellFiles();
        return;
    }
    // The same as for T1 with the roles changed: the T1 link is written again as it stands.
    saveAs(songPath, m_playBackTrack->isPlayNext(), m_playBackTrack->link(), link, [this, link](bool saved) {
        if (saved)
            m_clickTrack->setLink(link);
    });
}

void SongEditor::savePlayNext(const QString &songPath)
{
    // The click has already changed the box. After a failed save m_shownSong still holds the old
    // state, and the box goes back to it.
    saveAs(songPath, m_playBackTrack->isPlayNext(), m_playBackTrack->link(), m_clickTrack->link(), [this](bool saved) {
        if (!saved)
            m_playBackTrack->setPlayNext(m_shownSong.playNext);
    });
}

void SongEditor::clearLinks(const QString &songPath, bool both)
{
    // T2 is cleared either way. With both false, a song with links A and B is saved with A and an
    // empty T2.
    saveAs(songPath, m_playBackTrack->isPlayNext(), both ? QString() : m_playBackTrack->link(), QString(),
           [this](bool saved) {
               // Shown again as read: the links cleared, and what they leave.
               if (saved)
                   emit showAgainWanted();
           });
}

void SongEditor::saveAs(const QString &path, bool playNext, const QString &track1, const QString &track2,
                        const std::function<void(bool saved)> &shown)
{
    if (path.isEmpty()) {
        // Copied before clear, which empties the member; tellIfDriveGone still needs the path.
        const QString wasShown = m_shownSongPath;
        clear();
        if (!wasShown.isEmpty())
            tellIfDriveGone(wasShown);
        return;
    }
    // Only a song file is ever written: the playlist side also lists WAV and
    // MIDI files, which open like songs but must never be overwritten.
    if (!FileKind::isSongFileName(path)) {
        Asker::tell(tr("Only song files (.qel) are saved; this file was left as it is."));
        // The callback hears of the refusal, so that savePlayNext can put its box back.
        shown(false);
        return;
    }
    // One check over the two links joined finds whether anything is wrong. The loop below then
    // picks out which of them to name.
    const QString unstorable = SongFile::unstorableCharacters(track1 + track2);
    if (!unstorable.isEmpty()) {
        QStringList refused;
        for (const QString &link : {track1, track2}) {
            if (!SongFile::unstorableCharacters(link).isEmpty())
                refused << link.trimmed();
        }
        Asker::tell(tr("The link was not saved: a song file cannot hold %1 in a path. Rename the file "
                       "or its folder and link it again.")
                        .arg(unstorable),
                    Asker::refusedNames(refused));
        shown(false);
        return;
    }
    // This copy serves twice: the worker compares the file with it before writing, and Undo writes
    // it back.
    const SongFile::Content before = m_shownSong;
    // Saved on the drive's worker, only over the song as it was shown, and
    // read back there. Until it is, the editors are held: a second edit
    // would be saved over the song as it was before this one.
    m_playBackTrack->setEnabled(false);
    m_clickTrack->setEnabled(false);
    auto after = std::make_shared<SongFile::Content>();
    // Starts as true when the song to save is not the one shown. The edit was then made on other
    // content, and the worker leaves the file alone.
    auto changedSince = std::make_shared<bool>(path != m_shownSongPath);
    const quint64 ticket = m_showTicket;
    m_work->session()->submit(
        [=](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // Looked at before the comparison, because a missing file would also differ from what
            // was shown and be reported as changed.
            if (!QFileInfo::exists(path)) {
                // Gone with the drive, or on its own: said so, not "changed".
                outcome.result = OperationResult::failed(
                    context.drive.isConnected() ? OperationResult::NotFound : OperationResult::DriveGone, path);
                return outcome;
            }
            // The whole content is compared, not just the value being edited, since the save
            // replaces both links and Play Next together.
            if (*changedSince || SongFile::read(path) != before) {
                *changedSince = true;
                return outcome;
            }
            outcome.result = LibraryOperations::saveSong(context.drive, path, playNext, track1, track2);
            outcome.changed = QStringList(path);
            *after = SongFile::read(path);
            return outcome;
        },
        [self = QPointer<SongEditor>(this), path, before, after, changedSince, ticket,
         shown](const DriveSession::Outcome &outcome) {
            // The editor can be destroyed before the answer comes. The callbacks made here hold a
            // bare this, so they are run through the guarded pointer.
            if (self)
                self->saved(path, before, *after, *changedSince, outcome.result, ticket == self->m_showTicket, shown);
        });
}

void SongEditor::saved(const QString &path, const SongFile::Content &before, const SongFile::Content &after,
                       bool changedSince, const OperationResult &result, bool stillShown,
                       const std::function<void(bool saved)> &shown)
{
    if (changedSince) {
        Asker::tell(tr("The song file was changed on the drive after it was shown, so nothing was saved. "
                       "It is shown as it is now; make your change again."));
        // If another song is on show by now, the message is enough; showing again would disturb
        // that song.
        if (stillShown)
            emit showAgainWanted();
        return;
    }
    if (result.reason() == OperationResult::NotFound) {
        // The song has gone meanwhile: the editors are emptied rather than
        // left showing an edit that goes nowhere.
        if (stillShown)
            clear();
        return;
    }
    const bool done = Asker::reportFailure(tr("The song was not saved."), result);
    if (done) {
        // Pushed before the check for another song, so the save can be undone even when the
        // editors have moved on. The first function writes the content from before, the second the
        // content read back after the save.
        m_work->push(tr("Change %1").arg(QFileInfo(path).fileName()),
                     {{[path, before](const ChosenDrive &drive) {
                           return LibraryOperations::saveSong(drive, path, before.playNext, before.track1, before.track2);
                       },
                       [path, after](const ChosenDrive &drive) {
                           return LibraryOperations::saveSong(drive, path, after.playNext, after.track1, after.track2);
                       }}},
                     {path});
    }
    // Another song shown meanwhile has the editors now.
    if (!stillShown)
        return;
    // The base moves on to what the file now holds. Without this the next edit would find the file
    // different from m_shownSong and be refused as changed.
    if (done)
        m_shownSong = after;
    // Runs before the editors are enabled, because T2 depends on the T1 link that the callback may
    // just have set. After a first T1 link, T2 opens up here.
    shown(done);
    m_playBackTrack->setEnabled(!m_shownSongPath.isEmpty());
    m_clickTrack->setEnabled(!m_shownSongPath.isEmpty() && !m_playBackTrack->link().isEmpty());
    tellFiles();
}

void SongEditor::tellIfDriveGone(const QString &song)
{
    // Holds a copy of the path and not the editor, so the message does not depend on the editor's
    // members.
    const auto tell = [song] {
        Asker::reportFailure(tr("The song was not saved."), OperationResult::failed(OperationResult::DriveGone, song));
    };
    // A session that is not ready is taken as a drive that has gone, and the message comes at once
    // without queueing a question.
    if (!m_work->session()->isReady()) {
        tell();
        return;
    }
    // Asked of the drive after what is queued for it.
    m_work->session()->submit(
        [](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            if (!context.drive.isConnected())
                outcome.result = OperationResult::failed(OperationResult::DriveGone, context.drive.root());
            return outcome;
        },
        [self = QPointer<SongEditor>(this), tell](const DriveSession::Outcome &outcome) {
            // A drive still connected gives no message: there was just no song to save to.
            if (self && outcome.result.reason() == OperationResult::DriveGone)
                tell();
        });
}
