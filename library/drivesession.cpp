#include "library/drivesession.h"

#include "drive/driveactivity.h"
#include "library/driverecovery.h"
#include "library/libraryoperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

Q_LOGGING_CATEGORY(lcSession, "vorbly.session")

namespace {

// How long the end of the program waits for the worker (emptying the trash).
constexpr int ExitWaitMs = 10000;

qint64 nowMs()
{
    return DriveActivity::nowMs();
}

// A question every file system answers from the drive itself, never from
// a cache: a hung drive does not answer it.
bool askSize(const QString &root)
{
#ifdef Q_OS_WIN
    ULARGE_INTEGER free;
    return GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(root).utf16()), &free,
                               nullptr, nullptr);
#else
    struct statvfs status;
    return ::statvfs(QFile::encodeName(root).constData(), &status) == 0;
#endif
}

// A folder chosen before a volume was mounted onto it (a mount point, the
// folder remembered from the last run): the volume is what the user meant.
// Whether drive is now that volume.
bool takeUpMounted(ChosenDrive &drive, const QString &root)
{
    if (drive.wasVolumeTop() || !DriveIdentity::isVolumeTop(root))
        return false;
    drive = ChosenDrive(root);
    drive.setChangesLocked(true);
    return drive.isConnected();
}

} // namespace

int DriveSession::s_answerTimeout = 2000;

struct DriveSession::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::function<void()>> queue;
    bool stop = false;
    bool ended = false;
    QObject *receiver = nullptr; // the session, while it lives

    // The worker's own: touched only by the worker.
    ChosenDrive drive;
    quint64 choice = 0;

    std::atomic<qint64> jobSince{-1}; // when the running job began; -1 when none runs
    std::atomic<qint64> probeSince{-1};   // when the drive was asked whether it answers; -1 when not asked
    std::atomic<qint64> probeAnswered{-1}; // when it last answered that
};

DriveSession::DriveSession(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_started = QDateTime::currentDateTime();
    static std::atomic<int> sessions{0};
    m_runId = QStringLiteral("%1-%2-%3")
                  .arg(m_started.toMSecsSinceEpoch())
                  .arg(QCoreApplication::applicationPid())
                  .arg(sessions++);
    m_shared->receiver = this;
    // While another editor's change ran as the drive was chosen: a look
    // every few seconds whether it is over.
    m_tidyLater.setInterval(2000);
    connect(&m_tidyLater, &QTimer::timeout, this, &DriveSession::tidyUpLater);
    std::thread([shared = m_shared] {
        std::unique_lock<std::mutex> lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return shared->stop || !shared->queue.empty(); });
            if (shared->queue.empty())
                break; // stopped, and everything queued is done
            std::function<void()> task = std::move(shared->queue.front());
            shared->queue.pop_front();
            lock.unlock();
            shared->jobSince = nowMs();
            task();
            shared->jobSince = -1;
            lock.lock();
        }
        shared->ended = true;
        shared->finished.notify_all();
    }).detach();
    m_watchdog.setInterval(250);
    connect(&m_watchdog, &QTimer::timeout, this, &DriveSession::watchAnswers);
}

DriveSession::~DriveSession()
{
    if (!m_root.isEmpty() && !m_safelyRemoved) {
        const QString runId = m_runId;
        enqueue([shared = m_shared, runId] {
            LibraryOperations::emptyTrash(shared->drive, runId, false);
            shared->drive.unlockChange();
        });
    }
    // Is the drive answering at all? If not, nothing is waited for.
    auto answered = std::make_shared<std::atomic<bool>>(m_root.isEmpty());
    if (!m_root.isEmpty()) {
        std::thread([answered, root = m_root] {
            askSize(root);
            *answered = true;
        }).detach();
    }
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->receiver = nullptr;
    m_shared->stop = true;
    m_shared->wake.notify_all();
    // A drive that hangs keeps the worker; the program ends without it.
    const qint64 began = nowMs();
    while (!m_shared->ended) {
        const qint64 waited = nowMs() - began;
        if (waited > ExitWaitMs || (waited > s_answerTimeout / 4 && !answered->load())) {
            qCWarning(lcSession) << "the drive did not finish in time; left as it is";
            break;
        }
        m_shared->finished.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void DriveSession::setAnswerTimeout(int milliseconds)
{
    s_answerTimeout = milliseconds;
}

void DriveSession::enqueue(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->queue.push_back(std::move(task));
    }
    m_shared->wake.notify_one();
}

void DriveSession::post(const std::shared_ptr<Shared> &shared, std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->receiver)
        QMetaObject::invokeMethod(shared->receiver, std::move(work), Qt::QueuedConnection);
}

