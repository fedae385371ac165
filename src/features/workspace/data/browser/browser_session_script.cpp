/*
 * Builds the two pieces of JavaScript for a role's pages: the session script, and a small function
 * that hands it the user name and password. Addresses are reduced to origins, the account's colour
 * to readable ink, and both go with the badge texts into a JSON payload placed between a fixed
 * prefix and body. In the page the two pieces meet through two globals, so either may run first.
 * Filling is tried again on document changes and on a timer until both values stick; the timer
 * ends after 100 ticks of 300 ms, about 30 seconds, while the mutation observer stays on.
 */
#include "browser_session_script.h"

#include "features/workspace/domain/colour_contrast.h"

#include <QUrl>

namespace vantrel {

namespace {

// The fixed body: it ends the payload statement and is the same for every role. Kept in a file
// without Q_OBJECT, so the raw string is safe from moc.
const char *const kScriptBody = R"js(;
  // Once per world: the registered script and its first run may both reach one document.
  if (globalThis.__vantrelSessionReceive) {
    return;
  }
  const badgeId = "vantrel-role-badge";
  const styleId = "vantrel-role-badge-style";
  const departmentClass = "vantrel-role-department";
  const nameClass = "vantrel-role-name";
  const accountClass = "vantrel-role-account";
  const retryIntervalMs = 300;
  const retryLimit = 100;
  const usernameSelectors = [
    'input[name="username"]',
    'input[name="account"]',
    'input[name="loginName"]',
    'input[name="mobile"]',
    'input[name="phone"]',
    'input[name="email"]',
    'input[autocomplete="username"]',
    'input[placeholder*="账号"]',
    'input[placeholder*="用户名"]',
    'input[placeholder*="手机号"]',
    'input[placeholder*="手机"]',
    'input[placeholder*="邮箱"]',
    'input[type="text"]',
  ];
  const passwordSelectors = [
    'input[type="password"]',
    'input[name="password"]',
    'input[autocomplete="current-password"]',
  ];
  const badgeStyle =
    "#" + badgeId + " {position:fixed;left:16px;bottom:16px;z-index:2147483647;" +
    "min-width:176px;max-width:300px;padding:10px 12px;" +
    "border:1px solid rgba(255,255,255,.58);border-radius:10px;color:" + payload.textColor + ";background:" +
    payload.color + ";box-shadow:0 8px 24px rgba(27,47,72,.24);" +
    "font:600 13px/1.35 -apple-system,BlinkMacSystemFont,Segoe UI,sans-serif;" +
    "letter-spacing:.01em;pointer-events:none;user-select:none;}" +
    "#" + badgeId + " ." + departmentClass + " { opacity: " +
    payload.departmentOpacity + "; font-size: 11px; }" +
    "#" + badgeId + " ." + nameClass + " { margin-top: 2px; font-size: 14px; }" +
    "#" + badgeId + " ." + accountClass + " { margin-top: 3px; opacity: " +
    payload.accountOpacity + "; font-size: 11px; }";

  // Taken before any page script runs, so that a page cannot replace it for us.
  const valueDescriptor =
    typeof HTMLInputElement === "function"
      ? Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")
      : undefined;
  const nativeValueSetter = valueDescriptor && valueDescriptor.set;

  const isVisible = (element) => {
    if (!element || element.disabled) {
      return false;
    }
    const style = window.getComputedStyle(element);
    if (style.visibility === "hidden" || style.display === "none") {
      return false;
    }
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0;
  };

  const firstVisible = (selectors) => {
    for (const selector of selectors) {
      const element = document.querySelector(selector);
      if (isVisible(element)) {
        return element;
      }
    }
    return null;
  };

  const setInputValue = (element, value) => {
    if (!element || !value) {
      return true;
    }
    if (nativeValueSetter) {
      nativeValueSetter.call(element, value);
    } else {
      element.value = value;
    }
    for (const type of ["input", "change", "blur"]) {
      element.dispatchEvent(new Event(type, { bubbles: true }));
    }
    return element.value === value;
  };

  // The account's user name and password, once Vantrel has handed them to this document.
  let credentials = null;

  const fillLoginForm = () => {
    if (!credentials) {
      return false;
    }
    const passwordField = firstVisible(passwordSelectors);
    if (!passwordField) {
      return false;
    }
    const usernameField = firstVisible(usernameSelectors);
    const usernameFilled =
      !credentials.username || setInputValue(usernameField, credentials.username);
    const passwordFilled =
      !credentials.password || setInputValue(passwordField, credentials.password);
    return usernameFilled && passwordFilled;
  };

