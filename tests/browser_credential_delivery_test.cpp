// Which documents of a role's page are handed the credentials, from the contexts the browser
// reports, in the orders and forms a browser may report them. The real browser's reports are
// tried in browser_password_delivery_test; here are the sequences it does not show on demand.

#include "features/workspace/data/browser/browser_credential_delivery.h"
#include "features/workspace/data/browser/browser_session_script.h"

#include <QTest>

using namespace vantrel;

namespace {

// The unique id is derived from the numeric one, so id 2 becomes "u2"; the rows below name the
// contexts they expect that way.
Json created(int id, const char *frame, const char *origin, bool isDefault, const char *name = "") {
    Json aux = Json::object();
    aux["isDefault"] = isDefault;
    aux["type"] = isDefault ? "default" : "isolated";
    aux["frameId"] = frame;
    Json context = Json::object();
    context["id"] = id;
    context["origin"] = origin;
    context["name"] = name;
    context["uniqueId"] = std::string("u") + std::to_string(id);
    context["auxData"] = aux;
    Json params = Json::object();
    params["context"] = context;
    return params;
}

// Names the context by the same number and "u" form as created(), so gone(2) refers to the context
// that world(2, ...) announced.
Json destroyed(int id) {
    Json params = Json::object();
    params["executionContextId"] = id;
    params["executionContextUniqueId"] = std::string("u") + std::to_string(id);
    return params;
}

struct Event {
    std::string method;
    Json params;
};

// The default name is a literal, while the test hands the delivery kBrowserSessionWorldName.
// Should the two differ, the rows that expect a delivery fail.
Event world(int id, const char *frame, const char *origin, const char *name = "vantrel-session") {
    return {"Runtime.executionContextCreated", created(id, frame, origin, false, name)};
}
Event page(int id, const char *frame, const char *origin) {
    return {"Runtime.executionContextCreated", created(id, frame, origin, true)};
}
Event gone(int id) {
    return {"Runtime.executionContextDestroyed", destroyed(id)};
}
Event cleared() {
    return {"Runtime.executionContextsCleared", Json::object()};
}

} // namespace

// QTest carries the column as a QVariant, which needs the type declared, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Event>)

class BrowserCredentialDeliveryTest : public QObject {
    Q_OBJECT

private slots:
    void handsOverOnlyToAllowedWorlds_data();
    void handsOverOnlyToAllowedWorlds();
    void theCallNamesTheWorldAndCarriesTheCredentialsAsValues();
};

void BrowserCredentialDeliveryTest::handsOverOnlyToAllowedWorlds_data() {
    QTest::addColumn<std::vector<Event>>("events");
    QTest::addColumn<QStringList>("delivered");
    // Only this origin is on the list of allowed origins that the test function passes in; the
    // other one is not.
    const char *site = "https://crm.example.com";
    const char *other = "https://other.example";

    QTest::newRow("the page's context, then the world")
        << std::vector<Event>{page(1, "F", site), world(2, "F", site)} << QStringList{"u2"};
    // The world has to be held back until its frame's origin is known, then come out with the page
    // event.
    QTest::newRow("the world first, decided with the page's context")
        << std::vector<Event>{world(2, "F", site), page(1, "F", site)} << QStringList{"u2"};
    QTest::newRow("another origin")
        << std::vector<Event>{page(1, "F", other), world(2, "F", other)} << QStringList{};
    // The origin a world reports is not enough: here it is an allowed one, but the frame's own
    // context says otherwise.
    QTest::newRow("the world on another origin than its frame")
        << std::vector<Event>{page(1, "F", other), world(2, "F", site)} << QStringList{};
    QTest::newRow("a world of another name")
        << std::vector<Event>{page(1, "F", site), world(2, "F", site, "devtools")} << QStringList{};
    // Frames are decided one by one: F and H give u2 and u6 in event order, and G between them
    // gives nothing.
    QTest::newRow("a frame of its own origin, beside one of another")
        << std::vector<Event>{page(1, "F", site),   world(2, "F", site), page(3, "G", other),
                              world(4, "G", other), page(5, "H", site),  world(6, "H", site)}
        << QStringList{"u2", "u6"};
    // The origin learned from context 1 must go with it; if F were still remembered as allowed, u2
    // would be handed over.
    QTest::newRow("the frame's context gone: a later world waits for the next")
        << std::vector<Event>{page(1, "F", site), gone(1), world(2, "F", site)} << QStringList{};
    // Frame id F returns after the clearing with another origin, so an origin kept from before
    // would wrongly decide for u4.
    QTest::newRow("after the contexts are cleared, the new document's own decide")
        << std::vector<Event>{page(1, "F", site), cleared(), page(3, "F", other),
                              world(4, "F", other)}
        << QStringList{};
    // Destroying a context must also drop it from the waiting ones, or the page event would
    // release u2, which no longer exists.
    QTest::newRow("a waiting world gone before its frame's context")
        << std::vector<Event>{world(2, "F", site), gone(2), page(1, "F", site)} << QStringList{};
    // Opaque origins are all written "null", so world and frame agree here; a match between them
    // does not replace the allowed list.
    QTest::newRow("an opaque origin")
        << std::vector<Event>{page(1, "F", "null"), world(2, "F", "null")} << QStringList{};
}

void BrowserCredentialDeliveryTest::handsOverOnlyToAllowedWorlds() {
    QFETCH(std::vector<Event>, events);
    QFETCH(QStringList, delivered);
    // A new object for each row, since what it learns from events must not reach the next row.
    BrowserCredentialDelivery delivery(
        QString::fromLatin1(kBrowserSessionWorldName),
        {QStringLiteral("https://crm.example.com"), QStringLiteral("https://sso.example.com")});
    QStringList worlds;
    // Ids are gathered over the whole sequence, so a world delivered twice shows up as a duplicate
    // and fails the comparison.
    for (const Event &event : events) {
        for (const std::string &id : delivery.takeEvent(event.method, event.params))
            worlds.append(QString::fromStdString(id));
    }
    QCOMPARE(worlds, delivered);
}

void BrowserCredentialDeliveryTest::theCallNamesTheWorldAndCarriesTheCredentialsAsValues() {
    // The quote and bracket would end a string and a call if pasted into script text, and the
    // backslash would start an escape.
    const Json params = BrowserCredentialDelivery::deliveryParameters(
        "123.456", QStringLiteral("alice\"); x("), QStringLiteral("p\\w"));
    QCOMPARE(QString::fromStdString(params["uniqueContextId"].get<std::string>()),
             QStringLiteral("123.456"));
    // The credentials travel as arguments, never inside the function's text.
    QCOMPARE(QString::fromStdString(params["arguments"].dump()),
             QStringLiteral("[{\"value\":\"alice\\\"); x(\"},{\"value\":\"p\\\\w\"}]"));
    QCOMPARE(QString::fromStdString(params["functionDeclaration"].get<std::string>()),
             browserSessionCredentialsFunction());
    // The protocol accepts either the numeric or the unique context id in one call, not both.
    QVERIFY(!params.contains("executionContextId"));
}

QTEST_GUILESS_MAIN(BrowserCredentialDeliveryTest)
#include "browser_credential_delivery_test.moc"
