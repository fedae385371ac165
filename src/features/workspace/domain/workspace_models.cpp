/*
 * Turns the workspace catalog into JSON and back, and keeps the accounts of a project apart by
 * colour. Reading runs top down from readCatalog through readProject to the small record readers,
 * and the first broken rule throws out of the whole call, so a caller gets a complete record or
 * none. Writing mirrors this through the nested toJson methods, and the two sides have to agree on
 * keys, enum names and the meaning of null. Projects that are read or copied go through the
 * WorkspaceProject constructor, where clashing colours are replaced, so a loaded project can
 * differ from its JSON in that one respect. The functions share only constant tables, so none of
 * them depends on an earlier call.
 */
#include "workspace_models.h"

#include "json_tape.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// Enumeration names

namespace {

// The position of the match becomes the enumerator's value, so this works only for enums numbered
// from 0 without gaps. The comparison is exact, including case: "Local" does not match "local".
template <typename Enum, std::size_t N>
std::optional<Enum> fromNameIn(const QString &name, const char *const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return Enum(i);
    }
    return std::nullopt;
}

// Each table is indexed by the enumerator's number in toName and searched in the other direction
// by fromNameIn, so its order must follow the enum declaration in the header. Inserting an
// enumerator without its string here would shift the later names. Several of these strings are
// also stored in the JSON, so changing one makes existing data with the old name unreadable.
const char *const kEnvironmentKindNames[] = {"local", "test", "demo", "production"};
const char *const kRunInstanceStatusNames[] = {"preparing", "running", "stopped", "failed"};
const char *const kPasswordStorageModeNames[] = {"local", "system"};
const char *const kProjectPreferenceNames[] = {"followGlobal", "local", "system"};
const char *const kWorkspaceSectionNames[] = {"scenarios", "accounts", "runs"};

} // namespace

// The value is used as an index without a range check, here and in the overloads below, so it must
// be a declared enumerator.
QString toName(EnvironmentKind value) {
    return QLatin1String(kEnvironmentKindNames[int(value)]);
}
QString toName(RunInstanceStatus value) {
    return QLatin1String(kRunInstanceStatusNames[int(value)]);
}
QString toName(PasswordStorageMode value) {
    return QLatin1String(kPasswordStorageModeNames[int(value)]);
}
QString toName(ProjectPasswordStoragePreference value) {
    return QLatin1String(kProjectPreferenceNames[int(value)]);
}
QString toName(WorkspaceSection value) {
    return QLatin1String(kWorkspaceSectionNames[int(value)]);
}

std::optional<EnvironmentKind> environmentKindFromName(const QString &name) {
    return fromNameIn<EnvironmentKind>(name, kEnvironmentKindNames);
}
std::optional<RunInstanceStatus> runInstanceStatusFromName(const QString &name) {
    return fromNameIn<RunInstanceStatus>(name, kRunInstanceStatusNames);
}
std::optional<PasswordStorageMode> passwordStorageModeFromName(const QString &name) {
    return fromNameIn<PasswordStorageMode>(name, kPasswordStorageModeNames);
}
std::optional<ProjectPasswordStoragePreference>
projectPasswordStoragePreferenceFromName(const QString &name) {
    return fromNameIn<ProjectPasswordStoragePreference>(name, kProjectPreferenceNames);
}
std::optional<WorkspaceSection> workspaceSectionFromName(const QString &name) {
    return fromNameIn<WorkspaceSection>(name, kWorkspaceSectionNames);
}

// ---------------------------------------------------------------------------------------------
// Reading. One set of rules serves two sources: the JSON library's DOM (templates, backups) and
// the fast tape reader used for the large catalog file. Every violation raises
// WorkspaceFormatException naming the key.

namespace {

// The DOM seen through the same small interface as JsonTapeValue.
class DomValue {
public:
    // Keeps only a pointer, so the Json has to outlive this view and every member or element view
    // taken from it.
    explicit DomValue(const Json *json)
        : m_json(json) {}

