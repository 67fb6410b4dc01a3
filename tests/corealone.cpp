// Builds against the core alone: no Qt Gui or Qt Widgets header may be on
// its include path, and the core's chief headers must compile without them.
#include "audio/myfmod.h"
#include "library/libraryoperations.h"
#include "library/namerules.h"
#include "songs/songfile.h"

#include <QCoreApplication>

#if __has_include(<QWidget>) || __has_include(<QGuiApplication>)
#error "Qt Gui or Qt Widgets is on the core's include path"
#endif
#if defined(QT_GUI_LIB) || defined(QT_WIDGETS_LIB)
#error "the core brings Qt Gui or Qt Widgets"
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // One call into each, so each links.
    MyFmod engine;
    const bool named = NameRules::isValidName(QStringLiteral("Backing.wav"));
    const bool resolved = SongFile::resolve(QStringLiteral("E:/"), QStringLiteral("/a.wav\n")) == QLatin1String("E://a.wav");
    const ChosenDrive gone(QStringLiteral("/nonexistent-drive/"));
    const bool refused = !LibraryOperations::createSongFile(gone, QStringLiteral("/nonexistent-drive/PLAYLIST/x/0.qel"))
                              .isDone();
    return engine.play({}) == Stopped && named && resolved && refused ? 0 : 1;
}
