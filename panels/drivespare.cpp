/*
 * Copies this drive to another drive or folder, or compares the two, with the file work done on
 * the session's worker behind a progress dialog. A copy takes two jobs: copyTo() has a plan made,
 * copyPlanned() shows it and, once the user agrees, has that same plan carried out. A comparison
 * takes one job and ends in a window of its own. Plans and comparisons come back as QVariants in
 * the job's outcome, each with an ok flag and an error text of its own.
 */
#include "panels/drivespare.h"

#include "library/drivecopy.h"
#include "library/drivesession.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "widgets/comparedialog.h"
#include "widgets/otherdrivedialog.h"
#include "widgets/workdialog.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <memory>

// Lets these types travel in an outcome's QVariant. The macro has to stand outside any namespace,
// and before the first use of the type in a QVariant.
Q_DECLARE_METATYPE(DriveCopy::Plan)
Q_DECLARE_METATYPE(DriveCopy::Comparison)

namespace {

QString shown(const QString &root)
{
    return QDir::toNativeSeparators(root);
}

// Progress as the copy and the comparison tell it: the file at hand, what is
// left in megabytes and in time.
DriveCopy::Progress reporter(JobProgress &report, const QString &verb)
{
    // Shared because the returned function outlives this call and may be copied; the copies then
    // measure from one start. The report is held by reference, so the function must not be used
    // after the job that supplied it.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [&report, verb, clock](qint64 done, qint64 total, const QString &file) {
        // Bytes per second since the start, with no estimate in the first half second, when the
        // figure would jump. After 5000 ms with 50,000,000 of 200,000,000 bytes done, the speed is
        // 10,000,000 and the text reads 50 of 200 MB, 16 s left: 15 and the one added, which keeps
        // it from showing 0.
        const double speed = clock->elapsed() > 500 ? double(done) / (double(clock->elapsed()) / 1000.0) : 0.0;
        QString text = DriveSpare::tr("%1 %2\n%3 of %4 MB").arg(verb, file).arg(done / 1000000).arg(total / 1000000);
        if (speed > 0)
            text += DriveSpare::tr(", %1 s left").arg(qint64(double(total - done) / speed) + 1);
        report.report(done, total, text);
        // False asks the running copy or comparison to stop; this is how the user's Cancel reaches
        // it.
        return !report.cancelled();
    };
}

} // namespace

DriveSpare::DriveSpare(DriveWork *work, std::function<QStringList()> otherDrives, QWidget *window)
    : QObject(window)
    , m_work(work)
    , m_otherDrives(std::move(otherDrives))
    , m_window(window)
{
    m_copy = new QAction(tr("Copy This Drive &To..."), this);
    m_copy->setToolTip(tr("Makes or brings up to date a spare of this drive on another drive or in a folder"));
    m_compare = new QAction(tr("Com&pare With..."), this);
    connect(m_copy, &QAction::triggered, this, &DriveSpare::copyTo);
    connect(m_compare, &QAction::triggered, this, &DriveSpare::compareWith);
    qRegisterMetaType<DriveCopy::Plan>();
    qRegisterMetaType<DriveCopy::Comparison>();
}

void DriveSpare::setDriveReady(bool ready)
{
    m_copy->setEnabled(ready);
    m_compare->setEnabled(ready);
}

