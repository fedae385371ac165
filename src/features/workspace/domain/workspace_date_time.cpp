/*
 * Keeps a local date and the microseconds since its midnight, and converts them to and from ISO
 * text, QDateTime and elapsed time. Qt's time types stop at milliseconds, so each passage through
 * them carries the last three digits separately and adds them back. Parsing moves a cursor over
 * the trimmed text, then checks the ranges, and turns a time with an offset into local time
 * through fromLocal, which now() uses as well.
 */
#include "workspace_date_time.h"

#include <QTimeZone>

#include <chrono>

namespace vantrel {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;

// A small cursor over the text; every reader returns false without consuming on mismatch.
struct Cursor {
    // Only a reference, so the string must outlive the cursor.
    const QString &text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // At the end this gives a null QChar, which matches none of the characters the parser asks
    // for, so take() needs no end test of its own.
    QChar peek() const { return atEnd() ? QChar() : text.at(pos); }
    bool take(QChar c) {
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }
    // On failure both pos and value stay as they were, which lets the parser try an optional field
    // and keep its default of 0.
    bool digits(int count, int &value) {
        if (pos + count > text.size())
            return false;
        int result = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = text.at(pos + i);
            if (c < u'0' || c > u'9')
                return false;
            result = result * 10 + (c.unicode() - u'0');
        }
        pos += count;
        value = result;
        return true;
    }
};

} // namespace

WorkspaceDateTime::WorkspaceDateTime(QDate date, qint64 microsecondsOfDay)
    : m_date(date)
    , m_microsOfDay(microsecondsOfDay) {}

WorkspaceDateTime WorkspaceDateTime::now() {
    // The clock is read once and split, so both parts belong to the same moment: a count ending in
    // 123456 gives 123 to the milliseconds and 456 to the rest.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(sinceEpoch / 1000, Qt::LocalTime);
    return fromLocal(local, int(sinceEpoch % 1000));
}

// The extra part is added unchecked and is expected to be 0 to 999, the digits below the
// millisecond.
WorkspaceDateTime WorkspaceDateTime::fromLocal(const QDateTime &dateTime, int extraMicroseconds) {
    const QDateTime local = dateTime.toLocalTime();
    return WorkspaceDateTime(local.date(), qint64(local.time().msecsSinceStartOfDay()) * 1000 +
                                               extraMicroseconds);
}

