#ifndef __APPLE__

#include "dock_recents_cleaner.h"

namespace vantrel::host {

namespace {
// There is no Dock here: the list is always empty, so nothing is ever written.
class EmptyDockRecentsStore final : public DockRecentsStore {
public:
    QVariant readRecentApps() override { return QVariantList(); }
    bool writeRecentApps(const QList<qsizetype> &) override { return false; }
    void refreshDock() override {}
};
} // namespace

std::unique_ptr<DockRecentsStore> createPlatformDockRecentsStore() {
    return std::make_unique<EmptyDockRecentsStore>();
}

} // namespace vantrel::host

#endif
