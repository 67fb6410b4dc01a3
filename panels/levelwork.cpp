/*
 * Changes the loudness of the WAV files behind a song or playlist in two worker jobs with a
 * question between them. level() measures each file and plans a gain, shows what would change and
 * what stays, and on a yes passes the changing files to rewrite(), which applies the gains and
 * pushes one undoable change. Each job fills vectors held by shared pointers, which its completion
 * reads once the job has ended. The caller's callback gets true only when at least one file was
 * rewritten.
 */
#include "panels/levelwork.h"

#include "audio/analysiscache.h"
#include "document/copysummary.h"
#include "library/drivesession.h"
#include "library/levelfix.h"
#include "library/libraryoperations.h"
#include "panels/asker.h"
#include "panels/drivework.h"
#include "songs/shownname.h"
#include "widgets/workdialog.h"

#include <QFileInfo>
#include <QPointer>
#include <QVector>

#include <cmath>
#include <memory>

namespace {

// One measured file. A non-empty level.why means it is left alone, for that reason; it is
// rewritten only if why is empty and level.gainDb is not zero.
struct Planned {
    QString wav;
    CopySummary::Level level;
    double peakDb = 0.0; // Fix Clipping: the true peak it is brought to
};

// Fix Clipping aims this far under -1 dBTP: what is written is measured
// again with its own rounding, and must not clip then.
constexpr double ClippingMargin = 0.05;

QString lineOf(const Planned &file)
{
    const QString name = ShownName::isolated(QFileInfo(file.wav).fileName());
    if (!file.level.why.isEmpty())
        return name + QStringLiteral(": ") + file.level.why;
    // A peakDb of zero marks a file planned by loudness: Fix Clipping sets -1.05 for the files it
    // changes.
    if (file.peakDb != 0.0)
        return LevelWork::tr("%1 (%2 dB, its peaks to %3 dBTP)")
            .arg(name, CopySummary::figure(file.level.gainDb, 2, true), CopySummary::figure(file.peakDb, 1));
    return LevelWork::tr("%1 (%2 dB, to %3 LUFS)")
        .arg(name, CopySummary::figure(file.level.gainDb, 1, true), CopySummary::figure(file.level.reachedLufs, 1));
}

} // namespace

LevelWork::LevelWork(DriveWork *work, QWidget *window)
    : QObject(window)
    , m_work(work)
    , m_window(window)
{
}

void LevelWork::bringToLoudness(const QString &songOrPlaylist, double targetLufs, const std::function<void(bool)> &done)
{
    level(songOrPlaylist, targetLufs, done);
}

void LevelWork::fixClipping(const QString &songOrPlaylist, const std::function<void(bool fixed)> &done)
{
    level(songOrPlaylist, std::nullopt, done);
}

