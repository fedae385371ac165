#pragma once

#include <QJSEngine>
#include <QQmlEngine>
#include <QString>

namespace vantrel {

// The engine's one instance of a QML singleton type, created on first use as a child of the
// engine under the key and kept in C++ ownership, so that C++ (before any QML runs) and QML's
// create() reach the same object.
template <typename Singleton> Singleton *engineSingleton(QQmlEngine *engine, const QString &key) {
    if (auto *existing = engine->findChild<Singleton *>(key, Qt::FindDirectChildrenOnly))
        return existing;
    auto *instance = new Singleton(engine);
    instance->setObjectName(key);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

} // namespace vantrel