    bool isNull() const { return m_json->is_null(); }
    bool isString() const { return m_json->is_string(); }
    bool isBoolean() const { return m_json->is_boolean(); }
    // The library counts unsigned numbers as integers too. Excluding them makes the two integer
    // tests disjoint, so a caller can pick signedValue or unsignedValue without ambiguity.
    bool isSignedInteger() const {
        return m_json->is_number_integer() && !m_json->is_number_unsigned();
    }
    bool isUnsignedInteger() const { return m_json->is_number_unsigned(); }
    bool isArray() const { return m_json->is_array(); }
    bool isObject() const { return m_json->is_object(); }

    // The typed getters expect the matching is-test to have passed. get_ref on a value that is not
    // a string raises the library's own type error instead of a WorkspaceFormatException.
    QString string() const { return fromUtf8(m_json->get_ref<const std::string &>()); }
    bool boolean() const { return m_json->get<bool>(); }
    std::int64_t signedValue() const { return m_json->get<std::int64_t>(); }
    std::uint64_t unsignedValue() const { return m_json->get<std::uint64_t>(); }
    std::size_t size() const { return m_json->size(); }

    // A member that holds null is returned as a value, and only a missing key gives none.
    // readCatalog depends on that difference.
    std::optional<DomValue> member(std::string_view key) const {
        const auto it = m_json->find(key);
        if (it == m_json->end())
            return std::nullopt;
        return DomValue(&*it);
    }
    template <typename Function> void forEachElement(Function &&function) const {
        for (const Json &element : *m_json)
            function(DomValue(&element));
    }

private:
    const Json *m_json;
};

// Builds messages such as "durationMs": out of range. It never returns, which lets callers use the
// checked value right after the test.
[[noreturn]] void fail(const char *key, const char *problem) {
    throw WorkspaceFormatException(std::string("\"") + key + "\": " + problem);
}

// The name in the message is the kind of record, not a key, because a list element has no key of
// its own.
template <typename V> void requireObject(const V &value, const char *what) {
    if (!value.isObject())
        fail(what, "expected an object");
}

// The member's value, or none when the key is missing or holds null.
template <typename V> std::optional<V> present(const V &object, const char *key) {
    auto value = object.member(key);
    if (value && value->isNull())
        return std::nullopt;
    return value;
}

// A null member is treated like a missing one, so both are reported as "required".
template <typename V> V required(const V &object, const char *key) {
    auto value = present(object, key);
    if (!value)
        fail(key, "required");
    return *value;
}

// The key serves only the error message, so this also works for array elements, which are reported
// under the key of their list.
template <typename V> QString asString(const V &value, const char *key) {
    if (!value.isString())
        fail(key, "expected a string");
    return value.string();
}

template <typename V> QString requireString(const V &object, const char *key) {
    return asString(required(object, key), key);
}

template <typename V> std::optional<QString> optionalString(const V &object, const char *key) {
    const auto value = present(object, key);
    if (!value)
        return std::nullopt;
    return asString(*value, key);
}

// The fallback covers a missing or null member only. A value of the wrong type still throws and is
// not quietly replaced; boolOr follows the same rule.
template <typename V> QString stringOr(const V &object, const char *key, const QString &fallback) {
    const auto value = present(object, key);
    return value ? asString(*value, key) : fallback;
}

template <typename V> bool boolOr(const V &object, const char *key, bool fallback) {
    const auto value = present(object, key);
    if (!value)
        return fallback;
    if (!value->isBoolean())
        fail(key, "expected a boolean");
    return value->boolean();
}

// A whole number within the signed 64-bit range; a larger one (which the readers keep as an
// unsigned number) is refused rather than wrapped to a negative value.
template <typename V> qint64 requireInteger(const V &object, const char *key) {
    // Both integer kinds must be handled: a DOM parsed from text holds 5 as unsigned, while one
    // built in code from an int holds it as signed. In the DOM 5.0 is a floating-point number, so
    // it fails both tests and is refused.
    const V value = required(object, key);
    if (value.isUnsignedInteger()) {
        const std::uint64_t number = value.unsignedValue();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            fail(key, "out of range");
        return qint64(number);
    }
    if (!value.isSignedInteger())
        fail(key, "expected an integer");
    return value.signedValue();
}

// An ARGB word: any whole number that fits 64 bits, signed or not, kept to its low 32 bits.
template <typename V> ArgbColor requireColor(const V &object, const char *key) {
    const V value = required(object, key);
    if (value.isUnsignedInteger())
        return ArgbColor(value.unsignedValue() & 0xFFFFFFFFu);
    if (!value.isSignedInteger())
        fail(key, "expected an integer");
    // Converting to unsigned first keeps the two's complement bits, so -1 becomes 0xFFFFFFFF and
    // -16777216 becomes 0xFF000000, opaque black.
    return ArgbColor(std::uint64_t(value.signedValue()) & 0xFFFFFFFFu);
}

// Enum is deduced from the return type of the parse function, so the call names only the parser. A
// missing key, a non-string and an unknown name each fail with a different message.
template <typename Enum, typename V>
Enum requireEnum(const V &object, const char *key, std::optional<Enum> (*parse)(const QString &)) {
    const auto parsed = parse(requireString(object, key));
    if (!parsed)
        fail(key, "unknown value");
    return *parsed;
}

// The element type of the list is whatever the reader returns; the decltype call is never run. An
// exception from one element abandons the whole list, so a bad entry is not skipped.
template <typename V, typename Read> auto readList(const V &value, const char *key, Read read) {
    if (!value.isArray())
        fail(key, "expected an array");
    QList<decltype(read(value))> result;
    result.reserve(qsizetype(value.size()));
    value.forEachElement([&](const V &element) { result.append(read(element)); });
    return result;
}

template <typename V, typename Read> auto requireList(const V &object, const char *key, Read read) {
    return readList(required(object, key), key, read);
}

// Missing and null both give an empty list, but a present value that is not an array still throws.
// The decltype only names the type, so that both branches agree.
template <typename V, typename Read> auto listOrEmpty(const V &object, const char *key, Read read) {
    const auto value = present(object, key);
    return value ? readList(*value, key, read) : QList<decltype(read(object))>{};
}

// A null element is refused here, because asString sees the element itself and does not go through
// present.
template <typename V> QList<QString> requireStringList(const V &object, const char *key) {
    return requireList(object, key, [key](const V &element) { return asString(element, key); });
}

// The braced initialisers run from top to bottom, so with several bad keys the first one listed is
// reported. Empty strings pass, as only presence and type are checked.
template <typename V> WorkspaceEnvironment readEnvironment(const V &json) {
    requireObject(json, "environment");
    return WorkspaceEnvironment{
        .id = requireString(json, "id"),
        .name = requireString(json, "name"),
        .kind = requireEnum(json, "kind", &environmentKindFromName),
        .baseUrl = requireString(json, "baseUrl"),
        .loginUrl = requireString(json, "loginUrl"),
    };
}

// Only the last four members may be missing. The colour is taken as stored, even if another
// account has it too, since a single account cannot tell; the project constructor settles that.
template <typename V> WorkspaceAccount readAccount(const V &json) {
    requireObject(json, "account");
    return WorkspaceAccount{
        .id = requireString(json, "id"),
        .department = requireString(json, "department"),
        .role = requireString(json, "role"),
        .displayName = requireString(json, "displayName"),
        .color = requireColor(json, "color"),
        .entryPath = requireString(json, "entryPath"),
        .username = stringOr(json, "username", QString()),
        .secretRef = optionalString(json, "secretRef"),
        .credentialConfigured = boolOr(json, "credentialConfigured", false),
        .allowSharedLease = boolOr(json, "allowSharedLease", false),
    };
}

// A role without the "required" member counts as required. The account id is not looked up here,
// because the reader sees only the role and not the project's accounts.
template <typename V> WorkspaceScenarioRole readScenarioRole(const V &json) {
    requireObject(json, "role");
    return WorkspaceScenarioRole{
        .accountId = requireString(json, "accountId"),
        .required = boolOr(json, "required", true),
        .entryPathOverride = optionalString(json, "entryPathOverride"),
    };
}

template <typename V> WorkspaceScenario readScenario(const V &json) {
    requireObject(json, "scenario");
    return WorkspaceScenario{
        .id = requireString(json, "id"),
        .name = requireString(json, "name"),
        .description = requireString(json, "description"),
        .roles = requireList(json, "roles", &readScenarioRole<V>),
        .estimatedMinutes = requireInteger(json, "estimatedMinutes"),
        .environmentId = optionalString(json, "environmentId"),
    };
}

// The session status is kept as free text, unlike the run status, which must be one of the known
// names.
template <typename V> WorkspaceRoleSession readRoleSession(const V &json) {
    requireObject(json, "session");
    return WorkspaceRoleSession{
        .id = requireString(json, "id"),
        .accountId = requireString(json, "accountId"),
        .status = requireString(json, "status"),
        .url = optionalString(json, "url"),
        .error = optionalString(json, "error"),
    };
}

template <typename V> WorkspaceRunInstance readRunInstance(const V &json) {
    requireObject(json, "run");
    WorkspaceRunInstance run;
    run.id = requireString(json, "id");
    run.scenarioId = requireString(json, "scenarioId");
    run.scenarioName = optionalString(json, "scenarioName");
    run.environmentId = requireString(json, "environmentId");
    run.accountIds = requireStringList(json, "accountIds");
    run.status = requireEnum(json, "status", &runInstanceStatusFromName);
    const auto startedAt = WorkspaceDateTime::parse(requireString(json, "startedAt"));
    if (!startedAt)
        fail("startedAt", "not an ISO-8601 date-time");
    run.startedAt = *startedAt;
    // Kept in microseconds: a count of milliseconds that cannot be held that way is refused
    // instead of overflowing.
    const qint64 durationMs = requireInteger(json, "durationMs");
    // The limit is 9223372036854775 ms, which gives 9223372036854775000 µs and still fits; one
    // millisecond more would pass the 64-bit maximum of 9223372036854775807. The test must come
    // before the assignment below, because that is where the multiplication by 1000 happens.
    // Negative durations within the range are accepted.
    if (durationMs > std::numeric_limits<qint64>::max() / 1000 ||
        durationMs < std::numeric_limits<qint64>::min() / 1000)
        fail("durationMs", "out of range");
    run.duration = std::chrono::milliseconds(durationMs);
    run.processId = requireInteger(json, "processId");
    run.sessions = listOrEmpty(json, "sessions", &readRoleSession<V>);
    run.ownedByApp = boolOr(json, "ownedByApp", true);
    run.notes = stringOr(json, "notes", QString());
    return run;
}

// The parts are read into locals first and then moved into the constructor, which is the only way
// to set them. The constructor may recolour the accounts just read.
template <typename V> WorkspaceProject readProject(const V &json) {
    requireObject(json, "project");
    QString id = requireString(json, "id");
    QString name = requireString(json, "name");
    QString description = requireString(json, "description");
    auto environments = requireList(json, "environments", &readEnvironment<V>);
    auto accounts = requireList(json, "accounts", &readAccount<V>);
    auto scenarios = requireList(json, "scenarios", &readScenario<V>);
    auto defaultEnvironmentId = optionalString(json, "defaultEnvironmentId");
    auto preference = ProjectPasswordStoragePreference::followGlobal;
    // requireEnum refuses a missing or null member, so presence is tested first; in both cases
    // followGlobal stays in force. An unknown name still throws.
    if (present(json, "passwordStoragePreference"))
        preference = requireEnum(json, "passwordStoragePreference",
                                 &projectPasswordStoragePreferenceFromName);
    auto runs = listOrEmpty(json, "runs", &readRunInstance<V>);
    return WorkspaceProject(std::move(id), std::move(name), std::move(description),
                            std::move(environments), std::move(accounts), std::move(scenarios),
                            std::move(defaultEnvironmentId), preference, std::move(runs));
}

template <typename V> WorkspaceCatalogSnapshot readCatalog(const V &json) {
    requireObject(json, "catalog");
    WorkspaceCatalogSnapshot catalog;
    // The name is trimmed before the test, so one made only of white space also falls back to the
    // default, and a real name is kept without its outer spaces.
    const QString company = stringOr(json, "companyName", QString()).trimmed();
    catalog.companyName = company.isEmpty() ? QString::fromLatin1(kDefaultCompanyName) : company;
    // A catalog from before the choice existed keeps using the system store; an explicit null
    // means that the user has not chosen yet.
    const auto storage = json.member("defaultPasswordStorage");
    // This asks member directly because present would fold the missing and the null case into one,
    // and they mean different things here.
    if (!storage)
        catalog.defaultPasswordStorage = PasswordStorageMode::system;
    else if (storage->isNull())
        catalog.defaultPasswordStorage = std::nullopt;
    else
        catalog.defaultPasswordStorage =
            requireEnum(json, "defaultPasswordStorage", &passwordStorageModeFromName);
    catalog.projects = requireList(json, "projects", &readProject<V>);
    return catalog;
}

// None is written as an explicit null, so the key stays in the output; optionalString reads that
// null back as none.
Json stringOrNull(const std::optional<QString> &value) {
    return value ? Json(toUtf8(*value)) : Json(nullptr);
}

// Starting from an explicit array matters for an empty list: a default Json is null, which
// requireList would refuse when the text is read back.
template <typename Record> Json listToJson(const QList<Record> &records) {
    Json array = Json::array();
    for (const Record &record : records)
        array.push_back(record.toJson());
    return array;
}

} // namespace

