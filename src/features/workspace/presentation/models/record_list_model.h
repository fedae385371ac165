#pragma once

// The shared part of the list models of the workspace screen. A model turns its records into
// rows once per language: the values of its roles and the texts a query is tested against,
// lower-cased when the row is stored. It keeps every row in record order and shows those that
// match the query. A new list of rows reaches the views as the notifications they can follow
// row by row (rows removed, moved, inserted, changed, matched by record id). A list view pays
// for a reset by building every visible row again (tens of milliseconds for a table page),
// while a removed range costs it next to nothing, so only an update of thousands of separate
// ranges becomes a reset.

#include "features/workspace/presentation/texts/workspace_shell_texts.h"
#include "kit/l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <vector>

namespace vantrel {

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // More separate ranges than this in one update, and the update is a reset.
    static constexpr int kMaxRanges = 8192;

    int count() const { return int(m_shown.size()); }
    AppLanguage language() const { return m_language; }
    // Builds the rows again in the language, filters them again (the query is tested against
    // display texts) and tells the views that every row changed.
    void setLanguage(const AppLanguage &language) {
        if (language == m_language)
            return;
        m_language = language;
        m_l10n = &AppLocalizations::of(language);
        rebuild(Content::allChanged);
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || index.parent().isValid() || index.row() >= m_shown.size())
            return {};
        const QList<QVariant> &values = m_shown[index.row()]->values;
        const qsizetype slot = role - Qt::UserRole;
        return slot >= 0 && slot < values.size() ? values[slot] : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

signals:
    void countChanged();

protected:
    // What a model makes of one record.
    struct Row {
        QString id;
        // One value per role, in the order of the role names the model was made with.
        QList<QVariant> values;
        // The display texts a query is tested against, in the order they are tested.
        QStringList searchFields;
    };

    // Roles are numbered from Qt::UserRole in the order of the names.
    explicit RecordListModel(const QList<QByteArray> &roleNames, QObject *parent = nullptr)
        : QAbstractListModel(parent)
        , m_l10n(&AppLocalizations::of(m_language)) {
        for (qsizetype i = 0; i < roleNames.size(); ++i)
            m_roleNames.insert(Qt::UserRole + int(i), roleNames[i]);
    }

    // The rows of the model's records, in record order.
    virtual QList<Row> buildRows(const AppLocalizations &l10n) const = 0;

    // Call when the records changed: rows whose values changed are reported as changed.
    void recordsChanged() { rebuild(Content::compared); }

    // The shown rows become those whose search fields contain the query (see containsQuery).
    void setQuery(const QString &query) {
        QString normalized = normalizedQuery(query);
        if (normalized == m_query)
            return;
        // A query that contains the previous one can only match rows already shown.
        const bool narrows = normalized.contains(m_query);
        m_query = std::move(normalized);
        apply(filtered(narrows ? m_shown : m_all), Update::sameRecords);
    }

private:
    struct StoredRow {
        QString id;
        // The row's place among all rows of the same records.
        qsizetype ordinal = 0;
        QList<QVariant> values;
        QStringList loweredFields;
    };
    using RowPointer = std::shared_ptr<const StoredRow>;
    using Rows = QList<RowPointer>;

    enum class Content { compared, allChanged };
    enum class Update { sameRecords, newRecords };

    void rebuild(Content content) {
        const QList<Row> built = buildRows(*m_l10n);
        Rows all;
        all.reserve(built.size());
        for (qsizetype i = 0; i < built.size(); ++i) {
            const Row &row = built[i];
            QStringList lowered;
            lowered.reserve(row.searchFields.size());
            for (const QString &field : row.searchFields)
                lowered.append(field.toLower());
            Q_ASSERT(row.values.size() == m_roleNames.size());
            all.append(std::make_shared<const StoredRow>(
                StoredRow{row.id, i, row.values, std::move(lowered)}));
        }
        m_all = std::move(all);
        apply(filtered(m_all), Update::newRecords, content);
    }

    Rows filtered(const Rows &candidates) const {
        if (m_query.isEmpty())
            return candidates;
        Rows matching;
        matching.reserve(candidates.size());
        for (const RowPointer &row : candidates) {
            if (matchesNormalizedQuery(m_query, row->loweredFields))
                matching.append(row);
        }
        return matching;
    }

    void apply(Rows next, Update update, Content content = Content::compared) {
        const qsizetype before = m_shown.size();
        const bool stepwise =
            update == Update::sameRecords ? applyFiltered(next) : applyById(next, content);
        if (!stepwise) {
            beginResetModel();
            m_shown = std::move(next);
            endResetModel();
        }
        if (m_shown.size() != before)
            emit countChanged();
    }

