#ifndef WINDOWS1251_H
#define WINDOWS1251_H

#include <QByteArray>
#include <QString>

// The code page of the device's song files, Windows-1251, by a table of
// our own: Qt 6 has no codec for it. Every byte reads as one character
// (0x98, which the code page leaves unassigned, as U+0098).
namespace Windows1251 {

QString toUnicode(const QByteArray &bytes);
// Each character the code page lacks becomes "?" (a character outside the
// Basic Multilingual Plane, one "?").
QByteArray fromUnicode(const QString &text);
// Whether the code page holds this code point.
bool canEncode(char32_t codePoint);

} // namespace Windows1251

#endif