// Like the fromJson methods below, this wraps the caller's Json in a view that lives only for the
// call. The template then deduces V as DomValue for the record and everything nested in it.
WorkspaceEnvironment WorkspaceEnvironment::fromJson(const Json &json) {
    return readEnvironment(DomValue(&json));
}
WorkspaceAccount WorkspaceAccount::fromJson(const Json &json) {
    return readAccount(DomValue(&json));
}
WorkspaceScenarioRole WorkspaceScenarioRole::fromJson(const Json &json) {
    return readScenarioRole(DomValue(&json));
}
WorkspaceScenario WorkspaceScenario::fromJson(const Json &json) {
    return readScenario(DomValue(&json));
}
WorkspaceRoleSession WorkspaceRoleSession::fromJson(const Json &json) {
    return readRoleSession(DomValue(&json));
}
WorkspaceRunInstance WorkspaceRunInstance::fromJson(const Json &json) {
    return readRunInstance(DomValue(&json));
}
WorkspaceProject WorkspaceProject::fromJson(const Json &json) {
    return readProject(DomValue(&json));
}
WorkspaceCatalogSnapshot WorkspaceCatalogSnapshot::fromJson(const Json &json) {
    return readCatalog(DomValue(&json));
}

Json parseJsonText(std::string_view text) {
    const std::size_t nul = text.find('\0');
    // The offset is made one-based for the error: in a text of "{}" followed by a NUL byte, find
    // gives 2 and the error reports byte 3. The id 101 is the one the library uses for its own
    // syntax errors.
    if (nul != std::string_view::npos)
        throw Json::parse_error::create(101, nul + 1, "NUL byte in the text", nullptr);
    return Json::parse(text.begin(), text.end());
}

