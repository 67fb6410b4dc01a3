#ifndef FROZENDRIVETRIAL_H
#define FROZENDRIVETRIAL_H

#include <QString>
#include <QStringList>

// One user action on a window whose drive hangs (an exFAT drive whose FUSE
// driver is stopped), for the actions that once read the drive on the
// window's thread: how long the window's thread stalled while the drive
// was frozen, what told the user that it waits, and whether the action went
// on once the drive answered again. Shared by the test that holds the line
// and the bench that prints the figures.
class FrozenDriveTrial
{
public:
    struct Result {
        QString error;            // why the trial could not run, or what went wrong
        double longestStallMs = -1;
        QString said;             // the line that told the user it waits; empty if none did
        QStringList nestedWaits;  // progress dialogs that waited for the drive in a loop of their own
        bool wentOn = false;      // the action went on once the drive answered
    };

    // "press a song", "playlist menu", "drag over the trees", "Play",
    // "ADD SONG", "F2", "DELETE", "Make Click", "add link".
    static QStringList actions();
    // Runs one action; frozenMs: how long the drive stays frozen (long enough
    // for the drive line to say it does not answer).
    static Result run(const QString &action, int frozenMs = 3500);
};

#endif
