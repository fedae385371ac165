#pragma once

#include "features/workspace/domain/workspace_models.h"

#include <QObject>
#include <QQmlEngine>

namespace vantrel {

// The icon of a section in the rail and the top bar.
QString sectionIconName(WorkspaceSection section);

// The width rules of the main screen for the views. Every input is an argument, so a binding
// that calls these re-evaluates when any of them changes.
class ShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int railWidth READ railWidth CONSTANT)
    Q_PROPERTY(int sidebarWidth READ sidebarWidth CONSTANT)
    Q_PROPERTY(int inspectorWidth READ inspectorWidth CONSTANT)
    Q_PROPERTY(int topBarHeight READ topBarHeight CONSTANT)

public:
    using QObject::QObject;

    int railWidth() const;
    int sidebarWidth() const;
    int inspectorWidth() const;
    int topBarHeight() const;

    Q_INVOKABLE bool showsSidebar(double contentWidth) const;
    Q_INVOKABLE bool showsInspector(double contentWidth, bool hasProjects,
                                    int sectionListCount) const;
    Q_INVOKABLE bool showsSearchField(double topBarWidth, bool hasProjects) const;
    Q_INVOKABLE int searchFieldWidth(double topBarWidth) const;
    // The glyph of a project name: its first grapheme cluster in upper case.
    Q_INVOKABLE QString projectGlyph(const QString &name) const;
};

} // namespace vantrel
