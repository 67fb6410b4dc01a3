#ifndef FILECOPY_H
#define FILECOPY_H

#include <QString>

// Copies files onto the drive so that a failed or interrupted copy never
// costs what was there: the bytes go to a temporary file beside the
// destination, which is renamed into place only once it is complete.
namespace FileCopy {

// Copies source to destination, replacing a file there. False (and the
// destination as it was) when the copy could not be completed.
bool copy(const QString &source, const QString &destination);

// Whether both paths name the same existing file.
bool isSameFile(const QString &a, const QString &b);

} // namespace FileCopy

#endif
