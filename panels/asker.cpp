/*
 * Shows modal messages and questions and turns the answers into values a caller can act on. Each
 * dialog runs through exec, so the caller waits until the user has answered. reportFailure and
 * folderName tell their refusals through tell, with refusedNames supplying the detail, and
 * folderName also uses confirm to offer a replacement name.
 */
#include "panels/asker.h"

#include "library/namerules.h"
#include "widgets/dialog.h"
#include "widgets/filedialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>

namespace {

Q_LOGGING_CATEGORY(lcAsk, "vorbly.app")

} // namespace

void Asker::tell(const QString &text, const QString &detail)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setInformativeText(detail);
    box.exec();
}

bool Asker::confirm(const QString &title, const QString &question, const QString &detail)
{
    Dialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setText(question);
    if (!detail.isEmpty())
        dialog.setDetail(detail);
    return dialog.exec() == QDialog::Accepted;
}

// The singular wording is used for exactly one name; any other count takes the plural. Two names A
// and B end as: The names refused: "A", "B".
QString Asker::refusedNames(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    return (names.size() == 1 ? QCoreApplication::translate("Asker", "The name refused: ")
                              : QCoreApplication::translate("Asker", "The names refused: "))
        + quoted.join(QStringLiteral(", "));
}

// A done result returns true without showing anything, so a caller can pass every result through
// here and use the return value as its own success test.
bool Asker::reportFailure(const QString &what, const OperationResult &result)
{
    if (result.isDone())
        return true;
    qCDebug(lcAsk) << "not done:" << result;
    tell(what + QLatin1Char('\n') + QDir::toNativeSeparators(result.path()) + QLatin1Char('\n') + result.explanation());
    return false;
}

std::optional<QString> Asker::folderName(const QFileInfoList &existing, const QString &prompt)
{
    FileDialog dialog;
    dialog.setWindowTitle(QCoreApplication::translate("Asker", "Add folder"));
    dialog.setPrompt(prompt);
    dialog.setText(QStringLiteral("default%1").arg(
        NameRules::nextNumber(existing, QStringLiteral("default(\\d+)"), QString())));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString name = dialog.text();
    if (!NameRules::isFolderName(name)) {
        tell(QCoreApplication::translate("Asker", "Wrong folder name. Action canceled"), refusedNames({name}));
        return std::nullopt;
    }
    // An empty name that got past isFolderName is returned as it is, so a caller can receive a
    // value that holds an empty string. That differs from no value, which means cancelled or
    // refused.
    if (name.isEmpty() || NameRules::isValidName(name))
        return name;
    // Songs in a folder whose name the device cannot read could never be
    // linked: a name it can read is offered instead.
    const QString fitting = NameRules::fittingName(name);
    if (fitting.isEmpty()) {
        tell(QCoreApplication::translate("Asker", "Wrong folder name. Action canceled"), refusedNames({name}));
        return std::nullopt;
    }
    if (!confirm(QCoreApplication::translate("Asker", "Folder name"),
                 QCoreApplication::translate(
                     "Asker", "The device cannot read \"%1\" as a folder's name. Make the folder \"%2\" instead?")
                     .arg(name, fitting)))
        return std::nullopt;
    return fitting;
}
