#pragma once

// The view model of the company name editor: the name being typed (at most 48 characters), the
// counter under the field, and the required-field message once a save has been tried.

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace vantrel {

class L10n;

class CompanyEditorDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The draft is made by the screen's dialogs.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int maximumLength READ maximumLength CONSTANT)
    Q_PROPERTY(QString counterText READ counterText NOTIFY nameChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)

public:
    static constexpr int kMaximumLength = 48;

    CompanyEditorDraft(const QString &currentName, L10n *l10n, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    // Longer input is cut to the maximum, as the field does.
    void setName(const QString &name);
    int maximumLength() const { return kMaximumLength; }
    QString counterText() const;
    QString errorText() const;

    // Checks the name; true when the dialog may close with result().
    Q_INVOKABLE bool save();
    // The name trimmed; none until a save passed.
    const std::optional<QString> &result() const { return m_result; }

signals:
    void nameChanged();
    void errorChanged();

private:
    L10n *m_l10n;
    QString m_name;
    bool m_tried = false;
    std::optional<QString> m_result;
};

} // namespace vantrel
