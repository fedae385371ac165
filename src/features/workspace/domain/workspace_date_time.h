#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>

namespace vantrel {

// A local date-time without a zone, precise to the microsecond. QDateTime keeps only
// milliseconds, and a run's start is written back exactly as it was read.
class WorkspaceDateTime {
public:
    WorkspaceDateTime() = default;
    WorkspaceDateTime(QDate date, qint64 microsecondsOfDay);

    static WorkspaceDateTime now();
    static WorkspaceDateTime fromLocal(const QDateTime &dateTime, int extraMicroseconds = 0);

    // ISO-8601 text: date, "T", time with milliseconds, three more digits only when the
    // microseconds are not zero. No zone suffix.
    QString toIsoString() const;
    // Accepts the forms toIsoString writes, compact forms, 1 to 9 fraction digits, a space
    // instead of "T", and a "Z" or numeric offset (converted to local time). None on error.
    static std::optional<WorkspaceDateTime> parse(const QString &text);

    bool isValid() const { return m_date.isValid(); }
    QDate date() const { return m_date; }
    qint64 microsecondsOfDay() const { return m_microsOfDay; }
    // Local date-time with millisecond precision, for display and time arithmetic.
    QDateTime toLocal() const;
    // Microseconds from this moment to the other one, in real elapsed time.
    qint64 microsecondsTo(const WorkspaceDateTime &other) const;

    bool operator==(const WorkspaceDateTime &) const = default;
    std::strong_ordering operator<=>(const WorkspaceDateTime &other) const;

private:
    qint64 microsecondsSinceEpoch() const;

    QDate m_date;
    qint64 m_microsOfDay = 0;
};

} // namespace vantrel
