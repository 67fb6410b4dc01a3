/*
 * Answers modal dialogs from a timer, which keeps firing inside a dialog's own event loop while
 * the code that opened it is still blocked. Tests queue answers with then; poll waits for a new
 * visible modal widget, records what it shows and runs the front answer on it. The ready-made
 * answers are closures that copy their arguments, so they can run long after they were made.
 */
#include "tests/modalanswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

ModalAnswers::ModalAnswers()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
    m_timer.start();
}

ModalAnswers &ModalAnswers::then(Answer answer)
{
    m_answers.push(std::move(answer));
    return *this;
}

void ModalAnswers::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog still open from the last answer must not use up the next one, hence m_last. It
    // turns null when that dialog is destroyed, so a new dialog at the same address still counts
    // as new. With the queue empty, dialogs are neither recorded nor touched.
    if (!modal || modal == m_last || m_answers.empty() || !modal->isVisible())
        return;
    if (m_waitOutProgress && qobject_cast<QProgressDialog *>(modal))
        return;
    // Set before the answer runs: an answer may wait in the event loop, where poll fires again and
    // would otherwise take the same dialog twice.
    m_last = modal;
    seen << describe(modal);
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        details << box->informativeText();
    else if (auto *detail = modal->findChild<QLabel *>(QStringLiteral("detail")))
        details << detail->text();
    else
        details << QString();
    // Taken off the queue first, so that a poll from within this answer finds the next one at the
    // front. allAnswered() can therefore be true while the last answer is still running.
    Answer answer = std::move(m_answers.front());
    m_answers.pop();
    answer(modal);
}

QString ModalAnswers::describe(QWidget *modal)
{
    // The first match wins: a message box's text, a line edit's content, the label named "label",
    // then whichever label is found first. A file dialog's line edit is passed over. A box titled
    // "Delete" with the text "Sure?" gives "Delete | Sure?".
    QString text;
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        text = box->text();
    else if (auto *edit = modal->findChild<QLineEdit *>(); edit && !qobject_cast<QFileDialog *>(modal))
        text = edit->text();
    else if (auto *label = modal->findChild<QLabel *>("label"))
        text = label->text();
    else if (auto *label = modal->findChild<QLabel *>())
        text = label->text();
    return modal->windowTitle() + QStringLiteral(" | ") + text;
}

ModalAnswers::Answer ModalAnswers::type(const QString &text, const QString &accept)
{
    return [text, accept](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>();
        // Clears what the dialog filled in, then sends real key events, so validators and
        // textEdited handlers react as they do to typing.
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
        press(accept)(modal);
    };
}

ModalAnswers::Answer ModalAnswers::press(const QString &caption)
{
    return [caption](QWidget *modal) {
        for (QPushButton *button : modal->findChildren<QPushButton *>()) {
            // Mnemonic marks are dropped before comparing, so "&OK" matches "OK". Without a match
            // the dialog stays open and only a warning is logged.
            if (button->text().remove(QLatin1Char('&')) == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qWarning() << "no button" << caption << "in" << modal;
    };
}

ModalAnswers::Answer ModalAnswers::escape()
{
    return [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); };
}

ModalAnswers::Answer ModalAnswers::pick(const QString &path)
{
    return [path](QWidget *modal) {
        // Guarded, as the dialog may be deleted during accept or the wait below; each use after
        // those checks it again.
        QPointer<QFileDialog> dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            qWarning() << "not a file dialog:" << modal;
            return;
        }
        // Type the full path and accept, as a user would; the dialog reads
        // its folder in the background, so try again until it closes.
        for (int attempt = 0; attempt < 200 && dialog && dialog->isVisible(); ++attempt) {
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(path);
            else
                dialog->selectFile(path);
            // accept is protected in QFileDialog, so it is called by name. 200 attempts with 20 ms
            // between them give up after roughly four seconds.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            if (dialog && dialog->isVisible())
                QTest::qWait(20);
        }
    };
}

ModalAnswers::Answer ModalAnswers::pickSeveral(const QStringList &paths)
{
    // Typed as a user would: the folder, then the names in quotes.
    QStringList quoted;
    // "/a/x.wav" and "/a/y.wav" become the folder "/a" and the typed text "x.wav" "y.wav", quotes
    // included. The list must not be empty, and the first path decides the folder for all.
    for (const QString &path : paths)
        quoted << QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"');
    const QString folder = QFileInfo(paths.first()).path();
    return [folder, quoted](QWidget *modal) {
        QPointer<QFileDialog> dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        dialog->setDirectory(folder);
        for (int attempt = 0; attempt < 200 && dialog && dialog->isVisible(); ++attempt) {
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(quoted.join(QLatin1Char(' ')));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            if (dialog && dialog->isVisible())
                QTest::qWait(20);
        }
    };
}

ModalAnswers::Answer ModalAnswers::checkBoxThenOk(int clicks)
{
    return [clicks](QWidget *modal) {
        auto *box = modal->findChild<QCheckBox *>();
        // Clicks near the left edge, where the indicator sits, since the middle of a box stretched
        // wider than its caption may not react. Two clicks leave a two-state box as it was.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        press(QStringLiteral("OK"))(modal);
    };
}