WorkspaceCatalogSnapshot WorkspaceCatalogSnapshot::fromJsonText(std::string_view text) {
    // The value is given the tape's address, so the tape must stay alive until readCatalog has
    // finished. Callers should expect two kinds of exception: one for malformed JSON and
    // WorkspaceFormatException for well-formed JSON that breaks a reading rule.
    JsonTape tape(text);
    return readCatalog(JsonTapeValue(&tape, 0));
}

// ---------------------------------------------------------------------------------------------
// Records

Json WorkspaceEnvironment::toJson() const {
    // Json is the ordered variant, so members appear in the output in the order they are assigned.
    // Moving a line changes the written text, though not what is read back.
    Json json = Json::object();
    json["id"] = toUtf8(id);
    json["name"] = toUtf8(name);
    json["kind"] = toUtf8(toName(kind));
    json["baseUrl"] = toUtf8(baseUrl);
    json["loginUrl"] = toUtf8(loginUrl);
    return json;
}

Json WorkspaceAccount::toJson() const {
    Json json = Json::object();
    json["id"] = toUtf8(id);
    json["department"] = toUtf8(department);
    json["role"] = toUtf8(role);
    json["displayName"] = toUtf8(displayName);
    // Written as a positive number, so 0xFF2783F3 appears as 4280779763, which requireColor takes
    // back unchanged.
    json["color"] = std::uint64_t(color);
    json["entryPath"] = toUtf8(entryPath);
    json["username"] = toUtf8(username);
    json["secretRef"] = stringOrNull(secretRef);
    json["credentialConfigured"] = credentialConfigured;
    json["allowSharedLease"] = allowSharedLease;
    return json;
}