    // Both lists are filtered from the same rows in the same order, so they merge by place and
    // a row kept is the same row: only removals and insertions. False, with nothing changed,
    // when the update is better made as a reset.
    bool applyFiltered(const Rows &next) {
        enum Step { keep, remove, insert };
        const auto stepAt = [&](qsizetype shownIndex, qsizetype nextIndex) {
            if (nextIndex == next.size())
                return remove;
            if (shownIndex == m_shown.size())
                return insert;
            const qsizetype shownOrdinal = m_shown[shownIndex]->ordinal;
            const qsizetype nextOrdinal = next[nextIndex]->ordinal;
            return shownOrdinal < nextOrdinal ? remove : nextOrdinal < shownOrdinal ? insert : keep;
        };

        int ranges = 0;
        Step previous = keep;
        for (qsizetype i = 0, j = 0; i < m_shown.size() || j < next.size();) {
            const Step step = stepAt(i, j);
            if (step != keep && step != previous && ++ranges > kMaxRanges)
                return false;
            previous = step;
            i += step != insert;
            j += step != remove;
        }

        // Everything before the index is final: the shown rows equal the next rows there.
        for (qsizetype index = 0; index < m_shown.size() || index < next.size();) {
            const Step step = stepAt(index, index);
            if (step == keep) {
                ++index;
            } else if (step == remove) {
                qsizetype last = index;
                while (last + 1 < m_shown.size() && stepAt(last + 1, index) == remove)
                    ++last;
                removeShown(index, last);
            } else {
                qsizetype end = index + 1;
                while (end < next.size() && stepAt(index, end) == insert)
                    ++end;
                insertShown(next, index, end);
                index = end;
            }
        }
        return true;
    }

    // The rows are matched by id: removals, then moves, then insertions, then the rows whose
    // values changed. False, with nothing changed, when the update is better made as a reset
    // (or when ids repeat, which leaves no row-by-row account of the change).
    bool applyById(const Rows &next, Content content) {
        // Rows at both ends that keep their id need no structural change.
        const qsizetype common = std::min(m_shown.size(), next.size());
        qsizetype head = 0;
        while (head < common && m_shown[head]->id == next[head]->id)
            ++head;
        qsizetype tail = 0;
        while (tail < common - head &&
               m_shown[m_shown.size() - 1 - tail]->id == next[next.size() - 1 - tail]->id)
            ++tail;
        const qsizetype shownEnd = m_shown.size() - tail;
        const qsizetype nextEnd = next.size() - tail;

        QHash<QString, qsizetype> nextPlace;
        nextPlace.reserve(nextEnd - head);
        for (qsizetype j = head; j < nextEnd; ++j) {
            const qsizetype size = nextPlace.size();
            nextPlace.insert(next[j]->id, j);
            if (nextPlace.size() == size)
                return false;
        }

        // For each shown row of the middle: removed, or kept with its place in the next list.
        std::vector<char> removed(std::size_t(shownEnd - head), 0);
        std::vector<char> claimed(std::size_t(nextEnd - head), 0);
        std::vector<qsizetype> keptPlaces;
        int ranges = 0;
        for (qsizetype i = head; i < shownEnd; ++i) {
            const auto found = nextPlace.constFind(m_shown[i]->id);
            if (found == nextPlace.constEnd()) {
                if (i == head || !removed[std::size_t(i - 1 - head)])
                    ++ranges;
                removed[std::size_t(i - head)] = 1;
                continue;
            }
            char &slot = claimed[std::size_t(*found - head)];
            if (slot)
                return false;
            slot = 1;
            keptPlaces.push_back(*found);
        }
        for (qsizetype j = head; j < nextEnd; ++j) {
            if (!claimed[std::size_t(j - head)] &&
                (j == head || claimed[std::size_t(j - 1 - head)]))
                ++ranges;
        }
        // The kept rows in the longest run already in order stay; each other one moves.
        const std::vector<char> stays = longestIncreasing(keptPlaces);
        ranges += int(std::count(stays.begin(), stays.end(), 0));
        if (ranges > kMaxRanges)
            return false;

        for (qsizetype i = shownEnd - 1; i >= head;) {
            if (!removed[std::size_t(i - head)]) {
                --i;
                continue;
            }
            const qsizetype last = i;
            while (i >= head && removed[std::size_t(i - head)])
                --i;
            removeShown(i + 1, last);
        }

        // The kept rows now fill head…; each one that moves goes right after the kept row
        // that precedes it in the next list, taken in next-list order.
        std::vector<char> staysAt(std::size_t(nextEnd - head), 0);
        for (std::size_t k = 0; k < keptPlaces.size(); ++k)
            staysAt[std::size_t(keptPlaces[k] - head)] = stays[k];
        qsizetype previous = -1;
        for (qsizetype j = head; j < nextEnd; ++j) {
            if (!claimed[std::size_t(j - head)])
                continue;
            if (!staysAt[std::size_t(j - head)]) {
                const auto placeOf = [&](qsizetype place) {
                    return qsizetype(std::find(keptPlaces.begin(), keptPlaces.end(), place) -
                                     keptPlaces.begin());
                };
                const qsizetype from = placeOf(j);
                const qsizetype to = previous < 0 ? 0 : placeOf(previous) + 1;
                if (from != to) {
                    moveShown(head + from, head + to);
                    const qsizetype landed = from < to ? to - 1 : to;
                    keptPlaces.erase(keptPlaces.begin() + from);
                    keptPlaces.insert(keptPlaces.begin() + landed, j);
                }
            }
            previous = j;
        }

        for (qsizetype j = head; j < nextEnd;) {
            if (claimed[std::size_t(j - head)]) {
                ++j;
                continue;
            }
            const qsizetype first = j;
            while (j < nextEnd && !claimed[std::size_t(j - head)])
                ++j;
            insertShown(next, first, j);
        }

        // Same ids in the same order now; the next rows carry the new values.
        std::vector<char> changed;
        if (content == Content::compared) {
            changed.assign(std::size_t(next.size()), 0);
            for (qsizetype i = 0; i < next.size(); ++i)
                changed[std::size_t(i)] =
                    m_shown[i] != next[i] && m_shown[i]->values != next[i]->values;
        }
        m_shown = next;
        if (content == Content::allChanged) {
            if (!m_shown.isEmpty())
                emit dataChanged(index(0), index(int(m_shown.size()) - 1));
        } else {
            reportChanged(changed);
        }
        return true;
    }

