/*
 * Adds song columns to a file system model without reading a song on the window's thread. A cell
 * asked for in data() goes to summaryOf(), which answers from m_cache or queues a read with
 * request(); a pool thread reads and passes the result through post() to store(), and showRead()
 * tells the views. Pool tasks work on copies and share just the Receiver, whose mutex guards the
 * pointer back to the model. A repeating timer runs lookAtLinks(), which compares stamps of the
 * linked files and drops changed songs with forget(), so that the repaint that follows asks for
 * them anew.
 */
#include "widgets/playlistmodel.h"

#include "audio/soundanalyser.h"
#include "songs/timetext.h"

#include <QApplication>
#include <QBrush>
#include <QStyle>
#include <QDir>

#include <cmath>
#include <thread>
#include <utility>

PlaylistModel::PlaylistModel(QObject *parent)
    : QFileSystemModel(parent)
{
    // Two songs at a time: the reads are small, so a second one fills the
    // waits of the first, and the window's own listing keeps its share.
    m_pool = new QThreadPool;
    // The pool has no parent: Qt would delete it with the model, and a pool's destructor waits for
    // its running tasks.
    m_pool->setMaxThreadCount(2);
    m_receiver = std::make_shared<Receiver>();
    m_receiver->model = this;
    m_analyser = new SoundAnalyser(this);
    // Paths gather in a set, so a file reported twice is shown once. A running timer is left
    // alone, since restarting it would put the repaint off for as long as results keep coming.
    connect(m_analyser, &SoundAnalyser::analysed, this, [this](const QString &path) {
        m_analysed.insert(path);
        if (!m_showTimer.isActive())
            m_showTimer.start();
    });
    // Rows read are shown together, a few times a second at most: a repaint
    // for each of hundreds of songs would keep the window busy.
    m_showTimer.setSingleShot(true);
    // The timer fires at most 25 times a second (1000 / 40); store() also calls showRead()
    // directly when no read is left.
    m_showTimer.setInterval(40);
    connect(&m_showTimer, &QTimer::timeout, this, &PlaylistModel::showRead);
    // Files changed by other programs show within a second.
    m_linkTimer.setInterval(700);
    connect(&m_linkTimer, &QTimer::timeout, this, &PlaylistModel::lookAtLinks);
    m_linkTimer.start();
    // A playlist's songs are read as soon as they are listed, shown or not.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &folder, int first, int last) {
        // Called for its side effect: a song missing from the cache is queued. Folders and other
        // files return at once.
        for (int row = first; row <= last; ++row)
            summaryOf(index(row, 0, folder));
    });
}

PlaylistModel::~PlaylistModel()
{
    {
        // Once the pointer is null, post() on a pool thread can queue nothing more for this model.
        // Calls queued earlier go with it, as Qt drops the events of a destroyed object.
        std::lock_guard<std::mutex> lock(m_receiver->mutex);
        m_receiver->model = nullptr;
    }
    // Drops what has not started; at most two tasks are left running.
    m_pool->clear();
    // Reads under way finish on their own (a hung drive may hold one); the
    // pool goes with the last of them.
    QThreadPool *pool = m_pool;
    // waitForDone() may block for long, so it runs on a detached thread that owns the pool from
    // here on.
    std::thread([pool] {
        pool->waitForDone();
        delete pool;
    }).detach();
}

int PlaylistModel::columnCount(const QModelIndex &parent) const
{
    // Only cells of column 0 have children, as is usual for Qt tree models.
    return parent.column() > 0 ? 0 : ColumnCount;
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < TitleColumn || role != Qt::DisplayRole)
        return QFileSystemModel::headerData(section, orientation, role);
    switch (section) {
    case TitleColumn:
        return tr("Title");
    case Track1Column:
        return QStringLiteral("T1");
    case Track2Column:
        return QStringLiteral("T2");
    case LengthColumn:
        return tr("Length");
    case PlayNextColumn:
        return tr("Play Next");
    case LoudnessColumn:
        return tr("Loudness");
    default:
        return QVariant();
    }
}

