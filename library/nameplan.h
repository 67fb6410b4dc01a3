#ifndef NAMEPLAN_H
#define NAMEPLAN_H

#include <QPair>
#include <QString>
#include <QVector>

// The names a batch of files takes on the drive, settled before anything
// is copied: each file's own name (a file to be converted, with ".wav"), or
// where the device's rule refuses it, a name close to it that the rule
// takes (NameRules::fittingName). Two files of the batch that would meet
// under one name, as FAT compares names, are told apart by a number.
namespace NamePlan {

struct Entry {
    QString source;
    QString folder;     // where it goes
    QString own;        // the name it would take as it is
    QString name;       // the name it takes; empty when none could be found
    bool convert = false;
    bool numbered = false; // another file of the batch took its name first
    bool skip = false;
    bool renamed() const { return name != own; }
};

// placements: each source with the folder it goes to; audio: other sound
// files are converted to WAV files.
QVector<Entry> make(const QVector<QPair<QString, QString>> &placements, bool audio);

// What is wrong with giving the entry at the name (typed by the user):
// empty when nothing is, else a sentence naming the file.
QString problem(const QVector<Entry> &plan, int at, const QString &name);

} // namespace NamePlan

#endif