void DriveSession::submit(Job job, Done done, std::shared_ptr<JobProgress> progress)
{
    if (!progress)
        progress = std::make_shared<JobProgress>();
    const quint64 choice = m_choice;
    const QString runId = m_runId;
    const QString root = m_root;
    ++m_pending;
    m_watchdog.start();
    enqueue([this, shared = m_shared, job = std::move(job), done = std::move(done), progress, choice, runId, root] {
        Outcome outcome;
        if (shared->choice != choice) {
            outcome.result = OperationResult::failed(OperationResult::OtherDrive, root);
        } else {
            const Context context{shared->drive, runId, *progress};
            outcome = job(context);
            // The change is over: another editor's may run.
            shared->drive.unlockChange();
        }
        // A job that failed may have met the drive's going.
        const bool check = !outcome.result.isDone() && shared->choice == choice;
        const bool connected = !check || shared->drive.isConnected();
        const bool replaced = !connected && shared->drive.isReplaced();
        post(shared, [this, done, outcome, check, connected, replaced] {
            --m_pending;
            watchAnswers();
            if (check)
                connectionFound(connected, replaced, false);
            emit changed(outcome.changed);
            if (done)
                done(outcome);
            if (m_pending == 0)
                emit idle();
        });
    });
}

void DriveSession::choose(const QString &root)
{
    const bool previousRemoved = m_safelyRemoved;
    m_root = root;
    const quint64 choice = ++m_choice;
    m_safelyRemoved = false;
    m_unpluggedSinceRemoval = false;
    setAnotherEditor(false);
    setState(root.isEmpty() ? NoDrive : Ready);
    emit driveChosen(root);
    const QString runId = m_runId;
    // A FAT time stamp may be up to 2 s early: hence the margin.
    const QDateTime before = m_started.addSecs(-5);
    ++m_pending;
    enqueue([this, shared = m_shared, root, choice, runId, before, previousRemoved] {
        // What this run deleted on the last drive (undo forgot it); a drive
        // removed safely is not written any more, not even its trash.
        if (!previousRemoved)
            LibraryOperations::emptyTrash(shared->drive, runId, false);
        shared->drive.unlockChange();
        shared->drive = ChosenDrive(root);
        shared->drive.setChangesLocked(true);
        shared->choice = choice;
        const ChosenDrive &drive = shared->drive;
        // A volume mounted onto the folder just as it was chosen is the one meant.
        bool retaken = false;
        const bool connected = drive.isConnected() || (retaken = takeUpMounted(shared->drive, root));
        QStringList told;
        bool tidied = !connected;
        if (connected)
            tidied = tidyUp(drive, runId, before, &told);
        const bool replaced = !connected && drive.isReplaced();
        post(shared, [this, connected, replaced, retaken, choice, told, tidied] {
            --m_pending;
            if (choice == m_choice && !m_root.isEmpty()) {
                connectionFound(connected, replaced, retaken);
                // Another editor's change runs: what earlier runs left is
                // seen to once it is over.
                if (tidied)
                    m_tidyLater.stop();
                else
                    m_tidyLater.start();
                setAnotherEditor(!tidied);
            }
            if (!told.isEmpty())
                emit recovered(told);
            emit changed({});
            if (m_pending == 0)
                emit idle();
        });
    });
}

bool DriveSession::tidyUp(const ChosenDrive &drive, const QString &runId, const QDateTime &before, QStringList *told)
{
    // What is not the editor's own at its own names goes first: a pipe at
    // the lock's name would be taken for another editor for good.
    const QStringList foreign = DriveRecovery::setAsideForeign(drive);
    // Never in the middle of another editor's change: its plan and its
    // temporary files are its own while it runs.
    if (!drive.tryLockChange()) {
        qCDebug(lcSession) << "another editor is changing" << drive.root() << "- tidied up later";
        *told = foreign;
        return false;
    }
    // What earlier runs deleted and a crash kept from being emptied, and
    // their unfinished temporary files, which nothing of this run touches.
    LibraryOperations::emptyTrash(drive, runId, true);
    const int removed = LibraryOperations::removeLeftovers(drive, before);
    if (removed)
        qCDebug(lcSession) << "removed" << removed << "unfinished temporary files";
    // Changes a crash or a pull cut short are finished.
    *told = foreign + DriveRecovery::recover(drive);
    drive.unlockChange();
    return true;
}