// Repaints the row that loses the mark and the row that gains it. m_playing changes before the
// signals, because a view may call data() in answer to them.
void PlaylistModel::setPlayingSong(const QString &path)
{
    if (path == m_playing)
        return;
    const QString before = m_playing;
    m_playing = path;
    for (const QString &song : {before, path}) {
        // An empty path stands for no song and must not be looked up as a path.
        const QModelIndex row = song.isEmpty() ? QModelIndex() : index(song);
        if (row.isValid())
            emit dataChanged(row, row.siblingAtColumn(PlayNextColumn), {Qt::BackgroundRole, Qt::DecorationRole});
    }
}

// Settles the playing mark first, then leaves the base class its own columns, except the name's
// colour and tooltip, and takes the rest from the song's summary. While a song is unread its own
// columns are blank and the name looks as the base class has it; the repaint after store() fills
// them in.
QVariant PlaylistModel::data(const QModelIndex &index, int role) const
{
    const int column = index.column();
    // The tint covers the whole row, the icon just the title. Neither needs the summary, so an
    // unread song can be marked too. Testing m_playing first spares building a path for each cell
    // when nothing plays.
    if (!m_playing.isEmpty() && (role == Qt::BackgroundRole || (role == Qt::DecorationRole && column == TitleColumn))
        && index.isValid() && filePath(index.siblingAtColumn(0)) == m_playing) {
        if (role == Qt::DecorationRole)
            return QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
        // A tint that reads on light and dark palettes alike.
        QColor tint = QApplication::palette().color(QPalette::Highlight);
        tint.setAlpha(60);
        return QBrush(tint);
    }
    const bool ours = column >= TitleColumn;
    if (!ours && !(column == 0 && (role == Qt::ForegroundRole || role == Qt::ToolTipRole)))
        return QFileSystemModel::data(index, role);
    const SongSummary *song = index.isValid() ? summaryOf(index) : nullptr;
    if (!song || !song->opened)
        return ours ? QVariant() : QFileSystemModel::data(index, role);

    // The problem that colours this cell: T1 and T2 answer for their own link, the name for
    // whatever problems() gives. The tooltip appears on the same red cells but shows the full
    // problems() text.
    const QString problem = column == Track1Column ? song->track1Problem
                            : column == Track2Column ? song->track2Problem
                            : column == 0            ? song->problems()
                                                     : QString();
    if (column == LoudnessColumn)
        return loudness(*song, role);
    if (role == Qt::ForegroundRole)
        return problem.isEmpty() ? QVariant() : QVariant(QBrush(Qt::red));
    if (role == Qt::ToolTipRole)
        return problem.isEmpty() ? QVariant() : QVariant(song->problems());
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case TitleColumn:
        return song->title();
    case Track1Column:
        return song->track1Name;
    case Track2Column:
        return song->track2Name;
    case LengthColumn:
        // A length of zero is left blank rather than shown as a time.
        return song->track1Ms ? TimeText::minutesAndSeconds(song->track1Ms) : QString();
    case PlayNextColumn:
        return song->playNext ? tr("Yes") : QString();
    default:
        return QVariant();
    }
}

// Blank until the analyser has a measured result; its analysed signal then leads showRead() to
// repaint this cell.
QVariant PlaylistModel::loudness(const SongSummary &song, int role) const
{
    if (song.track1Path.isEmpty() || !song.track1Problem.isEmpty())
        return QVariant();
    const SoundAnalysis *analysis = m_analyser->find(song.track1Path, true);
    if (!analysis || !analysis->measured)
        return QVariant();
    const bool clips = analysis->clips();
    if (role == Qt::DisplayRole)
        return analysis->loudnessText();
    if (role == Qt::ForegroundRole && clips)
        return QBrush(Qt::red);
    // A peak that is not finite, as the logarithm of zero would be, gets no tooltip. The hyphen of
    // a negative number becomes a true minus sign, so -0.3 reads −0.3.
    if (role == Qt::ToolTipRole && std::isfinite(analysis->truePeakDb))
        return tr("True peak %1 dBTP%2")
            .arg(QString::number(analysis->truePeakDb, 'f', 1).replace(QLatin1Char('-'), QChar(0x2212)),
                 clips ? tr(": it clips") : QString());
    return QVariant();
}

