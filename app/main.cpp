#include "app/mainwindow.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("KVELT"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("kvelt.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorbly"));

    MainWindow window;
    // The device's home style; platforms without it keep their default.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("windowsvista")))
        QApplication::setStyle(style);
    qCDebug(lcApp) << QStyleFactory::keys();

    window.show();
    return app.exec();
}
