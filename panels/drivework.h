#ifndef DRIVEWORK_H
#define DRIVEWORK_H

#include "document/drivedocument.h"

#include <QObject>
#include <QStringList>

// What the panels share to act on the drive: the drive document and its
// session, on whose worker everything that reads or writes the drive is
// queued (nothing waits for it).
class DriveWork : public QObject
{
    Q_OBJECT
public:
    explicit DriveWork(DriveDocument *document, QObject *parent = nullptr);

    DriveDocument *document() const { return m_document; }
    DriveSession *session() const { return m_document->session(); }
    // The drive root as the drive box shows it.
    QString root() const { return m_document->root(); }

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