Json WorkspaceScenarioRole::toJson() const {
    Json json = Json::object();
    json["accountId"] = toUtf8(accountId);
    json["required"] = required;
    json["entryPathOverride"] = stringOrNull(entryPathOverride);
    return json;
}

QList<QString> WorkspaceScenario::accountIds() const {
    QList<QString> ids;
    ids.reserve(roles.size());
    for (const WorkspaceScenarioRole &role : roles)
        ids.append(role.accountId);
    return ids;
}

Json WorkspaceScenario::toJson() const {
    Json json = Json::object();
    json["id"] = toUtf8(id);
    json["name"] = toUtf8(name);
    json["description"] = toUtf8(description);
    json["roles"] = listToJson(roles);
    json["estimatedMinutes"] = estimatedMinutes;
    json["environmentId"] = stringOrNull(environmentId);
    return json;
}

Json WorkspaceRoleSession::toJson() const {
    Json json = Json::object();
    json["id"] = toUtf8(id);
    json["accountId"] = toUtf8(accountId);
    json["status"] = toUtf8(status);
    json["url"] = stringOrNull(url);
    json["error"] = stringOrNull(error);
    return json;
}

WorkspaceRunInstance WorkspaceRunInstance::copyWith(const Changes &changes) const {
    WorkspaceRunInstance copy = *this;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.duration)
        copy.duration = *changes.duration;
    // An empty optional means "keep", so a scenario name can be replaced but not reset to none.
    // Notes are a plain string and can be cleared by passing an empty one.
    if (changes.scenarioName)
        copy.scenarioName = changes.scenarioName;
    if (changes.notes)
        copy.notes = *changes.notes;
    return copy;
}

