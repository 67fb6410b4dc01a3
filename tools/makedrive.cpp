// Writes the demo drive into a folder: vorbly-makedrive FOLDER [SECONDS]
#include "tools/drivemaker.h"

#include <QCoreApplication>
#include <QTextStream>

// Exit codes: 0 for a written drive, 1 when writing failed, 2 for bad arguments.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: vorbly-makedrive FOLDER [SECONDS]\n";
        return 2;
    }
    const double seconds = args.size() > 2 ? args.at(2).toDouble() : 12.0;
    if (seconds <= 0.0) {
        err << "vorbly-makedrive: SECONDS must be a positive number\n";
        return 2;
    }
    if (!DriveMaker::writeDemoDrive(args.at(1), seconds)) {
        err << "vorbly-makedrive: could not write the drive into " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
