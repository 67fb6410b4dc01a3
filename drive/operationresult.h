#ifndef OPERATIONRESULT_H
#define OPERATIONRESULT_H

#include <QString>

class QDebug;

// What a library operation did: done, or not done, with the reason the
// system gave and the path concerned.
class [[nodiscard]] OperationResult
{
public:
    enum Reason {
        Done,
        NoSpace,          // the drive is full
        ReadOnly,         // the drive is write-protected
        PermissionDenied, // the system refused access
        DriveGone,        // the drive (or the folder written into) is no longer there
        OtherDrive,       // another drive is where the chosen one was, or another was chosen
        NotAnswering,     // the drive does not answer
        NameExists,       // an entry of that name is in the way
        NotFound,         // the entry to read or delete does not exist
        NotAFile,         // a folder, pipe or device where a file was wanted
        NotOnDrive,       // the path leads off the drive (through a link)
        InvalidName,      // the name is not one we may create
        Cancelled,        // the user stopped it; nothing was changed
        Unfinished,       // stopped part-way; detail says how the drive was left
        ChangedElsewhere, // not what this program left there: changed by something else
        AnotherEditor,    // another editor's change runs on the drive: nothing was changed
        Failed            // any other failure; detail says what the system said
    };

    OperationResult() = default;
    static OperationResult failed(Reason reason, const QString &path, const QString &detail = QString());
    // The reason the system gave for the call on path that just failed; a
    // missing path counts as DriveGone when driveRoot has gone too.
    static OperationResult fromSystem(const QString &path, const QString &driveRoot);
    // Forgets the system's last error, so fromSystem reads only what the
    // next call sets.
    static void clearSystemError();

    bool isDone() const { return m_reason == Done; }
    Reason reason() const { return m_reason; }
    QString path() const { return m_path; }
    // The system's own words, where it gave any.
    QString detail() const { return m_detail; }
    // The reason in plain words, for the user: "The drive is full." and the
    // like, or the system's own words where there are no plainer ones.
    QString explanation() const;

private:
    Reason m_reason = Done;
    QString m_path;
    QString m_detail;
};

QDebug operator<<(QDebug debug, const OperationResult &result);

#endif