// Null means either not a song file or not read yet. The pointer leads into m_cache and holds just
// until that hash changes, so callers use it at once and don't keep it.
const SongSummary *PlaylistModel::summaryOf(const QModelIndex &cell) const
{
    // The model's own questions go to the name column (others come here).
    const QModelIndex index = cell.siblingAtColumn(0);
    // From what the model keeps: no look at the disk while painting.
    if (isDir(index) || !fileName(index).endsWith(QLatin1String(".qel"), Qt::CaseInsensitive))
        return nullptr;
    const QString path = filePath(index);
    const QDateTime modified = lastModified(index);
    const qint64 bytes = size(index);
    const auto found = m_cache.constFind(path);
    // An entry still being read matches as well and gives null, so painting the same row again
    // does not queue a second read. A new time or size falls through to request().
    if (found != m_cache.constEnd() && found->modified == modified && found->size == bytes)
        return found->ready ? &found->summary : nullptr;
    request(index, path, modified, bytes);
    return nullptr;
}

// Const because views reach it through data(); what it changes is mutable. An existing entry keeps
// its old summary, hidden by ready, so forgetSummaries() can still match the old links.
void PlaylistModel::request(const QModelIndex &index, const QString &path, const QDateTime &modified,
                            qint64 size) const
{
    Entry &entry = m_cache[path];
    entry.row = index.siblingAtColumn(0);
    entry.modified = modified;
    entry.size = size;
    entry.ready = false;
    // Tickets are not reused, even when a song is forgotten and asked for again. If the first read
    // had ticket 5 and the second has 6, the result carrying 5 finds 6 in the entry and is dropped
    // by store().
    entry.ticket = ++m_tickets;
    ++m_reading;
    // Copied on the model's thread: the task must not touch members, which may change or be gone
    // while it reads.
    const QString root = m_driveRoot;
    const quint64 generation = entry.ticket;
    m_pool->start([receiver = m_receiver, root, path, generation] {
        const SongSummary summary = SongSummary::read(root, path);
        // Taken here too, off the window's thread, as the state later looks are compared with.
        const QByteArray stamp = summary.linkStamp();
        post(receiver, [path, generation, summary, stamp](PlaylistModel *model) {
            model->store(path, generation, summary, stamp);
        });
    });
}

void PlaylistModel::store(const QString &path, quint64 generation, const SongSummary &summary,
                          const QByteArray &linkStamp)
{
    // Stale results count down as well, since each request() counted up once; otherwise
    // isReading() would stay true.
    --m_reading;
    const auto found = m_cache.find(path);
    // Only the last read asked for: one begun before a change is stale.
    if (found != m_cache.end() && found->ticket == generation) {
        found->summary = summary;
        found->linkStamp = linkStamp;
        found->ready = true;
        m_readRows.append(found->row);
        // Its loudness, measured once (and kept) for every song listed.
        if (!summary.track1Path.isEmpty() && summary.track1Problem.isEmpty())
            m_analyser->find(summary.track1Path, true);
    }
    if (m_reading == 0)
        showRead(); // the last of them: no need to wait
    else if (!m_showTimer.isActive())
        m_showTimer.start();
}

void PlaylistModel::showRead()
{
    // When store() calls directly, a tick still pending would announce summariesRead() a second
    // time.
    m_showTimer.stop();
    // The list is emptied before the signals go out, so a slot that leads back here does not show
    // the same rows again.
    for (const QPersistentModelIndex &row : std::exchange(m_readRows, {})) {
        if (row.isValid())
            emit dataChanged(row, row.sibling(row.row(), PlayNextColumn),
                             {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
    }
    if (!m_analysed.isEmpty()) {
        const QSet<QString> analysed = std::exchange(m_analysed, {});
        // Several songs may link one sound file, so the whole cache is searched for it.
        for (const Entry &entry : qAsConst(m_cache)) {
            if (entry.ready && entry.row.isValid() && analysed.contains(entry.summary.track1Path)) {
                const QModelIndex cell = entry.row.sibling(entry.row.row(), LoudnessColumn);
                emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::ForegroundRole, Qt::ToolTipRole});
            }
        }
        emit loudnessMeasured();
    }
    // Also sent after a repaint for loudness alone, so receivers must bear repeats.
    if (m_reading == 0)
        emit summariesRead();
}

