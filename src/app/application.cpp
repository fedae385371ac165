#include "application.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>

namespace vantrel {

void startApplication(QQuickView *window)
{
    window->engine()->addImportPath(QString::fromLatin1(kQmlImportPath));
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setSource(QUrl(QString::fromLatin1(kMainQmlUrl)));
}

} // namespace vantrel