// Empty stands for no drive, a dialog given up and a refused choice alike; whatever there was to
// say has been said, so callers just return.
QString DriveSpare::chooseOther(const QString &title, const QString &text) const
{
    const QString root = m_work->root();
    if (root.isEmpty())
        return QString();
    QStringList others;
    for (const QString &drive : m_otherDrives()) {
        // The slash is added for the comparison alone: "E:" would not equal the root "E:/" after
        // cleaning. The list keeps the drive as it was given.
        const QString asRoot = drive.endsWith(QLatin1Char('/')) ? drive : drive + QLatin1Char('/');
        if (QDir::cleanPath(asRoot) != QDir::cleanPath(root))
            others << drive;
    }
    OtherDriveDialog dialog(title, text, others, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QString chosen = dialog.chosen();
    const QString from = QDir::cleanPath(root) + QLatin1Char('/');
    const QString to = QDir::cleanPath(chosen) + QLatin1Char('/');
    if (!chosen.isEmpty() && (from.startsWith(to) || to.startsWith(from))) {
        Asker::tell(tr("%1 is this drive, or lies inside it: choose another drive or folder.").arg(shown(chosen)));
        return QString();
    }
    return chosen;
}

void DriveSpare::copyTo()
{
    const QString root = m_work->root();
    const QString target
        = chooseOther(tr("Copy This Drive To"), tr("Copy the songs and playlists of %1 to:").arg(shown(root)));
    if (target.isEmpty())
        return;
    // First what differs: read on the drive's worker.
    WorkDialog::start(
        tr("Comparing"), *m_work->session(),
        [root, target](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.value
                = QVariant::fromValue(DriveCopy::plan(root, target, reporter(context.progress, tr("Comparing"))));
            return outcome;
        },
        [self = QPointer<DriveSpare>(this), root, target](const DriveSession::Outcome &outcome) {
            // An outcome that is not done ends here without a word. A plan that failed for its own
            // reasons still arrives, and copyPlanned() tells its error.
            if (self && outcome.result.isDone())
                self->copyPlanned(root, target, outcome.value);
        });
}

void DriveSpare::copyPlanned(const QString &root, const QString &target, const QVariant &value)
{
    // The plan describes the drive it was read from, so it is dropped when another has become
    // current.
    if (root != m_work->root())
        return;
    const DriveCopy::Plan plan = value.value<DriveCopy::Plan>();
    // Tested before the lists, because a failed plan with empty lists would otherwise be told as
    // nothing to copy.
    if (!plan.ok) {
        Asker::tell(tr("Nothing was copied."), plan.error);
        return;
    }
    // Folders count as well: a plan with one new folder and no files is still a copy to make.
    if (plan.audio.isEmpty() && plan.songs.isEmpty() && plan.extras.isEmpty() && plan.folders.isEmpty()) {
        Asker::tell(tr("%1 already holds the same songs and files (%2 files): nothing to copy.")
                        .arg(shown(target))
                        .arg(plan.same));
        return;
    }
    if (!Asker::confirm(tr("Copy This Drive"), tr("Copy to %1?\n%2").arg(shown(target), DriveCopy::planText(plan))))
        return;
    // The plan is captured by value, so the worker carries out what the user confirmed, even after
    // this function has returned.
    WorkDialog::start(
        tr("Copying"), *m_work->session(),
        [root, target, plan](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            const DriveCopy::Result result = DriveCopy::copy(root, ChosenDrive(target), plan, context.runId,
                                                             reporter(context.progress, tr("Copying")));
            outcome.value = DriveCopy::summaryOf(result);
            return outcome;
        },
        [target](const DriveSession::Outcome &outcome) {
            // Needs only the target and static functions, so the result is told even when this
            // object is gone.
            Asker::tell(tr("To %1:\n%2").arg(shown(target), outcome.value.toString()));
        });
}

void DriveSpare::compareWith()
{
    const QString root = m_work->root();
    const QString other
        = chooseOther(tr("Compare With"), tr("Compare the songs and playlists of %1 with:").arg(shown(root)));
    if (other.isEmpty())
        return;
    WorkDialog::start(
        tr("Comparing"), *m_work->session(),
        [root, other](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            outcome.value
                = QVariant::fromValue(DriveCopy::compare(root, other, reporter(context.progress, tr("Comparing"))));
            return outcome;
        },
        [self = QPointer<DriveSpare>(this), root, other](const DriveSession::Outcome &outcome) {
            // The window below is reached through self, so the answer is of no use without it.
            if (!self || !outcome.result.isDone())
                return;
            const auto comparison = outcome.value.value<DriveCopy::Comparison>();
            if (!comparison.ok) {
                Asker::tell(tr("The drives were not compared."), comparison.error);
                return;
            }
            // Shown without blocking, so it has to outlive this function: it is made on the heap
            // and deletes itself when closed.
            auto *dialog = new CompareDialog(comparison, tr("this drive"), shown(other), self->m_window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
        });
}
