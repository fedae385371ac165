#pragma once

// What the runs page and the run detail panel show besides the rows: the labels, the header's
// count and "Clear finished", and the current run with its facts, its role sessions, the
// footer's action and the notes editor. The screen state gives it the project's side; the rows
// are the run list's.
//
// The notes editor's text lives here, not in the panel: the view decides when the editor takes
// the run's notes (another run became current, or the notes changed while nothing of the
// user's waits for its save), makes the bullet and time insertions, and reports every edit.
// The chosen tab lives here too, so that it survives a change of run and the panel's rebuilds.

#include "features/workspace/domain/workspace_models.h"
#include "kit/l10n/app_localizations.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class RunPageView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The runs page view belongs to the screen state.")
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY textsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool clearFinishedEnabled READ clearFinishedEnabled NOTIFY changed)
    Q_PROPERTY(bool hasRun READ hasRun NOTIFY changed)
    // id, scenarioName, statusLabel, statusColor, environmentName, launchedText, processOwner,
    // processId, roleSessionsTitle, durationText; empty without a current run.
    Q_PROPERTY(QVariantMap run READ runItem NOTIFY changed)
    // The run's accounts that are still in the project, in the run's order: id, role,
    // department, glyph, color, status ("running", "configured", "missing"), statusText.
    Q_PROPERTY(QVariantList roleSessions READ roleSessions NOTIFY changed)
    // Only while this app's runner holds the run's browsers.
    Q_PROPERTY(bool ownershipVerified READ ownershipVerified NOTIFY changed)
    // "stop", "delete" or "" (a preparing run, or none).
    Q_PROPERTY(QString footerAction READ footerAction NOTIFY changed)
    // The stop button works only for a run this app started.
    Q_PROPERTY(bool stopEnabled READ stopEnabled NOTIFY changed)
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString notesText READ notesText NOTIFY notesTextChanged)
    Q_PROPERTY(QString saveStatus READ saveStatus NOTIFY changed)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY changed)

public:
    // What the state knows of the current project's runs.
    struct ProjectState {
        std::optional<WorkspaceProject> project = {};
        qsizetype runCount = 0;
        qsizetype finishedCount = 0;
        std::optional<WorkspaceRunInstance> run = {};
        bool notesUnsaved = false;
        bool notesFailed = false;
        std::optional<QDateTime> notesSavedAt = {};
        bool holdsBrowsers = false;
        bool operator==(const ProjectState &) const = default;
    };

    explicit RunPageView(QObject *parent = nullptr);
    ~RunPageView() override;

    void setLanguage(const AppLanguage &language);
    // Also brings the notes editor in step with the current run.
    void setProjectState(ProjectState state);
    // The clock of the time insertion (tests give their own).
    void setClock(std::function<QTime()> clock) { m_clock = std::move(clock); }

    QVariantMap labels() const { return m_labels; }
    QString subtitle() const;
    bool clearFinishedEnabled() const { return m_state.finishedCount > 0; }
    bool hasRun() const { return m_state.run.has_value(); }
    QVariantMap runItem() const;
    QVariantList roleSessions() const;
    bool ownershipVerified() const { return m_state.run && m_state.holdsBrowsers; }
    QString footerAction() const;
    bool stopEnabled() const;
    QString tab() const { return m_tab; }
    // "info" or "notes"; anything else changes nothing.
    void setTab(const QString &tab);
    const QString &notesText() const { return m_notesText; }
    QString saveStatus() const;
    bool saveFailed() const { return m_state.notesFailed; }

    // The editor's text changed: reports it for the current run unless it is the text the
    // editor was given.
    Q_INVOKABLE void editNotes(const QString &text);
    // Insert "- " or "[hh:mm] " at the editor's selection; nothing without a run.
    Q_INVOKABLE void insertBullet(int selectionStart, int selectionEnd);
    Q_INVOKABLE void insertTimestamp(int selectionStart, int selectionEnd);

signals:
    void changed();
    void textsChanged();
    void tabChanged();
    void notesTextChanged();
    // The editor is to show this text with the caret there.
    void notesReplaced(const QString &text, int caret);
    // The user changed the notes of the run: the run operations take them.
    void notesEdited(const QString &runId, const QString &text);

private:
    void replaceNotes(const QString &text, int caret);

    AppLanguage m_language;
    const AppLocalizations *m_l10n;
    QVariantMap m_labels;
    ProjectState m_state;
    QString m_tab = QStringLiteral("notes");
    // The run whose notes the editor shows, and its text.
    std::optional<QString> m_notesRunId;
    QString m_notesText;
    std::function<QTime()> m_clock = [] { return QTime::currentTime(); };
};

} // namespace vantrel