QString WorkspaceDateTime::toIsoString() const {
    const int year = m_date.year();
    QString yearText;
    // Years outside four digits get a sign and six digits, so -5 is written as -000005; parse()
    // relies on the sign to know how many digits to read.
    if (year >= 0 && year <= 9999)
        yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    else
        yearText = (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                   QStringLiteral("%1").arg(qAbs(year), 6, 10, QLatin1Char('0'));
    const qint64 totalSeconds = m_microsOfDay / kMicrosPerSecond;
    const qint64 fraction = m_microsOfDay % kMicrosPerSecond;
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(yearText)
                       .arg(m_date.month(), 2, 10, QLatin1Char('0'))
                       .arg(m_date.day(), 2, 10, QLatin1Char('0'))
                       .arg(totalSeconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg((totalSeconds / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'))
                       .arg(fraction / 1000, 3, 10, QLatin1Char('0'));
    // 36000123456 is written as 10:00:00.123456, while 36000123000 ends at .123.
    if (fraction % 1000 != 0)
        text += QStringLiteral("%1").arg(fraction % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

std::optional<WorkspaceDateTime> WorkspaceDateTime::parse(const QString &input) {
    const QString text = input.trimmed();
    Cursor c{text};

    int sign = 1;
    int year = 0;
    // The comma expression sets the sign only after peek() has seen a minus, just before take()
    // consumes it.
    if (c.take(u'+') || (c.peek() == u'-' && (sign = -1, c.take(u'-')))) {
        if (!c.digits(6, year))
            return std::nullopt;
    } else if (!c.digits(4, year)) {
        return std::nullopt;
    }
    year *= sign;
    int month = 0, day = 0;
    // The first hyphen decides the form: 2024-01-31 and 20240131 pass, 2024-0131 does not.
    const bool extendedDate = c.take(u'-');
    if (!c.digits(2, month) || (extendedDate && !c.take(u'-')) || !c.digits(2, day))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    qint64 fractionMicros = 0;
    qint64 offsetSeconds = 0;
    bool hasOffset = false;
    if (c.take(u'T') || c.take(u't') || c.take(u' ')) {
        if (!c.digits(2, hour))
            return std::nullopt;
        const bool extendedTime = c.take(u':');
        if (c.digits(2, minute)) {
            if ((!extendedTime || c.take(u':')) && c.digits(2, second)) {
                if (c.take(u'.') || c.take(u',')) {
                    int digitCount = 0;
                    // isDigit() also accepts digits of other scripts, for which subtracting '0'
                    // would give a wrong value, hence the ASCII limit.
                    while (!c.atEnd() && c.peek().isDigit() && c.peek().unicode() < 128) {
                        // Digits seven to nine are counted but dropped, so the value is cut off,
                        // not rounded.
                        if (digitCount < 6)
                            fractionMicros = fractionMicros * 10 + (c.peek().unicode() - u'0');
                        ++digitCount;
                        ++c.pos;
                    }
                    if (digitCount == 0 || digitCount > 9)
                        return std::nullopt;
                    // Scales a short fraction to microseconds: .5 is read as 5 and becomes 500000
                    // after five rounds.
                    for (int i = digitCount; i < 6; ++i)
                        fractionMicros *= 10;
                }
            } else if (extendedTime && c.text.size() > c.pos && c.peek() == u':') {
                return std::nullopt;
            }
        } else if (extendedTime) {
            return std::nullopt;
        }
        if (c.take(u'Z') || c.take(u'z')) {
            hasOffset = true;
        } else if (c.peek() == u'+' || c.peek() == u'-') {
            const int offsetSign = c.peek() == u'-' ? -1 : 1;
            ++c.pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!c.digits(2, offsetHours))
                return std::nullopt;
            c.take(u':');
            c.digits(2, offsetMinutes);
            hasOffset = true;
            // The sign covers hours and minutes together: -03:30 gives -12600.
            offsetSeconds = offsetSign * (offsetHours * 3600 + offsetMinutes * 60);
        }
    }
    if (!c.atEnd())
        return std::nullopt;
    const QDate date(year, month, day);
    // QDate refuses days such as 30 February. Hour 24 and second 60 are refused too.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const qint64 microsOfDay =
        (qint64(hour) * 3600 + minute * 60 + second) * kMicrosPerSecond + fractionMicros;
    if (!hasOffset)
        return WorkspaceDateTime(date, microsOfDay);

    // A zoned time names one instant; keep it as the local time of that instant.
    const QDateTime utc(date, QTime::fromMSecsSinceStartOfDay(int(microsOfDay / 1000)),
                        QTimeZone::utc());
    // The offset is subtracted to reach UTC, so 12:00+02:00 is 10:00 UTC. QTime held only
    // milliseconds, so the remaining microseconds are passed along.
    return fromLocal(utc.addSecs(-offsetSeconds), int(fractionMicros % 1000));
}

QDateTime WorkspaceDateTime::toLocal() const {
    return QDateTime(m_date, QTime::fromMSecsSinceStartOfDay(int(m_microsOfDay / 1000)),
                     Qt::LocalTime);
}

qint64 WorkspaceDateTime::microsecondsSinceEpoch() const {
    // toLocal() drops the digits below the millisecond; they are added back here.
    return toLocal().toMSecsSinceEpoch() * 1000 + m_microsOfDay % 1000;
}

qint64 WorkspaceDateTime::microsecondsTo(const WorkspaceDateTime &other) const {
    // Both ends go through the epoch, so a clock change between them is accounted for. The result
    // is negative when the other moment is earlier.
    return other.microsecondsSinceEpoch() - microsecondsSinceEpoch();
}

std::strong_ordering WorkspaceDateTime::operator<=>(const WorkspaceDateTime &other) const {
    // Orders by the stored date and time of day, without converting to instants.
    if (auto byDate = m_date.toJulianDay() <=> other.m_date.toJulianDay(); byDate != 0)
        return byDate;
    return m_microsOfDay <=> other.m_microsOfDay;
}

} // namespace vantrel