  const textBlock = (className, text) => {
    const block = document.createElement("div");
    block.className = className;
    block.textContent = text;
    return block;
  };

  const ensureBadge = () => {
    const root = document.documentElement;
    if (!root) {
      return;
    }
    if (!document.getElementById(styleId)) {
      const style = document.createElement("style");
      style.id = styleId;
      style.textContent = badgeStyle;
      root.appendChild(style);
    }
    if (!document.getElementById(badgeId) && document.body) {
      const badge = document.createElement("div");
      badge.id = badgeId;
      badge.appendChild(textBlock(departmentClass, payload.department));
      badge.appendChild(textBlock(nameClass, payload.role || payload.displayName));
      badge.appendChild(textBlock(accountClass, credentials ? credentials.username : ""));
      document.body.appendChild(badge);
    }
  };

  // This world is the script's own: the page reaches none of its functions, its data or the
  // prototypes it uses. The location is the browser's, read through this world's own objects.
  const originAllowed = () =>
    (location.protocol === "http:" || location.protocol === "https:") &&
    payload.allowedOrigins.includes(location.origin);

  let filled = false;
  const refresh = () => {
    try {
      ensureBadge();
      if (!filled && credentials && originAllowed()) {
        filled = fillLoginForm();
      }
    } catch (error) {
      // A page that breaks the document tree must not stop the next attempt.
    }
  };

  // Vantrel hands the credentials over once the browser has reported this document's world on
  // one of the role's origins; a document of any other address keeps nothing.
  const receive = (username, password) => {
    if (credentials || !originAllowed()) {
      return false;
    }
    credentials = { username: String(username), password: String(password) };
    const line = document.querySelector("#" + badgeId + " ." + accountClass);
    if (line) {
      line.textContent = credentials.username;
    }
    refresh();
    return true;
  };
  globalThis.__vantrelSessionReceive = receive;
  const early = globalThis.__vantrelSessionPending;
  if (early) {
    delete globalThis.__vantrelSessionPending;
    receive(early[0], early[1]);
  }

  refresh();

  const observe = () => {
    const root = document.documentElement;
    if (!root) {
      setTimeout(observe, 0);
      return;
    }
    new MutationObserver(refresh).observe(root, { childList: true, subtree: true });
  };
  observe();

  let ticks = 0;
  const timer = setInterval(() => {
    refresh();
    ticks += 1;
    if (ticks >= retryLimit) {
      clearInterval(timer);
    }
  }, retryIntervalMs);
})();
)js";

// Called in the session's own world of one document, with the user name and the password. The
// session script normally runs first; a call that comes before it leaves the credentials for it.
const char *const kCredentialsFunction = R"js(function (username, password) {
  const receive = globalThis.__vantrelSessionReceive;
  if (typeof receive === "function") {
    return receive(username, password);
  }
  globalThis.__vantrelSessionPending = [username, password];
  return false;
})js";

} // namespace

// The script compares these strings with location.origin by exact match, so each must be spelled
// just as the browser spells it. Schemes other than http and https are not filtered out here; the
// script's originAllowed turns those documents away.
QStringList browserSessionAllowedOrigins(const QStringList &addresses) {
    QStringList origins;
    for (const QString &address : addresses) {
        // Strict mode makes a malformed address invalid instead of letting QUrl repair it into an
        // origin nobody configured.
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative() || url.host().isEmpty())
            continue;
        // Built up from an empty URL, so that user info, path, query and fragment cannot slip into
        // the text; any of them would make the exact match fail.
        QUrl origin;
        origin.setScheme(url.scheme());
        origin.setHost(url.host());
        // The browser names an origin on its scheme's own port without the port.
        const int port = url.port();
        // The port counts as default only together with its own scheme: 443 on https is dropped,
        // but 443 on http stays, as does 8443 on https.
        const bool defaultPort = (port == 80 && url.scheme() == QLatin1String("http")) ||
                                 (port == 443 && url.scheme() == QLatin1String("https"));
        // QUrl uses -1 for "no port", which is also what port() gives when the address names none,
        // so that case passes through unchanged.
        origin.setPort(defaultPort ? -1 : port);
        // The encoded form gives an international host name in its ASCII spelling, as
        // location.origin does.
        const QString text = origin.toString(QUrl::FullyEncoded);
        if (!origins.contains(text))
            origins.append(text);
    }
    return origins;
}

