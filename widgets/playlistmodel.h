#ifndef PLAYLISTMODEL_H
#define PLAYLISTMODEL_H

#include "songs/songsummary.h"

#include <QSet>

#include <QDateTime>
#include <QFileSystemModel>
#include <QHash>
#include <QThreadPool>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>
#include <mutex>

// The playlist-side model: the file system, and for each song file what it
// holds (its title, T1 and T2 file names, T1's length, Play Next, T1's
// loudness) in columns after the
// model's own, its name in red with the reasons as a tooltip when a link is
// broken. The songs are read on a thread of their own and kept per file
// until the file changes, so a long playlist never stalls the window.
class SoundAnalyser;

class PlaylistModel : public QFileSystemModel
{
    Q_OBJECT
public:
    enum Column { TitleColumn = 4, Track1Column, Track2Column, LengthColumn, PlayNextColumn, LoudnessColumn, ColumnCount };

    explicit PlaylistModel(QObject *parent = nullptr);
    ~PlaylistModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Songs dragged out of the tree are copied, never moved away: the
    // window moves songs itself, with their numbers.
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // Links resolve against this root.
    void setDriveRoot(const QString &root);
    // Reads every song again as it is shown: the files they link may have
    // changed.
    void forgetSummaries();
    // Reads again the songs at these paths, in these folders, or linking
    // these files.
    void forgetSummaries(const QStringList &paths);
    // The song playing through the set, tinted with a play mark; none
    // for empty.
    void setPlayingSong(const QString &path);
    QString playingSong() const { return m_playing; }
    // Whether songs are still being read.
    bool isReading() const { return m_reading > 0; }

signals:
    // Every song asked for so far has been read.
    void summariesRead();
    // The loudness of some songs' T1 has been measured and shown.
    void loudnessMeasured();

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        bool ready = false;
        SongSummary summary;
        QByteArray linkStamp; // the linked files when it was read
        quint64 ticket = 0;   // which read is awaited
        QPersistentModelIndex row; // where it is shown
    };
    // The summary of the song file at index, once read; asks for it
    // otherwise (or when the file changed since).
    const SongSummary *summaryOf(const QModelIndex &index) const;
    // The loudness cell of a song: its T1's loudness, red when it clips.
    QVariant loudness(const SongSummary &song, int role) const;
    void request(const QModelIndex &index, const QString &path, const QDateTime &modified, qint64 size) const;
    void store(const QString &path, quint64 ticket, const SongSummary &summary, const QByteArray &linkStamp);
    void showRead();
    // Forgets the entries at these paths; rows on show ask again.
    void forget(const QStringList &songs);
    // Looks, off the window's thread, whether the files the songs read link
    // have been added, removed or changed since (by any program).
    void lookAtLinks();

    mutable QHash<QString, Entry> m_cache;
    // T1's loudness, measured on every core as songs are read.
    SoundAnalyser *m_analyser;
    QSet<QString> m_analysed; // measured, not yet shown
    QString m_driveRoot;
    QString m_playing;
    quint64 m_generation = 0; // counts forgetting all: older looks are dropped
    mutable quint64 m_tickets = 0; // counts reads asked for
    mutable int m_reading = 0;
    // The readers' pool: let go, not waited for, when the model goes, since
    // a read may hang with its drive. What they find reaches the model only
    // while it lives.
    QThreadPool *m_pool;
    struct Receiver {
        std::mutex mutex;
        PlaylistModel *model = nullptr;
    };
    std::shared_ptr<Receiver> m_receiver;
    // Runs work on the model's thread, if the model still lives.
    static void post(const std::shared_ptr<Receiver> &receiver, std::function<void(PlaylistModel *)> work);
    QVector<QPersistentModelIndex> m_readRows; // read, not yet shown
    QTimer m_showTimer;
    QTimer m_linkTimer;
    bool m_lookingAtLinks = false;
};

#endif