void LevelWork::level(const QString &songOrPlaylist, std::optional<double> target, const std::function<void(bool)> &done)
{
    // Wraps the callback so that an empty one is accepted. It holds its own copy of done, so it
    // can be called even after this object is gone.
    const auto finished = [done](bool fixed) {
        if (done)
            done(fixed);
    };
    const QString root = m_work->root();
    if (root.isEmpty() || songOrPlaylist.isEmpty())
        return finished(false);
    // Filled on the worker and read in the completion; the shared pointer keeps it alive for both,
    // whatever becomes of this call.
    auto planned = std::make_shared<QVector<Planned>>();
    // Measured on the drive's worker: the window never reads the drive.
    WorkDialog::start(
        tr("Measuring"), *m_work->session(),
        [root, songOrPlaylist, target, planned](const DriveSession::Context &context) {
            for (const QString &wav : LevelFix::track1Files(root, songOrPlaylist)) {
                if (context.progress.cancelled())
                    break;
                context.progress.report(planned->size(), 0, QFileInfo(wav).fileName());
                const SoundAnalysis analysis = AnalysisCache::get(wav, true);
                Planned file{wav, {}};
                // A target asks for loudness, and levelFor() then decides gain and reason. Without
                // one, only files that clip are given a gain.
                if (target) {
                    file.level = CopySummary::levelFor(analysis, *target);
                } else if (analysis.clips()) {
                    file.level.outcome = CopySummary::Outcome::Levelled;
                    // A true peak of +0.45 dBTP gives -1.0 - 0.05 - 0.45 = -1.50 dB. A gain moves
                    // loudness by the same amount, so a file at -9.0 LUFS would reach -10.5.
                    file.level.gainDb = -1.0 - ClippingMargin - analysis.truePeakDb;
                    file.level.reachedLufs = analysis.lufs + file.level.gainDb;
                    file.peakDb = -1.0 - ClippingMargin;
                } else {
                    // The reason is what keeps the file out of the rewrite and puts it among those
                    // left as they are.
                    file.level.why = analysis.measured ? tr("it does not clip") : tr("it cannot be measured");
                }
                planned->append(file);
            }
            return DriveSession::Outcome();
        },
        [self = QPointer<LevelWork>(this), root, target, planned, finished](const DriveSession::Outcome &outcome) {
            // self is tested first because the other test reads through it. A plan measured on one
            // drive is dropped once another is chosen.
            if (!self || root != self->m_work->root() || !outcome.result.isDone())
                return finished(false);
            QStringList change;
            QStringList left;
            auto files = std::make_shared<QVector<LevelFix::File>>();
            for (const Planned &file : *planned) {
                if (file.level.gainDb != 0.0 && file.level.why.isEmpty()) {
                    change << lineOf(file);
                    LevelFix::File rewritten;
                    rewritten.wav = file.wav;
                    rewritten.gainDb = file.level.gainDb;
                    files->append(rewritten);
                } else {
                    // A copy, so that a file with no gain and no reason can be given one for its
                    // line; without it, lineOf() would print it as a change.
                    Planned shown = file;
                    if (shown.level.why.isEmpty())
                        shown.level.why = tr("it is at that level already");
                    left << lineOf(shown);
                }
            }
            // A whole target is shown without decimals: -14.0 is 0 away from its rounding and
            // shows none, while -13.5 is 0.5 away and shows one. The text heads the question and
            // the progress dialog, and names the change for Undo.
            const QString what = target
                ? tr("Bring to %1 LUFS")
                      .arg(CopySummary::figure(*target, std::fabs(*target - std::round(*target)) < 0.05 ? 0 : 1))
                : tr("Fix Clipping");
            // Told without a question, and the callback gets false, as nothing was written.
            if (files->isEmpty()) {
                Asker::tell(
                    tr("Nothing to change.")
                    + (left.isEmpty() ? QString() : QStringLiteral("\n  ") + left.join(QStringLiteral("\n  "))));
                return finished(false);
            }
            QString question = tr("Rewrite these files in place? Every song that links them plays the new "
                                  "level; Undo puts the old files back.\n  ")
                + change.join(QStringLiteral("\n  "));
            if (!left.isEmpty())
                question += tr("\nLeft as they are:\n  ") + left.join(QStringLiteral("\n  "));
            // Up to this point the files have only been measured; a no leaves them untouched.
            if (!Asker::confirm(what, question))
                return finished(false);
            self->rewrite(what, files, finished);
        });
}

void LevelWork::rewrite(const QString &what, const std::shared_ptr<QVector<LevelFix::File>> &files,
                        const std::function<void(bool)> &finished)
{
    // Results are kept per file, as one failure does not stop the rest: some files may be
    // rewritten and others reported in the same run.
    auto failures = std::make_shared<QVector<OperationResult>>();
    auto done = std::make_shared<QVector<LevelFix::File>>();
    WorkDialog *progress = WorkDialog::start(
        what, *m_work->session(),
        [files, failures, done](const DriveSession::Context &context) {
            DriveSession::Outcome outcome;
            // One trash folder serves the whole run, so the old files of one change are kept
            // together.
            const QString trash = LibraryOperations::trashFolder(context.drive, context.runId);
            // Each file is taken by value, and the copy handed to apply() is what goes into done.
            // Undo and Redo later work from that record, including its trash.
            for (LevelFix::File file : *files) {
                context.progress.report(done->size(), files->size(), QFileInfo(file.wav).fileName());
                const OperationResult result = LevelFix::apply(context.drive, file, trash);
                if (result.isDone())
                    done->append(file);
                else
                    failures->append(result);
                // Listed whether or not apply() succeeded, unlike done, which holds only the
                // successes.
                outcome.changed << file.wav;
            }
            return outcome;
        },
        [self = QPointer<LevelWork>(this), what, failures, done, finished](const DriveSession::Outcome &) {
            if (!self)
                return finished(false);
            // Failures are told before the early return, so they are heard of even when no file
            // was rewritten.
            for (const OperationResult &failure : *failures)
                Asker::reportFailure(tr("The file was not rewritten."), failure);
            if (done->isEmpty())
                return finished(false);
            QVector<DriveCommand::Steps> steps;
            QStringList changed;
            for (const LevelFix::File &file : *done) {
                // Undo and Redo share one record: the kept copy moves with each Redo.
                auto step = std::make_shared<LevelFix::File>(file);
                // The pair is the way back, then the way forward again. Both lambdas hold the same
                // step, so Redo passes apply() the trash that the record holds at that moment, not
                // one remembered from the first run.
                steps.append({[step](const ChosenDrive &drive) { return LevelFix::undo(drive, *step); },
                              [step](const ChosenDrive &drive) { return LevelFix::apply(drive, *step, step->trash); }});
                changed << file.wav;
            }
            // All files go into a single change, so one Undo takes back the whole run. Files that
            // failed are not in it, as there is nothing of theirs to put back.
            self->m_work->push(what, steps, changed, changed);
            finished(true);
        });
    // A file half rewritten is never left: each is whole or not begun.
    progress->setCancelButton(nullptr);
}
