#pragma once

// The application's single light theme: colour roles, control shapes and timings that every
// view takes from here. Views read it through the QML singleton Theme.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace vantrel {

struct AppTheme {
    QColor accent;
    QColor accentSecondary;
    QColor accentTint;
    QColor focusOutline;
    QColor danger;
    QColor dangerTint;
    QColor success;
    QColor successTint;
    QColor warning;
    QColor warningTint;
    QColor neutral;
    QColor neutralTint;
    QColor text;
    QColor secondaryText;
    QColor mutedText;
    QColor surface;
    QColor windowBackground;
    QColor outline;
    QColor divider;
    QColor sidebarBackground;
    QColor noticeBackground;
    QColor backdrop;
    double backdropOpacity = 0;
    int buttonRadius = 0;
    int dialogRadius = 0;
    int menuRadius = 0;
    int noticeRadius = 0;
    int tooltipRadius = 0;
    int tooltipDelayMs = 0;
    int outlinedButtonHeight = 0;
    int textButtonHeight = 0;
    int iconButtonSize = 0;
    QStringList fontFamilies;

    static AppTheme light();
    // The system's fixed-width font, for Markdown source, code and prompts: the face the
    // desktop is set to use for code, not a family name that the font matcher may map to a
    // proportional face.
    static QFont fixedFont();
};

// The theme as QML sees it. `motion` scales every animation; tests set it to 0 so that
// dialogs and notices appear at once.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor accentSecondary MEMBER accentSecondary CONSTANT)
    Q_PROPERTY(QColor accentTint MEMBER accentTint CONSTANT)
    Q_PROPERTY(QColor focusOutline MEMBER focusOutline CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor dangerTint MEMBER dangerTint CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor successTint MEMBER successTint CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor warningTint MEMBER warningTint CONSTANT)
    Q_PROPERTY(QColor neutral MEMBER neutral CONSTANT)
    Q_PROPERTY(QColor neutralTint MEMBER neutralTint CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor secondaryText MEMBER secondaryText CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor windowBackground MEMBER windowBackground CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor sidebarBackground MEMBER sidebarBackground CONSTANT)
    Q_PROPERTY(QColor noticeBackground MEMBER noticeBackground CONSTANT)
    Q_PROPERTY(QColor backdrop MEMBER backdrop CONSTANT)
    Q_PROPERTY(double backdropOpacity MEMBER backdropOpacity CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius CONSTANT)
    Q_PROPERTY(int menuRadius MEMBER menuRadius CONSTANT)
    Q_PROPERTY(int noticeRadius MEMBER noticeRadius CONSTANT)
    Q_PROPERTY(int tooltipRadius MEMBER tooltipRadius CONSTANT)
    Q_PROPERTY(int tooltipDelay MEMBER tooltipDelay CONSTANT)
    Q_PROPERTY(int outlinedButtonHeight MEMBER outlinedButtonHeight CONSTANT)
    Q_PROPERTY(int textButtonHeight MEMBER textButtonHeight CONSTANT)
    Q_PROPERTY(int iconButtonSize MEMBER iconButtonSize CONSTANT)
    // Looked up on first use: finding the system's fixed-width face can make the font matcher
    // read every font on the machine, which must not happen before the first frame.
    Q_PROPERTY(QString fixedFontFamily READ fixedFontFamily CONSTANT)
    Q_PROPERTY(double motion READ motion WRITE setMotion NOTIFY motionChanged)

public:
    // Not default-constructible, so that QML takes the engine's instance from create().
    explicit Theme(QObject *parent);

    double motion() const { return m_motion; }
    void setMotion(double motion);

    static Theme *forEngine(QQmlEngine *engine);
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    QColor accent, accentSecondary, accentTint, focusOutline, danger, dangerTint, success,
        successTint, warning, warningTint, neutral, neutralTint, text, secondaryText, mutedText,
        surface, windowBackground, outline, divider, sidebarBackground, noticeBackground, backdrop;
    double backdropOpacity = 0;
    int buttonRadius = 0, dialogRadius = 0, menuRadius = 0, noticeRadius = 0, tooltipRadius = 0,
        tooltipDelay = 0, outlinedButtonHeight = 0, textButtonHeight = 0, iconButtonSize = 0;
    QString fixedFontFamily() const;

signals:
    void motionChanged();

private:
    double m_motion = 1.0;
};

} // namespace vantrel
