/*
 * Gives the main window its title and sizes, then fits and centres it just before showing.
 */
#include "host_window.h"

#include <QScreen>

namespace vantrel::host {

HostWindow::HostWindow() {
    setTitle(QStringLiteral("Vantrel"));
    setMinimumSize(kMinimumSize);
    resize(kContentSize);
}

void HostWindow::showCentered() {
    if (QScreen *target = screen()) {
        const QRect available = target->availableGeometry();
        // An available area of 1280×720 gives 1280×720; with 800×600 the minimum wins, giving
        // 920×640.
        const QSize size = kContentSize.boundedTo(available.size()).expandedTo(kMinimumSize);
        resize(size);
        setPosition(available.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    show();
}

} // namespace vantrel::host
