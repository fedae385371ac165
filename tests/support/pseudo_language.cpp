/*
 * Reads two Qt translation files, joins their messages on context, source and comment, writes a
 * third whose translations are the marked English texts, and compiles it with lrelease. The first
 * file decides which messages exist, the second only supplies the forms of counts. Failures travel
 * through the caller's error string, which must be non-null and empty on entry, because text left
 * in it reads as a failure.
 */
#include "support/pseudo_language.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vantrel::test {

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
};

// The null characters keep the fields apart: context "ab" with source "c" and context "a" with
// source "bc" would otherwise share a key.
QString keyOf(const Message &message) {
    return message.context + QChar(0) + message.source + QChar(0) + message.comment;
}

// Every message of a translation file, with the forms of its translation.
QList<std::pair<Message, QStringList>> readMessages(const QString &path, QString *error) {
    QList<std::pair<Message, QStringList>> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return {};
    }
    QXmlStreamReader xml(&file);
    // Kept across messages, since a context's name comes once, ahead of its messages, and each of
    // them copies it.
    QString context;
    Message message;
    QStringList forms;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Message{context,
                                  {},
                                  {},
                                  xml.attributes().value(QLatin1String("numerus")) ==
                                      QLatin1String("yes")};
                forms.clear();
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                message.comment = xml.readElementText();
            } else if (name == QLatin1String("numerusform")) {
                forms.append(xml.readElementText());
            } else if (name == QLatin1String("translation") && !message.numerus) {
                // A counted message's translation element is left unread here, so that its
                // numerusform children arrive as start elements of their own; reading its text
                // would stop at the first child with an error.
                forms.append(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.append({message, forms});
        }
    }
    // An error also ends the loop above, and the messages read before it are still returned, so
    // callers have to look at the error string and not at the list.
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return messages;
}

QString marked(const QString &text) {
    return QChar(kPseudoOpen) + text + QChar(kPseudoClose);
}

} // namespace

QString buildPseudoLanguage(const QString &translationsDirectory, const QString &lrelease,
                            const QString &folder, QString *error) {
    const auto texts =
        readMessages(translationsDirectory + QStringLiteral("/vantrel_zh_CN.ts"), error);
    if (!error->isEmpty())
        return {};
    QHash<QString, QStringList> englishForms;
    for (const auto &[message, forms] :
         readMessages(translationsDirectory + QStringLiteral("/vantrel_en.ts"), error))
        englishForms.insert(keyOf(message), forms);
    if (!error->isEmpty())
        return {};

    const QString tsPath = folder + QStringLiteral("/vantrel_pseudo.ts");
    QFile ts(tsPath);
    if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write ") + tsPath;
        return {};
    }
    QXmlStreamWriter xml(&ts);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    // English's rules for counts: two forms.
    xml.writeAttribute(QStringLiteral("language"), QStringLiteral("en"));
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    // Each message gets a context element of its own, so a context with three messages is written
    // three times.
    for (const auto &[message, forms] : texts) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), message.context);
        xml.writeStartElement(QStringLiteral("message"));
        if (message.numerus)
            xml.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        if (!message.comment.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), message.comment);
        xml.writeStartElement(QStringLiteral("translation"));
        if (message.numerus) {
            // A counted message the English file lacks falls back to its source for both forms:
            // "%n run(s)" is then written twice, marked each time.
            const QStringList english =
                englishForms.value(keyOf(message), {message.source, message.source});
            for (const QString &form : english)
                xml.writeTextElement(QStringLiteral("numerusform"), marked(form));
        } else {
            xml.writeCharacters(marked(message.source));
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Closed before lrelease starts, so that the other process finds the whole text on disk and
    // not part of it in this one's buffer.
    ts.close();

    const QString qmPath = folder + QStringLiteral("/vantrel_pseudo.qm");
    QProcess process;
    process.start(lrelease, {QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath});
    // The wait also returns false when lrelease cannot be started or runs past a minute; the
    // message may then end after its prefix, with nothing on standard error to add.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QStringLiteral("lrelease failed: ") +
                 QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return qmPath;
}

} // namespace vantrel::test
