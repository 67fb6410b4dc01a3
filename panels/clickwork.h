#ifndef CLICKWORK_H
#define CLICKWORK_H

#include "clicks/clickfile.h"
#include "drive/operationresult.h"

#include <QObject>

#include <functional>

class DriveWork;
class QWidget;

// Click tracks made on the drive from the window: Make Click on a song
// (written beside T1 and linked as its T2) or on a WAV file (written beside
// it), and Match T1's Rate on a song whose click has another rate. Each is
// read and written on the drive's worker and is one step for Undo.
class ClickWork : public QObject
{
    Q_OBJECT
public:
    ClickWork(DriveWork *work, QWidget *window);

    // Read on the drive's worker first: the dialog opens when the answer
    // comes. Each says why when it cannot.
    void makeForSong(const QString &song);
    void makeForWav(const QString &wav);
    // Read and written on the drive's worker; done, when given, learns
    // whether the click was matched (after anything to say was said).
    void matchRate(const QString &song, const std::function<void(bool matched)> &done = {});

signals:
    // The song's T2 now links another file.
    void songChanged(const QString &song);

private:
    struct SongRead;

    // Reads the song (or the WAV file alone) on the drive's worker, then
    // goes on with makeFromRead().
    void make(const QString &song, const QString &wav);
    // Shows the dialog for the WAV file read, then writes the click and,
    // with song given, links it.
    void makeFromRead(const QString &song, const QString &wav, const SongRead &read, const OperationResult &result);
    void matchFromRead(const QString &song, const SongRead &read, const OperationResult &result,
                       const std::function<void(bool matched)> &done);
    // Writes the click at the path place gives (asked on the drive's
    // worker) and links it, then pushes the step for Undo; says why when
    // it cannot. done, when given, learns whether it was made.
    void writeAndLink(ClickFile::Linked linked, const std::function<QString()> &place, const QString &working,
                      const QString &failure, const QString &undoText, const std::function<void(bool made)> &done = {});
    // The write's answer: told, and pushed for Undo; whether made.
    bool written(const ClickFile::Linked &done, const OperationResult &result, const QString &failure,
                 const QString &undoText);

    DriveWork *m_work;
    QWidget *m_window;
};

#endif