void PlaylistModel::setDriveRoot(const QString &root)
{
    if (root == m_driveRoot)
        return;
    m_driveRoot = root;
    // What was found under the old root no longer holds. Reads under way with that root fail the
    // ticket test in store().
    forgetSummaries();
}

void PlaylistModel::forgetSummaries(const QStringList &paths)
{
    QStringList songs;
    const auto touches = [&paths](const QString &path) {
        for (const QString &changed : paths) {
            // The slash keeps a folder from matching a neighbour whose name begins alike: /a/set
            // takes in /a/set/1.qel but not /a/set2/1.qel. A song without a link has an empty path
            // there, which matches nothing.
            if (!path.isEmpty()
                && (path == changed || path.startsWith(changed.endsWith(QLatin1Char('/')) ? changed : changed + QLatin1Char('/'))))
                return true;
        }
        return false;
    };
    // Paths are collected first, because forget() erases from the hash walked here.
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        if (touches(it.key()) || touches(it->summary.track1Path) || touches(it->summary.track2Path))
            songs.append(it.key());
    }
    forget(songs);
}

void PlaylistModel::forget(const QStringList &songs)
{
    for (const QString &song : songs) {
        const auto found = m_cache.find(song);
        if (found == m_cache.end())
            continue;
        // Copied out, since erasing destroys the entry that holds it.
        const QPersistentModelIndex row = found->row;
        // The files it linked may have changed too: measured again.
        m_analyser->forget({found->summary.track1Path});
        // A read still under way for it is dropped when it comes (not ready).
        m_cache.erase(found);
        // Sent after the entry is gone, so the data() call it brings misses the cache and queues a
        // fresh read.
        if (row.isValid())
            emit dataChanged(row, row.sibling(row.row(), PlayNextColumn));
    }
}

// Runs one look at a time, so a slow drive does not pile them up. Songs unread, without links or
// no longer in the model are left out, and the pool thread gets copies of the rest.
void PlaylistModel::lookAtLinks()
{
    if (m_lookingAtLinks || m_cache.isEmpty())
        return;
    struct Look {
        QString song;
        SongSummary summary;
        QByteArray stamp;
    };
    QVector<Look> looks;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        if (it->ready && it->row.isValid() && !(it->summary.track1Path.isEmpty() && it->summary.track2Path.isEmpty()))
            looks.append({it.key(), it->summary, it->linkStamp});
    }
    if (looks.isEmpty())
        return;
    m_lookingAtLinks = true;
    // If forgetSummaries() empties the cache meanwhile, say taking the generation from 3 to 4, the
    // answer concerns entries that are gone and is ignored.
    const quint64 generation = m_generation;
    m_pool->start([receiver = m_receiver, looks, generation] {
        QStringList changed;
        for (const Look &look : looks) {
            if (look.summary.linkStamp() != look.stamp)
                changed.append(look.song);
        }
        post(receiver, [changed, generation](PlaylistModel *model) {
            // Cleared even for an ignored answer, or no further look would start.
            model->m_lookingAtLinks = false;
            if (generation == model->m_generation)
                model->forget(changed);
        });
    });
}

void PlaylistModel::post(const std::shared_ptr<Receiver> &receiver, std::function<void(PlaylistModel *)> work)
{
    // Held across invokeMethod() and not just the test: the destructor needs the same lock, so the
    // model cannot go in between. The work itself runs later from the model's event loop, without
    // the lock.
    std::lock_guard<std::mutex> lock(receiver->mutex);
    if (PlaylistModel *model = receiver->model)
        QMetaObject::invokeMethod(model, [model, work] { work(model); }, Qt::QueuedConnection);
}

void PlaylistModel::forgetSummaries()
{
    ++m_generation;
    // Emptied before the signals, which lead views back to data() and so to new entries; the loop
    // walks the old hash undisturbed.
    const QHash<QString, Entry> forgotten = std::exchange(m_cache, {});
    // Rows on show ask again.
    for (const Entry &entry : forgotten) {
        const QModelIndex first = entry.row;
        if (first.isValid())
            emit dataChanged(first, first.siblingAtColumn(PlayNextColumn));
    }
}
