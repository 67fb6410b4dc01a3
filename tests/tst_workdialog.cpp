#include "tests/modalanswers.h"
#include "widgets/workdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

// Long work runs off the GUI thread: the window keeps painting, a progress
// dialog with Cancel shows when it takes a while, and Cancel stops it.
class TestWorkDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void quickWorkShowsNothing();
    void longWorkShowsProgressAndCancels();
};

void TestWorkDialog::cleanup()
{
    WorkDialog::setShowDelay(400);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWorkDialog::quickWorkShowsNothing()
{
    WorkDialog dialog("Copying");
    QThread *workThread = nullptr;
    bool shown = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { shown = shown || dialog.isVisible(); });
    watch.start(1);
    QVERIFY(dialog.run([&](WorkDialog::Progress &) { workThread = QThread::currentThread(); }));
    QVERIFY(workThread && workThread != QThread::currentThread());
    QVERIFY(!shown);
}

void TestWorkDialog::longWorkShowsProgressAndCancels()
{
    WorkDialog::setShowDelay(0);
    WorkDialog dialog("Copying");
    // The GUI thread keeps turning while the work runs.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);

    ModalAnswers answers;
    answers.then([&](QWidget *modal) {
        // Let the progress show for a moment, then cancel as a user would.
        QTRY_VERIFY(static_cast<QProgressDialog *>(modal)->labelText().startsWith("3 of 10"));
        QTest::qWait(100);
        ModalAnswers::press("Cancel")(modal);
    });
    QElapsedTimer clock;
    clock.start();
    bool sawCancel = false;
    const bool finished = dialog.run([&](WorkDialog::Progress &progress) {
        progress.report(3, 10, "3 of 10 files copied");
        while (!progress.cancelled() && clock.elapsed() < 10000)
            QThread::msleep(5);
        sawCancel = progress.cancelled();
    });
    QVERIFY(!finished);
    QVERIFY(sawCancel);
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(answers.seen.first().startsWith("Copying | "));
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestWorkDialog)
#include "tst_workdialog.moc"
