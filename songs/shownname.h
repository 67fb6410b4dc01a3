#ifndef SHOWNNAME_H
#define SHOWNNAME_H

#include <QString>

// A file or song name set into a sentence: a name holding right-to-left
// letters or direction marks is isolated, so that it cannot turn the text
// around it ("rtl.wav" shown as "vaw.ltr", an ending moved to the front).
namespace ShownName {

QString isolated(const QString &name);

} // namespace ShownName

#endif
