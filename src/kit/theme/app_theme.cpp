/*
 * Builds the fixed set of colours, sizes and timings and passes it to QML. AppTheme::light() fills
 * a plain value, and the Theme constructor copies it field by field into the members behind the
 * QML properties. Those values are declared constant, so QML gets no signal if one changes later;
 * only motion can change and announce it. The fixed-width font stays outside this copy and is
 * looked up when first asked for.
 */
#include "app_theme.h"

#include "kit/engine_singleton.h"

#include <QFontDatabase>

namespace vantrel {

// A field left out here keeps its default: 0 for a number, an invalid colour for a QColor. A new
// value for QML also needs a member, a property and a line in Theme's constructor.
AppTheme AppTheme::light() {
    AppTheme theme;
    theme.accent = QColor(0x27, 0x83, 0xF3);
    theme.accentSecondary = QColor(0x17, 0x68, 0xDC);
    theme.accentTint = QColor(0xEA, 0xF3, 0xFF);
    theme.focusOutline = QColor(0x9C, 0xC8, 0xFA);
    theme.danger = QColor(0xE1, 0x51, 0x5A);
    theme.dangerTint = QColor(0xFF, 0xEF, 0xF0);
    theme.success = QColor(0x22, 0xA6, 0x6A);
    theme.successTint = QColor(0xE9, 0xF7, 0xF0);
    theme.warning = QColor(0xE7, 0x9A, 0x32);
    theme.warningTint = QColor(0xFF, 0xF5, 0xE4);
    theme.neutral = QColor(0x69, 0x72, 0x7E);
    theme.neutralTint = QColor(0xF8, 0xF9, 0xFB);
    theme.text = QColor(0x20, 0x24, 0x2A);
    theme.secondaryText = QColor(0x69, 0x72, 0x7E);
    theme.mutedText = QColor(0x98, 0xA1, 0xAD);
    theme.surface = QColor(Qt::white);
    theme.windowBackground = QColor(0xF5, 0xF6, 0xF8);
    theme.outline = QColor(0xDD, 0xE2, 0xE8);
    theme.divider = QColor(0xEA, 0xED, 0xF1);
    theme.sidebarBackground = QColor(0xF2, 0xF4, 0xF7);
    theme.noticeBackground = QColor(0x27, 0x31, 0x3A);
    theme.backdrop = QColor(0x25, 0x31, 0x42);
    theme.backdropOpacity = 0.34;
    theme.buttonRadius = 7;
    theme.dialogRadius = 14;
    theme.menuRadius = 10;
    theme.noticeRadius = 9;
    theme.tooltipRadius = 6;
    theme.tooltipDelayMs = 450;
    theme.outlinedButtonHeight = 38;
    theme.textButtonHeight = 36;
    theme.iconButtonSize = 36;
    theme.fontFamilies = {QStringLiteral("SF Pro Text"), QStringLiteral("SF Pro Display"),
                          QStringLiteral("PingFang SC"), QStringLiteral("Segoe UI"),
                          QStringLiteral("Arial")};
    return theme;
}

// Needs a running QGuiApplication, as QFontDatabase does. Callers get their own copy, so changing
// its size leaves the kept font as it was.
QFont AppTheme::fixedFont() {
    // Asked once: the answer cannot change while the app runs, and the search behind it is slow.
    static const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

Theme::Theme(QObject *parent)
    : QObject(parent) {
    const AppTheme theme = AppTheme::light();
    accent = theme.accent;
    accentSecondary = theme.accentSecondary;
    accentTint = theme.accentTint;
    focusOutline = theme.focusOutline;
    danger = theme.danger;
    dangerTint = theme.dangerTint;
    success = theme.success;
    successTint = theme.successTint;
    warning = theme.warning;
    warningTint = theme.warningTint;
    neutral = theme.neutral;
    neutralTint = theme.neutralTint;
    text = theme.text;
    secondaryText = theme.secondaryText;
    mutedText = theme.mutedText;
    surface = theme.surface;
    windowBackground = theme.windowBackground;
    outline = theme.outline;
    divider = theme.divider;
    sidebarBackground = theme.sidebarBackground;
    noticeBackground = theme.noticeBackground;
    backdrop = theme.backdrop;
    backdropOpacity = theme.backdropOpacity;
    buttonRadius = theme.buttonRadius;
    dialogRadius = theme.dialogRadius;
    menuRadius = theme.menuRadius;
    noticeRadius = theme.noticeRadius;
    tooltipRadius = theme.tooltipRadius;
    // Still milliseconds, though the name drops the unit.
    tooltipDelay = theme.tooltipDelayMs;
    outlinedButtonHeight = theme.outlinedButtonHeight;
    textButtonHeight = theme.textButtonHeight;
    iconButtonSize = theme.iconButtonSize;
}

// Passes on the family name alone; the system font's size and weight are dropped.
QString Theme::fixedFontFamily() const {
    return AppTheme::fixedFont().family();
}

void Theme::setMotion(double motion) {
    // The comparison is relative: going from 1.0 to 0 counts as a change, while setting 0 again
    // returns without a signal.
    if (qFuzzyCompare(m_motion, motion))
        return;
    // Stored before the signal, so that handlers reading motion() see the new value.
    m_motion = motion;
    emit motionChanged();
}

Theme *Theme::forEngine(QQmlEngine *engine) {
    return engineSingleton<Theme>(engine, QStringLiteral("vantrel-theme"));
}

// Goes through forEngine(), so QML and C++ ask for the instance under the same name.
Theme *Theme::create(QQmlEngine *engine, QJSEngine *) {
    return forEngine(engine);
}

} // namespace vantrel