// The duration loses its fraction of a millisecond here: 1999 µs is written as 1 and read back as
// 1000 µs, so a run may not compare equal to itself after a round trip.
Json WorkspaceRunInstance::toJson() const {
    Json json = Json::object();
    json["id"] = toUtf8(id);
    json["scenarioId"] = toUtf8(scenarioId);
    json["scenarioName"] = stringOrNull(scenarioName);
    json["environmentId"] = toUtf8(environmentId);
    Json ids = Json::array();
    for (const QString &accountId : accountIds)
        ids.push_back(toUtf8(accountId));
    json["accountIds"] = std::move(ids);
    json["status"] = toUtf8(toName(status));
    json["startedAt"] = toUtf8(startedAt.toIsoString());
    // Whole milliseconds, truncated.
    json["durationMs"] = std::int64_t(duration.count() / 1000);
    json["processId"] = processId;
    json["sessions"] = listToJson(sessions);
    json["ownedByApp"] = ownedByApp;
    json["notes"] = toUtf8(notes);
    return json;
}

// The account list is the one argument that is not simply moved into place: the member receives
// the result of the colour assignment. Ids are not checked for duplicates or dangling references.
WorkspaceProject::WorkspaceProject(QString id, QString name, QString description,
                                   QList<WorkspaceEnvironment> environments,
                                   QList<WorkspaceAccount> accounts,
                                   QList<WorkspaceScenario> scenarios,
                                   std::optional<QString> defaultEnvironmentId,
                                   ProjectPasswordStoragePreference passwordStoragePreference,
                                   QList<WorkspaceRunInstance> runs)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_environments(std::move(environments))
    , m_accounts(assignDistinctWorkspaceAccountColors(accounts))
    , m_scenarios(std::move(scenarios))
    , m_defaultEnvironmentId(std::move(defaultEnvironmentId))
    , m_passwordStoragePreference(passwordStoragePreference)
    , m_runs(std::move(runs)) {}

namespace {
// A linear search that returns a copy, so changing the result leaves the project untouched. With
// duplicate ids the later records cannot be reached this way.
template <typename Record>
std::optional<Record> firstWithId(const QList<Record> &records, const QString &id) {
    for (const Record &record : records) {
        if (record.id == id)
            return record;
    }
    return std::nullopt;
}
} // namespace

