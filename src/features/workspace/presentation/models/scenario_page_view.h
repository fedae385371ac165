#pragma once

// What the demo templates page and the scenario detail panel show besides the rows: the
// labels, the header's counts and danger button, the empty page by whether the project has
// accounts, and the current template with its facts, its accounts and the launch button by its
// launch state. The screen state gives it the project's side; the list model the selection and
// the language.

#include "features/workspace/domain/workspace_models.h"
#include "kit/l10n/app_localizations.h"
#include "prototype_run_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vantrel {

class ScenarioListModel;

class ScenarioPageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The scenarios page view belongs to the screen state.")
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString dangerLabel READ dangerLabel NOTIFY changed)
    Q_PROPERTY(bool dangerEnabled READ dangerEnabled NOTIFY changed)
    Q_PROPERTY(bool hasScenarios READ hasScenarios NOTIFY changed)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY changed)
    Q_PROPERTY(bool hasScenario READ hasScenario NOTIFY changed)
    Q_PROPERTY(QVariantMap scenario READ scenarioItem NOTIFY changed)
    Q_PROPERTY(QVariantList scenarioAccounts READ scenarioAccountItems NOTIFY changed)
    Q_PROPERTY(QString launchText READ launchText NOTIFY changed)
    Q_PROPERTY(QString launchKind READ launchKind NOTIFY changed)
    Q_PROPERTY(QString launchIcon READ launchIcon NOTIFY changed)
    Q_PROPERTY(bool launchEnabled READ launchEnabled NOTIFY changed)
    Q_PROPERTY(bool launchBusy READ launchBusy NOTIFY changed)
    Q_PROPERTY(bool launchStops READ launchStops NOTIFY changed)

public:
    // What a button of the empty page does: without accounts it leads to the accounts section
    // or their import, with accounts to a new template or the template import.
    enum class EmptyAction { goToAccounts, importAccounts, newTemplate, importTemplates };
    Q_ENUM(EmptyAction)

    // What the screen state knows of the current project for the page.
    struct ProjectState {
        qsizetype scenarioCount = 0;
        // The project's accounts, in catalog order.
        QList<WorkspaceAccount> accounts = {};
        std::optional<WorkspaceScenario> current = {};
        std::optional<WorkspaceEnvironment> environment = {};
        // The launch state of the current template.
        PrototypeRunState runState{};
        bool operator==(const ProjectState &) const = default;
    };

    explicit ScenarioPageView(ScenarioListModel *list, QObject *parent = nullptr);
    ~ScenarioPageView() override;

    void setProjectState(const ProjectState &state);

    QVariantMap labels() const { return m_labels; }
    // "n scenarios · m roles" over the whole project.
    QString subtitle() const;
    // Counts the valid selection, whether or not the query shows the ticked rows.
    QString dangerLabel() const;
    bool dangerEnabled() const;
    // Without templates the page is its empty state.
    bool hasScenarios() const { return m_state.scenarioCount > 0; }
    // iconName, title, message, primaryLabel, primaryKey, primaryIcon, secondaryLabel,
    // secondaryKey.
    QVariantMap emptyState() const;
    EmptyAction emptyPrimaryAction() const;
    EmptyAction emptySecondaryAction() const;
    // The current environment's name, or "No environment configured".
    QString environmentText() const;

    bool hasScenario() const { return m_state.current.has_value(); }
    // id, name, description and the facts' values environmentText, rolesText, durationText;
    // empty without a current template.
    QVariantMap scenarioItem() const;
    // The current template's accounts: id, role, department, glyph, color, status ("running"
    // while the template runs, else "configured" or "missing" by its password) and statusText.
    QVariantList scenarioAccountItems() const;
    // The first footer button: "Stop run" (outlined) while the template runs, "Preparing
    // roles…" (filled, with a spinner, disabled) while it starts, else "Start demo scenario"
    // (filled), enabled with a current template and a current environment.
    QString launchText() const;
    QString launchKind() const;
    QString launchIcon() const;
    bool launchEnabled() const;
    bool launchBusy() const;
    // Whether the button stops the template's runs rather than starting it.
    bool launchStops() const;

signals:
    void changed();
    void textsChanged();

private:
    void takeLanguage();

    ScenarioListModel *m_list;
    const AppLocalizations *m_l10n;
    QVariantMap m_labels;
    ProjectState m_state;
};

} // namespace vantrel
