#ifndef NAMERULES_H
#define NAMERULES_H

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// The device's rules for names on its drive.
namespace NameRules {

// Windows' reserved device names, which no file on the drive may use as its
// base name: CON, PRN, AUX, NUL, COM0..COM9, LPT0..LPT9.
const QStringList &reservedNames();

// Whether a file may be copied onto the drive under this name: printable
// ASCII only, none of <>:"|?*, and no reserved device name before the first
// dot (in any case).
bool isValidName(const QString &name);

// Why a copy may not take this name on the drive, as a clause to follow
// "cannot be named …: ", or empty when it may. Beyond isValidName(): no
// slash or backslash, no space at either end, no dot at the end, and a
// name before the ending (a system would cut such ends off, and the name
// would change). The one rule for names proposed and names typed.
QString whyNot(const QString &name);

// A name close to name that whyNot() takes: letters with accents lose
// them (é → e, ü → u, ß → ss), Cyrillic and Greek letters are written in
// Latin letters (Cyrillic by the table of ICAO Doc 9303, as passports are;
// Greek by ELOT 743), anything else the rule refuses (★, emoji, <>:"|?*) is
// dropped; spaces are kept, but not at the ends of the name or before its
// ending. A reserved device name gets "_" after it. Empty when nothing of the
// name is left but its ending.
QString fittingName(const QString &name);

// Whether a new folder's name names one folder inside its parent, not a
// path: no slash or backslash, and not "." or "..". The empty name passes (it
// makes nothing).
bool isFolderName(const QString &name);

// The number for a new default name in a folder: one more than the largest
// number that pattern's first group finds in the entries' names (16-bit, as
// the device counts), "0" when none matches, and fallback when the folder
// holds nothing but "." and "..". entries: QDir::entryInfoList() of the folder.
QString nextNumber(const QFileInfoList &entries, const QString &pattern, const QString &fallback);

} // namespace NameRules

#endif