std::optional<WorkspaceEnvironment> WorkspaceProject::environmentById(const QString &id) const {
    return firstWithId(m_environments, id);
}

std::optional<WorkspaceAccount> WorkspaceProject::accountById(const QString &id) const {
    return firstWithId(m_accounts, id);
}

std::optional<WorkspaceScenario> WorkspaceProject::scenarioById(const QString &id) const {
    return firstWithId(m_scenarios, id);
}

std::optional<WorkspaceEnvironment> WorkspaceProject::defaultEnvironment() const {
    if (m_defaultEnvironmentId) {
        // A default id that matches no environment is not an error; control falls through to the
        // first environment in the list.
        if (auto match = environmentById(*m_defaultEnvironmentId))
            return match;
    }
    if (m_environments.isEmpty())
        return std::nullopt;
    return m_environments.first();
}

// Going through the constructor keeps the colour rule for a replaced account list. Accounts that
// are already distinct pass through unchanged, so copying for another reason does not alter
// colours.
WorkspaceProject WorkspaceProject::copyWith(const Changes &changes) const {
    return WorkspaceProject(m_id, m_name, m_description, m_environments,
                            changes.accounts ? *changes.accounts : m_accounts,
                            changes.scenarios ? *changes.scenarios : m_scenarios,
                            changes.defaultEnvironmentId ? changes.defaultEnvironmentId
                                                         : m_defaultEnvironmentId,
                            m_passwordStoragePreference, changes.runs ? *changes.runs : m_runs);
}

// The accounts are written with their settled colours, so the next load finds them distinct and
// leaves them alone.
Json WorkspaceProject::toJson() const {
    Json json = Json::object();
    json["id"] = toUtf8(m_id);
    json["name"] = toUtf8(m_name);
    json["description"] = toUtf8(m_description);
    json["environments"] = listToJson(m_environments);
    json["accounts"] = listToJson(m_accounts);
    json["scenarios"] = listToJson(m_scenarios);
    json["defaultEnvironmentId"] = stringOrNull(m_defaultEnvironmentId);
    json["passwordStoragePreference"] = toUtf8(toName(m_passwordStoragePreference));
    json["runs"] = listToJson(m_runs);
    return json;
}

Json WorkspaceCatalogSnapshot::toJson() const {
    Json json = Json::object();
    json["version"] = kCatalogFormatVersion;
    json["companyName"] = toUtf8(companyName);
    // None must be written as null and not left out, because readCatalog takes a missing key as
    // the system store.
    json["defaultPasswordStorage"] =
        defaultPasswordStorage ? Json(toUtf8(toName(*defaultPasswordStorage))) : Json(nullptr);
    json["projects"] = listToJson(projects);
    return json;
}

// ---------------------------------------------------------------------------------------------
// Account colours

std::uint32_t stableWorkspaceAccountHash(const QString &text) {
    // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. The text "a" gives
    // 0xE40C292C. The result picks account colours, so changing a constant changes which colours
    // are assigned.
    std::uint32_t hash = 0x811C9DC5u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 0x01000193u;
    }
    return hash;
}

