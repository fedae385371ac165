#pragma once

#include "record_list_model.h"

#include <QSet>
#include <QStringList>

namespace vantrel {

// A list of records whose rows can be ticked for a batch action, beside one current row.
//
// Some records are locked: they show their tick box but can never be ticked (an account a
// template uses, a template that is running). The model keeps the current id and the ticked
// ids as the screen gives them; ticked ids that belong to no record of the list are kept but
// count for nothing. Each row says whether it is current and whether it is ticked; the model
// says how many valid ids are ticked and what the header box over the shown rows that are not
// locked shows, and builds the next set of ticked ids for a row's box or the header's.
// The base is named with its namespace, or Qt 6.4's type registration leaves it out of the
// QML type description and the QML tools miss its properties.
class TickableListModel : public vantrel::RecordListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int checkedCount READ checkedCount NOTIFY selectionStateChanged)
    Q_PROPERTY(int headerCheckState READ headerCheckStateValue NOTIFY selectionStateChanged)
    Q_PROPERTY(bool headerCheckable READ headerCheckable NOTIFY selectionStateChanged)

public:
    void setSelection(const QString &currentId, const QSet<QString> &checkedIds);
    // The shown rows and the ticks follow the query and the language.
    void setQuery(const QString &query);
    void setLanguage(const AppLanguage &language);

    // The ticked ids that belong to a record of the list.
    const QSet<QString> &validSelection() const { return m_validSelection; }
    // The ids of the shown rows that are not locked, in list order.
    QStringList deletableShownIds() const;
    int checkedCount() const { return int(m_validSelection.size()); }
    Qt::CheckState headerCheckState() const { return m_headerState; }
    bool headerCheckable() const { return m_headerCheckable; }

    // The valid selection with the record ticked or not; a locked or unknown record is never
    // added.
    Q_INVOKABLE QStringList selectionWith(const QString &id, bool checked) const;
    // What the header box asks for: from unchecked, the valid selection plus every shown id
    // that is not locked; from checked or mixed, the valid selection without them. Ids outside
    // the filter stay as they are.
    Q_INVOKABLE QStringList selectionFromHeader() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void selectionStateChanged();

protected:
    // The row roles are followed by "current" and "checked"; the first role is the record id.
    explicit TickableListModel(const QList<QByteArray> &rowRoles, QObject *parent = nullptr);

    // The ids of every record and of the locked ones; call updateSelectionState after the
    // rows were rebuilt.
    void setRecordIds(QSet<QString> ids) { m_recordIds = std::move(ids); }
    void setLockedIds(QSet<QString> ids) { m_lockedIds = std::move(ids); }
    const QSet<QString> &lockedIds() const { return m_lockedIds; }
    bool isLocked(const QString &id) const { return m_lockedIds.contains(id); }

    // Brings the valid selection, the rows' ticks and the header in line with the records,
    // the locked ids and the shown rows.
    void updateSelectionState();

private:
    int headerCheckStateValue() const { return int(m_headerState); }
    QString idAt(int row) const;

    int m_currentRole = 0;
    int m_checkedRole = 0;
    QSet<QString> m_recordIds;
    QSet<QString> m_lockedIds;
    QString m_currentId;
    QSet<QString> m_checkedIds;
    QSet<QString> m_validSelection;
    Qt::CheckState m_headerState = Qt::Unchecked;
    bool m_headerCheckable = false;
};

} // namespace vantrel
