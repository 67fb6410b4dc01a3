#ifndef FILEICONS_H
#define FILEICONS_H

#include <QFileIconProvider>

// The trees' icons and Type column, alike on Qt 5 and Qt 6: the desktop's
// icon where it has one, else the style's own folder and file icons (Qt 6
// shows none where no icon theme is installed); the kind as "wav File",
// "Folder" (Qt 6 would say the MIME type's name, "WAV audio").
class FileIcons : public QFileIconProvider
{
public:
    // The one provider the trees share (a model does not own it).
    static FileIcons *instance();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};

#endif