namespace {

int roundHalfAwayFromZero(double value) {
    return int(std::round(value));
}

// Expects a hue from 0 up to but not including 360, and the other two values from 0 to 1. For 120,
// 0.66 and 0.42, chroma is 0.5544, secondary 0 and match 0.1428; green gets the chroma, so the
// channels round to 36, 178 and 36 and the colour is 0xFF24B224.
ArgbColor hslColor(double hue, double saturation, double lightness) {
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(hue / 60.0, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;
    double red = 0, green = 0, blue = 0;
    if (hue < 60) {
        red = chroma, green = secondary;
    } else if (hue < 120) {
        red = secondary, green = chroma;
    } else if (hue < 180) {
        green = chroma, blue = secondary;
    } else if (hue < 240) {
        green = secondary, blue = chroma;
    } else if (hue < 300) {
        red = secondary, blue = chroma;
    } else {
        red = chroma, blue = secondary;
    }
    // Adding match to all three channels lifts them to the requested lightness without changing
    // the hue.
    const auto channel = [match](double value) {
        return std::uint32_t(roundHalfAwayFromZero((value + match) * 255.0)) & 0xFFu;
    };
    return 0xFF000000u | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

} // namespace

// Tries the fixed palette, then computed hues, then plain RGB steps, so the result depends only on
// the seed and the used set. The set must hold RGB values without alpha, as rgbOf gives them; full
// ARGB words would not match.
ArgbColor nextWorkspaceAccountColor(const QString &seed, const QSet<std::uint32_t> &used) {
    // Held in 64 bits so that the sums below cannot wrap at 2^32, which would break the even walk
    // through the remainders.
    const std::uint64_t hash = stableWorkspaceAccountHash(seed);
    // The hash picks the starting entry and the search goes round from there. The seed "a" hashes
    // to 3826002220, whose remainder by 12 is 4, so entries 4, 5 and so on are tried, with 0
    // following 11.
    for (std::uint64_t i = 0; i < 12; ++i) {
        const ArgbColor candidate = kAccountPalette[(hash + i) % 12];
        if (!used.contains(rgbOf(candidate)))
            return candidate;
    }
    // 137 and 360 have no common factor, so 360 steps visit every whole degree once, in widely
    // spaced order: from 350 the next hues are 127 and 264. The second 360 steps repeat the hues
    // more saturated and darker.
    for (std::uint64_t j = 0; j < 720; ++j) {
        const double hue = double((hash + 137 * j) % 360);
        const bool first = j < 360;
        const ArgbColor candidate = hslColor(hue, first ? 0.66 : 0.78, first ? 0.42 : 0.34);
        if (!used.contains(rgbOf(candidate)))
            return candidate;
    }
    std::uint32_t rgb = std::uint32_t(hash) & 0xFFFFFFu;
    // The step is odd, so repeated addition modulo 2^24 reaches every RGB value before repeating.
    // The loop therefore ends as long as at least one value is unused.
    while (used.contains(rgb))
        rgb = (rgb + 0x9E3779u) & 0xFFFFFFu;
    return 0xFF000000u | rgb;
}

QList<WorkspaceAccount>
assignDistinctWorkspaceAccountColors(const QList<WorkspaceAccount> &accounts) {
    if (accounts.size() < 2)
        return accounts;
    // Counting by RGB ignores alpha, so 0xFF2783F3 and 0x802783F3 count as the same colour.
    QHash<std::uint32_t, int> counts;
    counts.reserve(accounts.size());
    for (const WorkspaceAccount &account : accounts)
        ++counts[rgbOf(account.color)];
    // As many different keys as accounts means no clash, so an already settled list comes back
    // unchanged.
    if (counts.size() == accounts.size())
        return accounts;

    // Only colours with a single holder are reserved, and those accounts keep them. A shared
    // colour is left free, so at most one of its former holders may be given it again.
    QSet<std::uint32_t> used;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() == 1)
            used.insert(it.key());
    }
    // Indices are sorted instead of records, so the order decides only who chooses first and the
    // result keeps the caller's order. Choosing by id gives each account the same colour however a
    // list with distinct ids is arranged.
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        if (counts.value(rgbOf(accounts[i].color)) > 1)
            positions.append(i);
    }
    // QString compares by UTF-16 code units, a prefix first; equal ids keep list order.
    std::stable_sort(positions.begin(), positions.end(), [&accounts](qsizetype a, qsizetype b) {
        return QString::compare(accounts[a].id, accounts[b].id, Qt::CaseSensitive) < 0;
    });

    QList<WorkspaceAccount> result = accounts;
    for (const qsizetype position : positions) {
        const WorkspaceAccount &account = accounts[position];
        // The NUL character keeps the two parts apart: id "ab" with role "c" and id "a" with role
        // "bc" would otherwise share a seed. The display name is not part of it, so renaming an
        // account does not affect the choice.
        const QString seed = account.id + QChar(u'\0') + account.role;
        const ArgbColor color = nextWorkspaceAccountColor(seed, used);
        // Must happen before the next account chooses, or two accounts could be given the same
        // colour.
        used.insert(rgbOf(color));
        result[position].color = color;
    }
    return result;
}

} // namespace vantrel
