#pragma once

#include "features/workspace/domain/workspace_models.h"
#include "record_list_model.h"

namespace vantrel {

// The environments of the current project for the selector, with the current one marked.
class EnvironmentListModel : public RecordListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Environment lists are made by the screen state.")

public:
    explicit EnvironmentListModel(QObject *parent = nullptr);

    void setEnvironments(const QList<WorkspaceEnvironment> &environments, const QString &currentId);

protected:
    QList<Row> buildRows(const AppLocalizations &l10n) const override;

private:
    QList<WorkspaceEnvironment> m_environments;
    QString m_currentId;
};

} // namespace vantrel
