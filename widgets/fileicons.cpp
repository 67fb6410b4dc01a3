/*
 * Supplies icons and type names for files, folders and drives. Each icon lookup asks the desktop
 * first and falls back to the application's style when nothing drawable comes back.
 */
#include "widgets/fileicons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStyle>

namespace {

bool isEmpty(const QIcon &icon)
{
    // An icon can be non-null and still have nothing to draw, so a small pixmap is tried as well.
    return icon.isNull() || icon.pixmap(16, 16).isNull();
}

QIcon standard(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

} // namespace

FileIcons *FileIcons::instance()
{
    static FileIcons provider;
    return &provider;
}

QIcon FileIcons::icon(IconType type) const
{
    const QIcon desktops = QFileIconProvider::icon(type);
    if (!isEmpty(desktops))
        return desktops;
    switch (type) {
    case Folder:
        return standard(QStyle::SP_DirIcon);
    case Drive:
    case Computer:
        return standard(QStyle::SP_DriveHDIcon);
    default:
        return standard(QStyle::SP_FileIcon);
    }
}

QIcon FileIcons::icon(const QFileInfo &info) const
{
    const QIcon desktops = QFileIconProvider::icon(info);
    if (!isEmpty(desktops))
        return desktops;
    // A root is also a directory, so it is tested first. The fallback goes through the other
    // overload, which tries the desktop's general icon before the style's.
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString FileIcons::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return QCoreApplication::translate("FileIcons", "Drive");
    // "song.wav" gives "wav File"; a name without a suffix gives plain "File".
    if (info.isFile())
        return info.suffix().isEmpty() ? QCoreApplication::translate("FileIcons", "File")
                                       : info.suffix() + QLatin1String(" File");
    if (info.isDir())
        return QCoreApplication::translate("FileIcons", "Folder");
    return QCoreApplication::translate("FileIcons", "Unknown");
}
