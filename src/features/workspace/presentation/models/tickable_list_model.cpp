/*
 * Adds a current row, row ticks and a header box to a list of records. The ids given by the screen
 * are kept as they came, and updateSelectionState derives the valid selection and the header from
 * them, the record ids, the locked ids and the shown rows. Whatever alters one of these inputs
 * must end in that call. selectionWith and selectionFromHeader change nothing; they return a
 * proposed set, which takes effect when it comes back through setSelection.
 */
#include "tickable_list_model.h"

#include <utility>

namespace vantrel {

// The two extra roles take the numbers after the row roles: with 19 of them, current is
// Qt::UserRole + 19 and checked is Qt::UserRole + 20.
TickableListModel::TickableListModel(const QList<QByteArray> &rowRoles, QObject *parent)
    : RecordListModel(rowRoles, parent)
    , m_currentRole(Qt::UserRole + int(rowRoles.size()))
    , m_checkedRole(m_currentRole + 1) {}

void TickableListModel::setSelection(const QString &currentId, const QSet<QString> &checkedIds) {
    const QString previous = std::exchange(m_currentId, currentId);
    m_checkedIds = checkedIds;
    // At most the old and the new current row are announced, and a row hidden by the query is not
    // found here and needs no signal.
    if (previous != currentId) {
        for (int row = 0; row < rowCount(); ++row) {
            const QString id = idAt(row);
            if (id == previous || id == currentId)
                emit dataChanged(index(row), index(row), {m_currentRole});
        }
    }
    // The ticks follow from the valid selection, updated there.
    updateSelectionState();
}

// Filtering drops no ticks, as validity depends on the records and not on the shown rows; the
// header box can change, though.
void TickableListModel::setQuery(const QString &query) {
    RecordListModel::setQuery(query);
    updateSelectionState();
}

void TickableListModel::setLanguage(const AppLanguage &language) {
    // The shown rows can change with the texts searched.
    RecordListModel::setLanguage(language);
    updateSelectionState();
}

QStringList TickableListModel::deletableShownIds() const {
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) {
        QString id = idAt(row);
        if (!m_lockedIds.contains(id))
            ids.append(std::move(id));
    }
    return ids;
}

QStringList TickableListModel::selectionWith(const QString &id, bool checked) const {
    QSet<QString> next = m_validSelection;
    if (!checked)
        next.remove(id);
    else if (m_recordIds.contains(id) && !m_lockedIds.contains(id))
        next.insert(id);
    return next.values();
}

// With a ticked, b not, c locked and d ticked but hidden, the header is mixed, so a and b are
// taken out and d stays. The order of the returned ids is not defined.
QStringList TickableListModel::selectionFromHeader() const {
    QSet<QString> next = m_validSelection;
    const QStringList deletable = deletableShownIds();
    for (const QString &id : deletable) {
        if (m_headerState == Qt::Unchecked)
            next.insert(id);
        else
            next.remove(id);
    }
    return next.values();
}

QVariant TickableListModel::data(const QModelIndex &index, int role) const {
    if (role == m_currentRole || role == m_checkedRole) {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const QString id = idAt(index.row());
        return role == m_currentRole ? id == m_currentId : m_validSelection.contains(id);
    }
    return RecordListModel::data(index, role);
}

QHash<int, QByteArray> TickableListModel::roleNames() const {
    QHash<int, QByteArray> names = RecordListModel::roleNames();
    names.insert(m_currentRole, "current");
    names.insert(m_checkedRole, "checked");
    return names;
}

QString TickableListModel::idAt(int row) const {
    // Relies on the record id being the first row role, which sits at Qt::UserRole.
    return RecordListModel::data(index(row), Qt::UserRole).toString();
}

void TickableListModel::updateSelectionState() {
    QSet<QString> valid;
    for (const QString &id : std::as_const(m_checkedIds)) {
        if (m_recordIds.contains(id))
            valid.insert(id);
    }
    // Only the shown rows that are not locked count for the header.
    qsizetype deletable = 0;
    qsizetype ticked = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const QString id = idAt(row);
        if (m_lockedIds.contains(id))
            continue;
        ++deletable;
        ticked += valid.contains(id);
    }
    // Zero ticks are tested first, so a list with no deletable row, where 0 equals 0, shows
    // unchecked and not checked.
    const Qt::CheckState state = ticked == 0           ? Qt::Unchecked
                                 : ticked == deletable ? Qt::Checked
                                                       : Qt::PartiallyChecked;
    // Compared before the members are overwritten below, since afterwards no difference would be
    // left to see.
    const bool changed = valid != m_validSelection || state != m_headerState ||
                         (deletable > 0) != m_headerCheckable;
    if (valid != m_validSelection) {
        // A row's tick follows the valid selection; ids of records that came or went change it.
        const QSet<QString> flipped = (valid - m_validSelection) + (m_validSelection - valid);
        // Stored before the rows are announced, because data() reads m_validSelection when a view
        // asks again. The flipped set holds ids in just one of the two selections: from {a, b} to
        // {b, c} it is a and c.
        m_validSelection = std::move(valid);
        for (int row = 0; row < rowCount(); ++row) {
            if (flipped.contains(idAt(row)))
                emit dataChanged(index(row), index(row), {m_checkedRole});
        }
    }
    m_headerState = state;
    m_headerCheckable = deletable > 0;
    // Sent once, after the selection and both header values are stored, so listeners read a
    // consistent state.
    if (changed)
        emit selectionStateChanged();
}

} // namespace vantrel