    // One notification per run of changed rows; past the limit one for the whole span.
    void reportChanged(const std::vector<char> &changed) {
        QList<std::pair<int, int>> runs;
        for (std::size_t i = 0; i < changed.size();) {
            if (!changed[i]) {
                ++i;
                continue;
            }
            const std::size_t first = i;
            while (i < changed.size() && changed[i])
                ++i;
            runs.append({int(first), int(i) - 1});
        }
        if (runs.size() > kMaxRanges)
            runs = {{runs.first().first, runs.last().second}};
        for (const auto &[first, last] : runs)
            emit dataChanged(index(first), index(last));
    }

    // Flags the members of one longest strictly increasing subsequence.
    static std::vector<char> longestIncreasing(const std::vector<qsizetype> &values) {
        std::vector<std::size_t> tails; // index of the smallest tail of each length
        std::vector<std::ptrdiff_t> before(values.size(), -1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto at = std::lower_bound(
                tails.begin(), tails.end(), values[i],
                [&](std::size_t tail, qsizetype value) { return values[tail] < value; });
            if (at != tails.begin())
                before[i] = std::ptrdiff_t(*(at - 1));
            if (at == tails.end())
                tails.push_back(i);
            else
                *at = i;
        }
        std::vector<char> member(values.size(), 0);
        for (std::ptrdiff_t i = tails.empty() ? -1 : std::ptrdiff_t(tails.back()); i >= 0;
             i = before[std::size_t(i)])
            member[std::size_t(i)] = 1;
        return member;
    }

    void removeShown(qsizetype first, qsizetype last) {
        beginRemoveRows({}, int(first), int(last));
        m_shown.remove(first, last - first + 1);
        endRemoveRows();
    }

    // Inserts next[first, end) at first.
    void insertShown(const Rows &next, qsizetype first, qsizetype end) {
        beginInsertRows({}, int(first), int(end) - 1);
        m_shown.insert(first, end - first, RowPointer());
        std::copy(next.begin() + first, next.begin() + end, m_shown.begin() + first);
        endInsertRows();
    }

    // Moves one row so that it lands before the row now at `to`.
    void moveShown(qsizetype from, qsizetype to) {
        const bool moving = beginMoveRows({}, int(from), int(from), {}, int(to));
        Q_ASSERT(moving);
        Q_UNUSED(moving);
        m_shown.move(from, from < to ? to - 1 : to);
        endMoveRows();
    }

    QHash<int, QByteArray> m_roleNames;
    AppLanguage m_language;
    const AppLocalizations *m_l10n;
    QString m_query;
    Rows m_all;
    Rows m_shown;
};

} // namespace vantrel
