/*
 * Builds record ids and password references on one process-wide clock value, which strictly
 * increases even when threads ask at once.
 */
#include "workspace_ids.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace vantrel {

qint64 uniqueEpochMicroseconds() {
    static std::atomic<qint64> last{0};
    using namespace std::chrono;
    const qint64 now =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    qint64 previous = last.load();
    qint64 next = 0;
    // A failed exchange reloads previous, so next is worked out again from the newest value. With
    // last at 1000 and now at 1000 or earlier, the result is 1001.
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

QString newRecordId(const QString &prefix) {
    return prefix + QString::number(uniqueEpochMicroseconds());
}

namespace {

// "%" first, so that the "%" of an escaped "/" is not escaped again.
QString escapedReferencePart(QString id) {
    id.replace(QLatin1Char('%'), QLatin1String("%25"));
    id.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return id;
}

} // namespace

// Escaping keeps the separator unambiguous: "a/b" with "c" gives "a%2Fb/c", while "a" with "b/c"
// gives "a/b%2Fc".
QString secretReference(const QString &scope, const QString &accountId) {
    return QLatin1String("vantrel/") + escapedReferencePart(scope) + QLatin1Char('/') +
           escapedReferencePart(accountId);
}

QString newSecretReference(const QString &accountId) {
    return secretReference(QString::number(uniqueEpochMicroseconds()), accountId);
}

} // namespace vantrel
