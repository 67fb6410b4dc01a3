#ifndef LEVELWORK_H
#define LEVELWORK_H

#include "library/levelfix.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class DriveWork;
class QWidget;

// Levels fixed on the song: Bring to Loudness and Fix Clipping rewrite the
// T1 files of a song or a playlist in place (each measured on the drive's
// worker, asked, rewritten, and one Undo step for all).
class LevelWork : public QObject
{
    Q_OBJECT
public:
    LevelWork(DriveWork *work, QWidget *window);

    // Each T1 to targetLufs, its true peak kept at or below -1 dBTP.
    void bringToLoudness(const QString &songOrPlaylist, double targetLufs, const std::function<void(bool)> &done = {});
    // Each T1 whose true peak goes above -1 dBTP, lowered to it; done, when
    // given, says whether anything was rewritten.
    void fixClipping(const QString &songOrPlaylist, const std::function<void(bool fixed)> &done = {});

private:
    // target: a loudness; none: Fix Clipping.
    void level(const QString &songOrPlaylist, std::optional<double> target, const std::function<void(bool)> &done);
    // Rewrites the files on the drive's worker, then pushes one Undo step.
    void rewrite(const QString &what, const std::shared_ptr<QVector<LevelFix::File>> &files,
                 const std::function<void(bool)> &done);

    DriveWork *m_work;
    QWidget *m_window;
};

#endif
