#include "app/mainwindow.h"
#include "language/language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// Whether the command line only asks for the help or the version: those are
// answered without a window, so also where there is no display.
bool onlyAsks(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return false; // what follows are folders, whatever their names
        for (const char *question : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            if (argument == question)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6's way on a screen of high density, on Qt 5 too: scaled by the
    // screen's own factor (1.5 stays 1.5), with sharp icons.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
    const std::unique_ptr<QCoreApplication> app(onlyAsks(argc, argv) ? new QCoreApplication(argc, argv)
                                                                      : new QApplication(argc, argv));
    QCoreApplication::setOrganizationName(QStringLiteral("KVELT"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kvelt.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorbly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORBLY_VERSION));
    // The desktop matches the window to its menu entry (and icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kvelt.Vorbly"));
    // The language chosen in the window, else the system's.
    Language::install(*app, Language::resolve(Language::setting()));
    if (qobject_cast<QApplication *>(app.get())) {
        QIcon icon;
        for (const int size : {16, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    }

    // --help and --version answer and end; the drive folders named stay in
    // the arguments, where the drive box finds them.
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "Main", "The companion editor for the KVELT VORBLY QV-4: songs, playlists and WAV files on its drive."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("folders"),
        QCoreApplication::translate("Main",
                                    "Drive folders to offer first in the drive box (a drive's root, or "
                                    "a copy of one kept in a folder)."),
        QStringLiteral("[folders...]"));
    parser.process(*app);

    MainWindow window;
    // The device's home style; platforms without it keep their default.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("windowsvista")))
        QApplication::setStyle(style);
    qCDebug(lcApp) << QStyleFactory::keys();

    window.show();
    return app->exec();
}
