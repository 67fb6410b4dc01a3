// Time from process start to the first expose of the main window, on the
// demo drive, against a bare QMainWindow program started the same way.
//   startup [RUNS]     (default 10 runs of each, alternating)
#include "app/mainwindow.h"
#include "tools/drivemaker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Prints a line and quits at the first expose of the watched window.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(QWidget *window) : m_window(window) {}

protected:
    // Installed on the application, so it sees the events of every object. The window's QWindow
    // exists only once the window has been created, which is why windowHandle() is asked for at
    // each event instead of being stored.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // An expose event also comes when a window stops being visible, hence isExposed().
        if (event->type() == QEvent::Expose && object == m_window->windowHandle()
            && m_window->windowHandle()->isExposed() && !m_done) {
            m_done = true;
            std::puts("exposed");
            // The parent reads through a pipe, where stdout is buffered in full: unflushed, the
            // line would arrive only at exit and the shutdown would be timed too.
            std::fflush(stdout);
            // Quits from the event loop, after this expose event has gone on to the window.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

int child(int argc, char *argv[], const QByteArray &mode)
{
    QApplication app(argc, argv);
    const bool full = mode == "window";
    std::unique_ptr<QMainWindow> window(full ? new MainWindow : new QMainWindow);
    if (!full)
        window->setMinimumSize(1050, 500);
    // A window with one line of text: the fonts are found and loaded, as
    // for any window that shows text.
    if (mode == "text")
        window->setCentralWidget(new QLabel(QStringLiteral("PLAYLIST")));
    // Installed before show(), so that the first expose cannot be missed.
    ExposeWatch watch(window.get());
    app.installEventFilter(&watch);
    window->show();
    return app.exec();
}

// Takes a copy, so the sort leaves the caller's order alone. Needs at least one value; of an even
// count it gives the upper middle one, e.g. the sixth smallest of 10.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Starts this same program again with the mode in its environment, which sends main() into
// child().
double timeChild(const QString &mode, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORBLY_BENCH_CHILD"), mode);
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vorbly.*.debug=false"));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), args);
    while (process.waitForReadyRead(30000)) {
        if (process.readAllStandardOutput().contains("exposed"))
            break;
    }
    // Read before waiting for the exit, which keeps the child's shutdown out of the time. The wait
    // then keeps it from overlapping the next run.
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    // Decided before any application object exists, since child() makes its own QApplication and a
    // process may hold only one.
    const QByteArray mode = qgetenv("VORBLY_BENCH_CHILD");
    if (!mode.isEmpty())
        return child(argc, argv, mode);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir dir;
    if (!DriveMaker::writeDemoDrive(dir.path())) {
        std::fprintf(stderr, "could not write the demo drive\n");
        return 1;
    }
    std::vector<double> bare;
    std::vector<double> text;
    std::vector<double> full;
    timeChild(QStringLiteral("bare"), {}); // warm the caches
    // Taking turns spreads a slow spell of the machine over all three kinds.
    for (int i = 0; i < runs; ++i) {
        bare.push_back(timeChild(QStringLiteral("bare"), {}));
        text.push_back(timeChild(QStringLiteral("text"), {}));
        full.push_back(timeChild(QStringLiteral("window"), {dir.path()}));
    }
    const double b = median(bare);
    const double t = median(text);
    const double f = median(full);
    std::printf("startup to first expose, median of %d runs\n", runs);
    std::printf("  bare QMainWindow:      %8.1f ms\n", b);
    std::printf("  with one line of text: %8.1f ms (the fonts loaded)\n", t);
    std::printf("  vorbly window:         %8.1f ms\n", f);
    // With medians of 100 ms bare, 110 with text and 125 full, this prints 1.25 and 1.14.
    std::printf("  ratio:                 %8.2f (goal <= 1.3); over the window with text %.2f\n", f / b, f / t);
    return 0;
}
