#pragma once

#include <QQuickView>

namespace vantrel::host {

// The main window: 1360×840 content, at least 920×640, centred on the screen it opens on and
// never larger than that screen's available area.
class HostWindow : public QQuickView {
public:
    static constexpr QSize kContentSize{1360, 840};
    static constexpr QSize kMinimumSize{920, 640};

    HostWindow();
    void showCentered();
};

} // namespace vantrel::host
