#pragma once

// Ids of new records: a prefix and the current time in microseconds since the Unix epoch. Two
// records made within one microsecond (an environment added twice by a script, a test) must
// still differ, so the clock read here never repeats or goes back within a run of the app.

#include <QString>
#include <QtGlobal>

namespace vantrel {

// The current time in microseconds since the epoch, above every value returned before.
qint64 uniqueEpochMicroseconds();
// "project-", "account-", "scenario-", "environment-" followed by the time.
QString newRecordId(const QString &prefix);
// The reference under which an account's password is stored: "vantrel/", the scope (a project
// id, or a time), "/" and the account id, each with "%" written as "%25" and "/" as "%2F", so
// that no two pairs of ids share one reference. Ids without either read as they are.
// References already stored are never rebuilt: they are names, not read back.
QString secretReference(const QString &scope, const QString &accountId);
// The reference of a new account: the scope is the time (read again, so it may differ from the
// id's).
QString newSecretReference(const QString &accountId);

} // namespace vantrel
