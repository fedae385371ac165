#include "app/application.h"
#include "host_window.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vantrel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("orbelund"));

    vantrel::host::HostWindow window;
    vantrel::startApplication(&window);
    window.showCentered();
    return QGuiApplication::exec();
}
