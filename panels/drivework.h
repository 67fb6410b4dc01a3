#ifndef DRIVEWORK_H
#define DRIVEWORK_H

#include "document/drivedocument.h"

#include <QObject>
#include <QStringList>

// What the panels share to act on the drive: the drive document, and for
// the work not yet queued through it, the way the window waits for a job
// (painted, with progress after a moment).
class DriveWork : public QObject
{
    Q_OBJECT
public:
    explicit DriveWork(DriveDocument *document, QObject *parent = nullptr);

    DriveDocument *document() const { return m_document; }
    DriveSession *session() const { return m_document->session(); }
    // The drive root as the drive box shows it.
    QString root() const { return m_document->root(); }

    // Runs job on the session's worker while the window waits for it,
    // painted; after a moment a progress dialog titled title shows.
    DriveSession::Outcome run(const QString &title, DriveSession::Job job, bool cancellable = false);
    // One operation on the chosen drive, the same way; changed: what it
    // touches, read again afterwards.
    OperationResult runOnDrive(const DriveCommand::Step &step, const QStringList &changed = {});
    // A change made, with its way back, for Edit > Undo and Redo.
    void push(const QString &text, const QVector<DriveCommand::Steps> &steps, const QStringList &changed = {},
              const QStringList &guarded = {})
    {
        m_document->push(text, steps, changed, guarded);
    }

private:
    DriveDocument *m_document;
};

#endif
