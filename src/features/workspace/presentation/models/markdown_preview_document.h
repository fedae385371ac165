#pragma once

// Fills the document of a read-only text item with the local rendering of Markdown notes, and
// again whenever the notes change. The text item shows the document as it is; nothing in it is
// parsed as markup and nothing is loaded.

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QString>

namespace vantrel {

class MarkdownPreviewDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)

public:
    explicit MarkdownPreviewDocument(QObject *parent = nullptr);

    QQuickTextDocument *target() const { return m_target; }
    void setTarget(QQuickTextDocument *target);
    const QString &markdown() const { return m_markdown; }
    void setMarkdown(const QString &markdown);

    // The tooltip at a position of the text (an image's address), or empty.
    Q_INVOKABLE QString toolTipAt(int position) const;

signals:
    void targetChanged();
    void markdownChanged();
    // The document has been filled again.
    void rendered();

private:
    void render();

    QPointer<QQuickTextDocument> m_target;
    QString m_markdown;
};

} // namespace vantrel