QString browserSessionColor(ArgbColor color) {
    // Padding to six digits matters: 0x00112B must become #00112b, since the unpadded #112b is
    // also valid CSS but means another colour with transparency.
    return QStringLiteral("#%1").arg(rgbOf(color), 6, 16, QLatin1Char('0'));
}

// Settles the text colour first and the two opacities after it, because the opacity check measures
// the chosen ink. On #777777 white wins over #111111 with about 4.48:1, misses the minimum and
// gives way to black at about 4.7:1; both translucent lines then fall short and become opaque.
BrowserBadgeInk browserBadgeInk(ArgbColor background) {
    constexpr ArgbColor white = 0xFFFFFFFFu;
    constexpr ArgbColor dark = 0xFF111111u;
    constexpr ArgbColor black = 0xFF000000u;
    BrowserBadgeInk ink;
    // A tie goes to white.
    ink.text = contrastRatio(white, background) >= contrastRatio(dark, background) ? white : dark;
    // Only a narrow band of mid tones is too light for white and too dark for #111111; black
    // reaches 4.5:1 on every colour that white does not.
    if (contrastRatio(ink.text, background) < kMinimumTextContrast)
        ink.text = black;
    // Measures the colour the eye gets, the ink blended over the background at this opacity.
    // Falling back to 1.0 is enough because the solid ink has already been chosen to reach the
    // minimum. The ink is captured by reference, so a later change of the text colour would leave
    // the opacities unchecked.
    const auto readable = [&](double opacity) {
        return contrastRatio(composeOver(ink.text, opacity, background), background) >=
                       kMinimumTextContrast
                   ? opacity
                   : 1.0;
    };
    // The value passed in is the struct's own default, which is either kept or raised to 1.0.
    ink.departmentOpacity = readable(ink.departmentOpacity);
    ink.accountOpacity = readable(ink.accountOpacity);
    return ink;
}

QByteArray browserSessionPayload(const WorkspaceAccount &account,
                                 const QStringList &allowedOrigins) {
    // Starts as an array so that an empty list is written as [] and not null, on which the
    // script's includes call would throw. With no origins the badge still appears, but credentials
    // are refused everywhere.
    Json origins = Json::array();
    for (const QString &origin : allowedOrigins)
        origins.push_back(toUtf8(origin));
    Json payload = Json::object();
    payload["department"] = toUtf8(account.department);
    // May be empty; the badge then shows the display name in its place.
    payload["role"] = toUtf8(account.role);
    payload["displayName"] = toUtf8(account.displayName);
    payload["allowedOrigins"] = std::move(origins);
    // The script joins the colours and opacities straight into its style sheet text, so they must
    // stay plain CSS values.
    payload["color"] = toUtf8(browserSessionColor(account.color));
    const BrowserBadgeInk ink = browserBadgeInk(account.color);
    payload["textColor"] = toUtf8(browserSessionColor(ink.text));
    payload["departmentOpacity"] = ink.departmentOpacity;
    payload["accountOpacity"] = ink.accountOpacity;
    // An indent of -1 keeps the JSON on one line, and non-ASCII text stays as UTF-8. Invalid UTF-8
    // becomes the replacement character; the default handler would throw and leave the role
    // without a script.
    const std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString buildBrowserSessionInitScript(const WorkspaceAccount &account,
                                      const QStringList &allowedOrigins) {
    // The three parts form one statement sequence: the prefix ends in an open assignment, the JSON
    // serves as its object literal, and the body begins with the semicolon that closes it. JSON
    // escaping keeps quotes and backslashes in an account's texts inside their strings. The body
    // holds Chinese placeholder selectors, so it must be decoded as UTF-8.
    return QString::fromUtf8(kBrowserSessionScriptPrefix) +
           QString::fromUtf8(browserSessionPayload(account, allowedOrigins)) +
           QString::fromUtf8(kScriptBody);
}

// A false answer is not always a refusal: when the call comes before the session script, the
// values are parked and false is returned, and the script picks them up at its start under the
// same origin check. A second handover to a document that already holds credentials also gives
// false and changes nothing.
QString browserSessionCredentialsFunction() {
    return QString::fromUtf8(kCredentialsFunction);
}

} // namespace vantrel
