/*
 * Carries the outcome of a drive operation as a reason, the path concerned and the system's own
 * text. Error codes of Windows and of errno are reduced to one set of reasons, so callers need not
 * know the platform. From there the result is read in two ways: explanation() gives a translated
 * sentence for the user, and the debug operator a fixed English line for the log. The system's
 * error is one value per thread that later calls overwrite, so fromSystem() has to follow the
 * failed call directly.
 */
#include "drive/operationresult.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

int lastSystemError()
{
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

// Codes that are not listed, 0 among them, end as Failed, and the system's text then has to tell
// the rest.
OperationResult::Reason reasonOf(int code)
{
#ifdef Q_OS_WIN
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return OperationResult::NoSpace;
    case ERROR_WRITE_PROTECT:
        return OperationResult::ReadOnly;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return OperationResult::PermissionDenied;
    case ERROR_NOT_READY:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_INVALID_DRIVE:
        return OperationResult::DriveGone;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return OperationResult::NameExists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return OperationResult::NotFound;
    }
#else
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return OperationResult::NoSpace;
    case EROFS:
        return OperationResult::ReadOnly;
    case EACCES:
    case EPERM:
        return OperationResult::PermissionDenied;
    // A pulled stick: the kernel's I/O error, or a FUSE mount whose daemon went.
    case EIO:
    case ENODEV:
    case ENXIO:
    case ENOTCONN:
        return OperationResult::DriveGone;
    case EEXIST:
    // A rename onto an existing folder reports ENOTEMPTY or EISDIR rather than EEXIST; to the user
    // all three mean the name is taken.
    case ENOTEMPTY:
    case EISDIR:
        return OperationResult::NameExists;
    case ENOENT:
    case ENOTDIR:
        return OperationResult::NotFound;
    }
#endif
    return OperationResult::Failed;
}

const char *nameOf(OperationResult::Reason reason)
{
    switch (reason) {
    case OperationResult::Done: return "done";
    case OperationResult::NoSpace: return "no space left";
    case OperationResult::ReadOnly: return "read-only";
    case OperationResult::PermissionDenied: return "permission denied";
    case OperationResult::DriveGone: return "drive gone";
    case OperationResult::OtherDrive: return "another drive";
    case OperationResult::NotAnswering: return "not answering";
    case OperationResult::NameExists: return "name exists";
    case OperationResult::NotFound: return "not found";
    case OperationResult::NotAFile: return "not a file";
    case OperationResult::NotOnDrive: return "not on the drive";
    case OperationResult::InvalidName: return "invalid name";
    case OperationResult::Cancelled: return "cancelled";
    case OperationResult::Unfinished: return "unfinished";
    case OperationResult::ChangedElsewhere: return "changed elsewhere";
    case OperationResult::AnotherEditor: return "another editor";
    // The switch has no default, so a compiler that warns of unhandled enumerators points here
    // when a reason is added. explanation() is built the same way and needs the new reason too.
    case OperationResult::Failed: break;
    }
    return "failed";
}

} // namespace

OperationResult OperationResult::failed(Reason reason, const QString &path, const QString &detail)
{
    OperationResult result;
    result.m_reason = reason;
    result.m_path = path;
    result.m_detail = detail;
    return result;
}

OperationResult OperationResult::fromSystem(const QString &path, const QString &driveRoot)
{
    // The code is read before anything else, since the isDir() test below makes system calls of
    // its own that may change it.
    const int code = lastSystemError();
    Reason reason = reasonOf(code);
    // On a pulled drive a path below it often just fails as missing. With ENOENT and the root
    // folder gone, NotFound becomes DriveGone; with the root still there it stays NotFound. An
    // empty driveRoot skips the test, and more exact reasons such as NoSpace are kept.
    if ((reason == NotFound || reason == Failed) && !driveRoot.isEmpty() && !QFileInfo(driveRoot).isDir())
        reason = DriveGone;
    return failed(reason, path, code ? qt_error_string(code) : QString());
}

QString OperationResult::explanation() const
{
    switch (m_reason) {
    case Done:
        return QString();
    case NoSpace:
        return QCoreApplication::translate("OperationResult", "The drive is full.");
    case ReadOnly:
        return QCoreApplication::translate("OperationResult", "The drive is read-only.");
    case DriveGone:
        return QCoreApplication::translate("OperationResult", "The drive is no longer connected.");
    case OtherDrive:
        return QCoreApplication::translate(
            "OperationResult",
            "Another drive is there now, not the one this was meant for: nothing was written to it.");
    case NotAnswering:
        return QCoreApplication::translate("OperationResult", "The drive does not answer.");
    case NameExists:
        return QCoreApplication::translate("OperationResult", "Something of that name is already there.");
    case NotFound:
        return QCoreApplication::translate("OperationResult", "It is not there any more.");
    case NotAFile:
        return QCoreApplication::translate("OperationResult", "It is not a file.");
    case NotOnDrive:
        return QCoreApplication::translate("OperationResult", "It leads off the drive.");
    case InvalidName:
        return QCoreApplication::translate("OperationResult", "The name is not allowed.");
    case Cancelled:
        return QCoreApplication::translate("OperationResult", "It was cancelled.");
    case ChangedElsewhere:
        return QCoreApplication::translate("OperationResult",
                                           "It was changed since by something else, so it was left as it is.");
    case AnotherEditor:
        return QCoreApplication::translate(
            "OperationResult",
            "Another editor is changing this drive right now, so nothing was changed. Try again once "
            "it is done.");
    // These reasons have no sentence of their own and fall through to the system's text, which
    // says more than a general phrase could.
    case Unfinished:
    case PermissionDenied:
    case Failed:
        break;
    }
    if (m_detail.isEmpty())
        return QCoreApplication::translate("OperationResult", "The system did not say why.");
    // System texts differ in whether they end in a full stop; one is added only where it is
    // lacking, so the result reads as a sentence like the others.
    return m_detail.endsWith(QLatin1Char('.')) ? m_detail : m_detail + QLatin1Char('.');
}

// A successful call need not reset errno, so an old code can linger. Cleared before an operation,
// a failure that sets no code gives 0 in fromSystem(), hence Failed with an empty detail, instead
// of blaming an earlier error.
void OperationResult::clearSystemError()
{
#ifdef Q_OS_WIN
    SetLastError(0);
#else
    errno = 0;
#endif
}

QDebug operator<<(QDebug debug, const OperationResult &result)
{
    // The saver restores the caller's spacing and quoting, which the next line changes. A full
    // drive prints as: no space left: /mnt/x/a.wav (No space left on device).
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << nameOf(result.reason());
    if (!result.isDone())
        debug << ": " << result.path();
    if (!result.detail().isEmpty())
        debug << " (" << result.detail() << ')';
    return debug;
}