void DriveSession::setAnotherEditor(bool changing)
{
    if (changing == m_anotherEditor)
        return;
    m_anotherEditor = changing;
    emit anotherEditorChanged(changing);
}

void DriveSession::tidyUpLater()
{
    if (m_pending > 0 || m_root.isEmpty())
        return; // looked at again at the next tick
    const quint64 choice = m_choice;
    const QString runId = m_runId;
    const QDateTime before = m_started.addSecs(-5);
    ++m_pending;
    enqueue([this, shared = m_shared, choice, runId, before] {
        QStringList told;
        const bool tidied = shared->choice != choice || !shared->drive.isConnected()
                            || tidyUp(shared->drive, runId, before, &told);
        post(shared, [this, choice, told, tidied] {
            --m_pending;
            if (choice == m_choice && tidied) {
                m_tidyLater.stop();
                setAnotherEditor(false);
            }
            if (!told.isEmpty()) {
                emit recovered(told);
                emit changed({});
            }
            if (m_pending == 0)
                emit idle();
        });
    });
}

void DriveSession::refresh()
{
    if (m_root.isEmpty())
        return;
    const quint64 choice = m_choice;
    const QString root = m_root;
    ++m_pending;
    enqueue([this, shared = m_shared, choice, root] {
        bool retaken = false;
        const bool connected =
            shared->drive.isConnected() || (shared->choice == choice && (retaken = takeUpMounted(shared->drive, root)));
        const bool replaced = !connected && shared->drive.isReplaced();
        post(shared, [this, connected, replaced, retaken, choice] {
            --m_pending;
            if (choice == m_choice)
                connectionFound(connected, replaced, retaken);
            if (m_pending == 0)
                emit idle();
        });
    });
}

void DriveSession::chooseAgain()
{
    if (m_state == OtherDrive) {
        choose(m_root);
    } else if (m_state == SafelyRemoved) {
        m_safelyRemoved = false;
        setState(Ready);
        refresh();
    }
}

void DriveSession::setSafelyRemoved()
{
    m_safelyRemoved = true;
    m_unpluggedSinceRemoval = false;
    setState(SafelyRemoved);
}

void DriveSession::connectionFound(bool connected, bool replaced, bool retaken)
{
    if (retaken) {
        qCDebug(lcSession) << "taken up the volume mounted onto" << m_root;
        emit driveChosen(m_root);
    }
    // A drive removed safely and then plugged in again is taken up again.
    if (m_safelyRemoved && !connected)
        m_unpluggedSinceRemoval = true;
    else if (m_safelyRemoved && m_unpluggedSinceRemoval)
        m_safelyRemoved = false;
    // Once unplugged, a drive removed safely is simply not connected.
    setState(m_root.isEmpty()               ? NoDrive
             : m_safelyRemoved && connected ? SafelyRemoved
             : connected                    ? Ready
             : replaced        ? OtherDrive
                               : Gone);
}

void DriveSession::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void DriveSession::setAnswering(bool answering)
{
    if (answering == m_answering)
        return;
    m_answering = answering;
    qCDebug(lcSession) << "drive answering:" << answering;
    emit answeringChanged(answering);
}

void DriveSession::watchAnswers()
{
    const qint64 now = nowMs();
    const qint64 since = m_shared->jobSince.load();
    if (since < 0) { // nothing waits on the drive
        setAnswering(true);
        if (m_pending == 0)
            m_watchdog.stop();
        return;
    }
    // Every write or read of ours that completes, and every answer to the
    // question below, shows the drive alive: a long copy on a slow stick
    // moves on, and is not silence.
    const qint64 lastLife = std::max({since, DriveActivity::lastMs(), m_shared->probeAnswered.load()});
    const qint64 silent = now - lastLife;
    if (silent < s_answerTimeout / 2) {
        setAnswering(true);
        return;
    }
    // Silent for a while: ask the drive on a thread of its own, which never
    // queues behind the worker and may hang with the drive. One at a time.
    qint64 asked = m_shared->probeSince.load();
    if (asked < 0) {
        if (m_shared->probeSince.compare_exchange_strong(asked, now)) {
            std::thread([shared = m_shared, root = m_root] {
                askSize(root);
                shared->probeAnswered = nowMs();
                shared->probeSince = -1;
            }).detach();
        }
    } else if (silent >= s_answerTimeout && now - asked >= s_answerTimeout / 2) {
        setAnswering(false);
    }
}
