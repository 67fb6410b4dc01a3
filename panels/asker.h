#ifndef ASKER_H
#define ASKER_H

#include "drive/operationresult.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The one place that tells the user something and asks questions: every
// message and confirmation of the panels and the window, each a modal
// dialog over the window that is active (tests answer them as a user does,
// through the dialog that is active).
namespace Asker {

// detail, when given, says under the text what it is about (a file's name).
void tell(const QString &text, const QString &detail = QString());
// OK (the dialog's ADD-style accept) or not.
bool confirm(const QString &title, const QString &question, const QString &detail = QString());
// Tells the user that an operation was not done: what, on which file, and
// why. Returns whether it was done.
bool reportFailure(const QString &what, const OperationResult &result);

// The detail of a refusal: the names that were refused.
QString refusedNames(const QStringList &names);

// Asks for the name of a new folder beside the existing entries, offering
// the next default name; none when the user cancelled or the name was
// refused (and told so).
std::optional<QString> folderName(const QFileInfoList &existing, const QString &prompt = QString());

struct Question {
    QString title;
    QString text;
    QString failure; // said when the deletion fails
};

} // namespace Asker

#endif
