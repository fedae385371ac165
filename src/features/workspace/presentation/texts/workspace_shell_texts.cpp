/*
 * Turns workspace records, sections and status values into the strings and colours that the shell
 * shows. Display texts of records pass through one lookup that swaps a known sample text for its
 * translation and hands back anything else as stored; departments and the names looked up by id
 * alone skip the stored-text check. The search functions share one substring test, which relies on
 * both sides being lower-cased beforehand. Apart from a theme built once for the badge colours and
 * a constant table of scenario names, nothing is kept between calls, so translated texts are
 * looked up afresh on each call.
 */
#include "workspace_shell_texts.h"

#include "kit/theme/app_theme.h"

#include <QTextBoundaryFinder>

namespace vantrel {

namespace {

// One row of a translation table. The row applies only when both id and stored text match, so
// changing a sample's stored wording without changing its row here makes that text appear
// untranslated.
struct SampleText {
    // Compared as Latin-1, so ids must stay plain ASCII.
    const char *id;
    // Decoded as UTF-8 and compared in full: one differing character or a trailing space counts as
    // an edit.
    const char *stored;
    // The text's source, marked for translation; Chinese shows the stored text again.
    const char *english;
};

// Sample records are stored in Chinese; only an unchanged text of a known record is
// translated, so a user's own edit is shown as typed.
QString sampleText(const AppLocalizations &l10n, const QString &id, const QString &stored,
                   std::initializer_list<SampleText> rows) {
    // For id "demo" and the stored text of its row, the result is the translation of "Client
    // demo"; the same id with the name "My demo" passes every row and comes back as "My demo".
    for (const SampleText &row : rows) {
        if (id == QLatin1String(row.id) && stored == QString::fromUtf8(row.stored))
            return l10n.translate("WorkspaceShellTexts", row.english);
    }
    return stored;
}

} // namespace

QString sectionTitle(const AppLocalizations &l10n, WorkspaceSection section) {
    switch (section) {
    case WorkspaceSection::scenarios:
        return l10n.translate("WorkspaceShellTexts", "Demo Templates");
    case WorkspaceSection::accounts:
        return l10n.translate("WorkspaceShellTexts", "Role Accounts");
    case WorkspaceSection::runs:
        return l10n.translate("WorkspaceShellTexts", "Run instances");
    }
    // Reached only by a value outside the enumerators above. With no default case in the switch, a
    // compiler can warn when a new section is left unhandled.
    return {};
}

QString scenarioCountText(const AppLocalizations &l10n, qsizetype count) {
    // The count fills %n and lets the translation pick a plural form. It is narrowed to int, so it
    // must fit that range.
    return l10n.translate("WorkspaceShellTexts", "%n scenarios", nullptr, int(count));
}

QString roleCountText(const AppLocalizations &l10n, qsizetype count) {
    return l10n.translate("WorkspaceShellTexts", "%n roles", nullptr, int(count));
}

// Only the runs section uses runCount; the other two count the project's own lists, so the
// argument has no effect there.
QString sectionContextSummary(const AppLocalizations &l10n, const WorkspaceProject &project,
                              WorkspaceSection section, qsizetype runCount) {
    switch (section) {
    case WorkspaceSection::scenarios:
        return scenarioCountText(l10n, project.scenarios().size());
    case WorkspaceSection::accounts:
        return roleCountText(l10n, project.accounts().size());
    case WorkspaceSection::runs:
        return l10n.translate("WorkspaceShellTexts", "%n Run instances", nullptr, int(runCount));
    }
    return {};
}

QString searchHint(const AppLocalizations &l10n, WorkspaceSection section) {
    switch (section) {
    case WorkspaceSection::scenarios:
        return l10n.translate("WorkspaceShellTexts", "Search scenarios, roles, or environments");
    case WorkspaceSection::accounts:
        return l10n.translate("WorkspaceShellTexts", "Search roles, names, or departments");
    case WorkspaceSection::runs:
        return l10n.translate("WorkspaceShellTexts",
                              "Search scenarios, environments, or instances");
    }
    return {};
}

namespace {
// The comparison is case-sensitive, so an upper-case letter left in either argument's text can
// make a match fail.
bool loweredFieldContains(const QString &loweredField, const QString &normalized) {
    return loweredField.contains(normalized);
}
} // namespace

QString normalizedQuery(const QString &query) {
    // Only the ends are trimmed: "  Day  Shift " becomes "day  shift", with both inner spaces
    // kept, and a query of blanks alone becomes empty.
    return query.trimmed().toLower();
}

// Neither argument is normalized here. Passing "Day" against the field "day concierge" finds
// nothing, so callers run the query through normalizedQuery and lower-case the fields first.
bool matchesNormalizedQuery(const QString &normalized, const QStringList &loweredFields) {
    // Tested before the loop because an empty field list would otherwise reject an empty query.
    if (normalized.isEmpty())
        return true;
    for (const QString &field : loweredFields) {
        if (loweredFieldContains(field, normalized))
            return true;
    }
    return false;
}

// Lower-cases field by field, so that the first hit spares the others.
bool containsQuery(const QString &query, const QStringList &fields) {
    const QString normalized = normalizedQuery(query);
    if (normalized.isEmpty())
        return true;
    for (const QString &field : fields) {
        // Fields are lower-cased but not trimmed, the same form matchesNormalizedQuery expects, so
        // both matchers agree on the same input.
        if (loweredFieldContains(field.toLower(), normalized))
            return true;
    }
    return false;
}

QString projectDescription(const AppLocalizations &l10n, const WorkspaceProject &project) {
    return sampleText(
        l10n, project.id(), project.description(),
        {{"prestige-sample", "多部门会员服务协作演示",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Multi-department member service demo")}});
}

QString environmentName(const AppLocalizations &l10n, const WorkspaceEnvironment &environment) {
    return sampleText(
        l10n, environment.id, environment.name,
        {{"demo", "甲方演示环境", QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Client demo")},
         {"local", "本地开发环境", QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Local development")}});
}

QString accountRole(const AppLocalizations &l10n, const WorkspaceAccount &account) {
    return sampleText(
        l10n, account.id, account.role,
        {{"member-auditor", "入会审核员",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Onboarding reviewer")},
         {"member-director", "会员中心总监",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Member center director")},
         {"butler", "白班管家", QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Day concierge")},
         {"booking", "预订专员", QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Booking specialist")},
         {"settlement", "结算财务", QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Settlement finance")},
         {"super-admin", "系统管理员",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts", "System administrator")}});
}

QString accountDepartment(const AppLocalizations &l10n, const WorkspaceAccount &account) {
    // Looks at the id alone: the stored department of these accounts is never shown.
    const QString &id = account.id;
    if (id == QLatin1String("member-auditor") || id == QLatin1String("member-director"))
        return l10n.translate("WorkspaceShellTexts", "Member center");
    if (id == QLatin1String("butler") || id == QLatin1String("booking") ||
        id == QLatin1String("settlement"))
        return l10n.translate("WorkspaceShellTexts", "Member service center");
    if (id == QLatin1String("super-admin"))
        return l10n.translate("WorkspaceShellTexts", "System administration");
    // Other accounts show their department as stored. For a sample id the two texts can diverge:
    // an edited role on "butler" appears as typed through accountRole, while the department stays
    // the translated one.
    return account.department;
}

namespace {
// Shared by scenarioName and sampleScenarioName, so both give the same wording for an unedited
// sample. The rows hold only source strings marked for translation; the lookup happens at call
// time, which lets one constant table serve every language. The list's backing array lives as long
// as this namespace-scope object.
const std::initializer_list<SampleText> kSampleScenarioNames{
    {"member-onboarding", "新会员入会审核",
     QT_TRANSLATE_NOOP("WorkspaceShellTexts", "New member onboarding review")},
    {"merchant-booking", "商户预订履约",
     QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Merchant booking fulfillment")},
    {"cross-department", "跨部门综合演示",
     QT_TRANSLATE_NOOP("WorkspaceShellTexts", "Cross-department demo")}};
} // namespace

QString scenarioName(const AppLocalizations &l10n, const WorkspaceScenario &scenario) {
    return sampleText(l10n, scenario.id, scenario.name, kSampleScenarioNames);
}

// If "merchant-booking" is renamed to "Spring tour", scenarioName returns "Spring tour" but this
// still returns the translation of "Merchant booking fulfillment". An unknown id gives nullopt
// rather than an empty string, so the caller can choose its own fallback.
std::optional<QString> sampleScenarioName(const AppLocalizations &l10n, const QString &id) {
    for (const SampleText &row : kSampleScenarioNames) {
        if (id == QLatin1String(row.id))
            return l10n.translate("WorkspaceShellTexts", row.english);
    }
    return std::nullopt;
}

QString scenarioDescription(const AppLocalizations &l10n, const WorkspaceScenario &scenario) {
    return sampleText(
        l10n, scenario.id, scenario.description,
        {{"member-onboarding", "资料提交、审核、总监确认与会员建档。",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts",
                            "Submit records, review, director confirmation, and member creation.")},
         {"merchant-booking", "从管家受理到预订协同与财务结算。",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts",
                            "Coordinate concierge intake, booking, and financial settlement.")},
         {"cross-department", "按甲方汇报顺序串联会员中心与会员服务中心。",
          QT_TRANSLATE_NOOP("WorkspaceShellTexts",
                            "Connect member and service-center flows in presentation order.")}});
}

QString environmentKindLabel(EnvironmentKind kind) {
    switch (kind) {
    case EnvironmentKind::local:
        return QStringLiteral("Local");
    case EnvironmentKind::test:
        return QStringLiteral("Test");
    case EnvironmentKind::demo:
        return QStringLiteral("Demo");
    case EnvironmentKind::production:
        return QStringLiteral("Production");
    }
    return {};
}

QColor environmentKindColor(EnvironmentKind kind) {
    switch (kind) {
    case EnvironmentKind::local:
        return QColor(0x2B, 0xC1, 0xEF);
    case EnvironmentKind::test:
        return QColor(0xE7, 0x9A, 0x32);
    case EnvironmentKind::demo:
        return QColor(0x27, 0x83, 0xF3);
    case EnvironmentKind::production:
        return QColor(0xE1, 0x51, 0x5A);
    }
    // A default QColor is invalid, which callers can detect with isValid().
    return {};
}

QString projectGlyph(const QString &name) {
    if (name.isEmpty())
        return {};
    // Cutting at a grapheme boundary keeps surrogate pairs and combining marks whole: for "e" plus
    // a combining acute followed by "lan", the boundary is at 2 and both code units are kept,
    // where left(1) would lose the accent.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    // toNextBoundary returns -1 when it finds no boundary; the whole name is used then.
    // Upper-casing comes last and may lengthen the text, as "ß" becomes "SS", so the result is not
    // always one character.
    return name.left(end > 0 ? end : name.size()).toUpper();
}

StatusColors statusColors(StatusTone tone) {
    // Built on the first call and reused afterwards; every tone takes its pair from this light
    // theme.
    static const AppTheme theme = AppTheme::light();
    switch (tone) {
    case StatusTone::accent:
        return {theme.accent, theme.accentTint};
    case StatusTone::success:
        return {theme.success, theme.successTint};
    case StatusTone::warning:
        return {theme.warning, theme.warningTint};
    case StatusTone::neutral:
        return {theme.neutral, theme.neutralTint};
    case StatusTone::danger:
        return {theme.danger, theme.dangerTint};
    }
    return {};
}

} // namespace vantrel
