// Saves over and over until it is killed, so a test can kill it mid-save:
//   savechild song PATH          alternates two song files of different lengths
//   savechild copy A B DEST      alternates copying A and B onto DEST
//   savechild order ROOT FOLDER  puts the playlist FOLDER on the drive ROOT
//                                into one random order after another
// Prints "ready" once the first save has completed. Once, for a test that
// kills it at a chosen rename (tests/killshim.cpp):
//   savechild reorder ROOT FOLDER NAME...  gives FOLDER the order NAME...
//   savechild linkrename ROOT PATH NAME    renames PATH to NAME with its links,
//                                          and prints why it failed
//   savechild drivecopy SOURCE TARGET      copies the drive SOURCE to TARGET
#include "library/drivecopy.h"
#include "library/libraryoperations.h"
#include "library/linkrename.h"
#include "library/playlistorder.h"
#include "songs/songfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args.at(1) == "song") {
        for (unsigned i = 0;; ++i) {
            if (i % 2)
                (void)SongFile::write(args.at(2), true, "/SONGS/a.wav\n", "/SONGS/b.wav\n");
            else
                (void)SongFile::write(args.at(2), false, "/SONGS/Some/much/longer/path/intro.wav\n",
                                "/SONGS/Some/much/longer/path/click.wav\n");
            if (i == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    if (args.size() >= 4 && args.at(1) == "order") {
        const ChosenDrive drive(args.at(2));
        for (unsigned i = 0;; ++i) {
            QStringList order = PlaylistOrder::songs(args.at(3));
            std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
            (void)PlaylistOrder::reorder(drive, args.at(3), order);
            if (i == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    if (args.size() >= 4 && args.at(1) == "reorder")
        return PlaylistOrder::reorder(ChosenDrive(args.at(2)), args.at(3), args.mid(4)).isDone() ? 0 : 1;
    if (args.size() == 5 && args.at(1) == "linkrename") {
        const QString &root = args.at(2);
        const OperationResult result =
            LinkRename::rename(ChosenDrive(root), args.at(3), args.at(4), LinkRename::linkingSongs(root, args.at(3)));
        std::puts(qPrintable(result.explanation()));
        return result.isDone() ? 0 : 1;
    }
    if (args.size() == 4 && args.at(1) == "drivecopy") {
        const DriveCopy::Plan plan = DriveCopy::plan(args.at(2), args.at(3));
        return plan.ok && DriveCopy::copy(args.at(2), ChosenDrive(args.at(3)), plan, "child").failed.isEmpty() ? 0 : 1;
    }
    if (args.size() >= 5 && args.at(1) == "copy") {
        for (unsigned i = 0;; ++i) {
            (void)LibraryOperations::copyFile(ChosenDrive(QFileInfo(args.at(4)).path() + '/'), args.at(2 + i % 2),
                                              args.at(4));
            if (i == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
    }
    std::fprintf(stderr, "usage: savechild song PATH | copy A B DEST\n");
    return 2;
}
