// An editor of its own, for tests of two editors on one drive: it takes up
// the drive as the window does (a drive session and its document), makes one
// change and prints "made" or why not; then, at "undo" on its input, takes
// the change back and prints "undone" or why not. It ends at the end of its
// input, 0 when all it did went through.
//   editorchild ROOT rename PATH NAME        a WAV file renamed with its links
//   editorchild ROOT closegaps FOLDER        the playlist renumbered
//   editorchild ROOT addsongs PLAYLIST WAV…  a song of each WAV file
#include "document/drivedocument.h"
#include "library/linkrename.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QUndoStack>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString &text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: editorchild ROOT rename PATH NAME | closegaps FOLDER | addsongs PLAYLIST WAV...\n");
        return 2;
    }
    const QString root = args.at(1);
    const QString kind = args.at(2);
    DriveSession session;
    DriveDocument document(&session);
    QStringList failures;
    QObject::connect(&document, &DriveDocument::failed, [&failures](const QString &what, const OperationResult &result) {
        failures << what + QLatin1Char(' ') + result.explanation();
    });
    const auto settle = [&] {
        while (!session.isIdle() || document.isBusy()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    };
    session.choose(root);
    settle();

    if (kind == QLatin1String("rename") && args.size() == 5)
        document.renameLinked(args.at(3), args.at(4), LinkRename::linkingSongs(root, args.at(3)));
    else if (kind == QLatin1String("closegaps"))
        document.closeGaps(args.at(3), QString());
    else if (kind == QLatin1String("addsongs") && args.size() >= 5)
        document.addSongs(args.at(3), args.mid(4));
    else
        return 2;
    settle();
    say(failures.isEmpty() && document.undoStack()->canUndo() ? QStringLiteral("made") : failures.join(QLatin1Char('\n')));
    bool allWent = failures.isEmpty();

    for (std::string line; std::getline(std::cin, line);) {
        if (line != "undo")
            continue;
        failures.clear();
        document.undo();
        settle();
        const bool undone = failures.isEmpty() && !document.undoStack()->canUndo();
        say(undone ? QStringLiteral("undone") : failures.join(QLatin1Char('\n')));
        allWent = allWent && undone;
    }
    return allWent ? 0 : 1;
}
