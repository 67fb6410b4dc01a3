#ifndef DRIVESESSION_H
#define DRIVESESSION_H

#include "drive/chosendrive.h"
#include "library/jobprogress.h"
#include "drive/operationresult.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

// The drive being worked on: which one was chosen, whether it is there, and
// the one worker on which every change to it runs, one job after another.
// A job takes values and gives back an outcome; it never touches a widget.
// A drive chosen, pulled or plugged in while a job runs is taken up after
// it. The session lives on the window's thread, which never waits on it.
class DriveSession : public QObject
{
    Q_OBJECT
public:
    enum State {
        NoDrive,       // none chosen
        Ready,         // chosen and there
        Gone,          // chosen, not there (pulled, or its folder went)
        OtherDrive,    // another drive is where the chosen one was
        SafelyRemoved  // written out and let go: nothing touches it
    };
    Q_ENUM(State)

    // What a job gives back.
    struct Outcome {
        OperationResult result;
        QStringList changed; // entries written, renamed or removed: what shows them is read again
        QString select;      // the entry to make current, if any
        QVariant value;      // whatever else the job found
    };
    // What a job is given: the drive as it was chosen (each operation
    // checks it before writing), this run's id, and where to report.
    struct Context {
        const ChosenDrive &drive;
        const QString &runId;
        JobProgress &progress;
    };
    using Job = std::function<Outcome(const Context &context)>;
    using Done = std::function<void(const Outcome &outcome)>;

    explicit DriveSession(QObject *parent = nullptr);
    // Empties this run's trash (unless the drive was removed safely) and
    // gives the worker a few seconds to finish; a drive that hangs is left.
    ~DriveSession() override;

    QString root() const { return m_root; }
    State state() const { return m_state; }
    bool isReady() const { return m_state == Ready; }
    // Tells this run's trash apart from other runs'.
    QString runId() const { return m_runId; }
    // False while a job waits on a drive that has neither moved on with it
    // nor answered a question about its size for a few seconds.
    bool isAnswering() const { return m_answering; }
    bool isIdle() const { return m_pending == 0; }
    // Whether another editor was changing the drive when this one last
    // looked (at its choice, then every few seconds until it is done): the
    // drive is shown, and this editor's changes wait for that one.
    bool isAnotherEditorChanging() const { return m_anotherEditor; }

    // Takes up the drive at root (empty: none), after the jobs queued
    // before; then removes what interrupted writes of earlier runs left,
    // empties the trash the drive chosen before holds for this run, and
    // finishes interrupted renumberings.
    void choose(const QString &root);
    // The system's volumes changed: is the drive still there, back, or
    // replaced? A folder that held no device drive when chosen takes up
    // the volume mounted onto it.
    void refresh();
    // The drive chosen again by the user: taken up again after Safely
    // Remove, or anew when another drive is in its place.
    void chooseAgain();
    // After Safely Remove: nothing touches the drive until it is chosen
    // again or plugged in again.
    void setSafelyRemoved();

    // Runs job on the worker after every job queued before it. done, when
    // given, is called on this object's thread with the outcome. A job
    // queued for a drive that is no longer the chosen one is not run.
    void submit(Job job, Done done = {}, std::shared_ptr<JobProgress> progress = {});

    // How long a job may wait on the drive before it is asked whether it
    // still answers (tests shorten it).
    static void setAnswerTimeout(int milliseconds);

signals:
    void stateChanged(DriveSession::State state);
    // A new drive was taken up (chosen, or mounted onto the chosen folder):
    // nothing done on the last one can be undone on it.
    void driveChosen(const QString &root);
    // After every job: the entries it changed.
    void changed(const QStringList &paths);
    void answeringChanged(bool answering);
    void anotherEditorChanged(bool changing);
    // The queue ran empty.
    void idle();
    // Changes cut short on the chosen drive were finished or set aside as it
    // was chosen: what the user should be told.
    void recovered(const QStringList &messages);

private:
    struct Shared;
    void enqueue(std::function<void()> task);
    // Posts work to this object's thread, unless the session has gone.
    static void post(const std::shared_ptr<Shared> &shared, std::function<void()> work);
    void connectionFound(bool connected, bool replaced, bool retaken);
    void setState(State state);
    // Whether a job waits on a drive that has given no sign of life for a
    // while and does not answer a question of its own: said, and unsaid as
    // soon as the drive answers again.
    void watchAnswers();
    void setAnswering(bool answering);
    // On the worker: empties what earlier runs left in the trash, removes
    // their unfinished temporary files and finishes the changes they cut
    // short, holding the drive's change lock; false (nothing done) while
    // another editor's change holds it.
    static bool tidyUp(const ChosenDrive &drive, const QString &runId, const QDateTime &before, QStringList *told);
    void tidyUpLater();

    std::shared_ptr<Shared> m_shared;
    QString m_root;
    QString m_runId;
    QDateTime m_started;
    quint64 m_choice = 0;
    State m_state = NoDrive;
    bool m_safelyRemoved = false;
    bool m_unpluggedSinceRemoval = false;
    bool m_answering = true;
    QTimer m_tidyLater;
    bool m_anotherEditor = false;
    void setAnotherEditor(bool changing);
    int m_pending = 0;
    QTimer m_watchdog;
    static int s_answerTimeout;
};

#endif
