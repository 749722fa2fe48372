#pragma once

#include "tests/support/tempdir.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace inkwright::test {

// Writes small WordprocessingML packages for tests: the body and the other parts are given as
// XML fragments, and the builder adds the namespaces, content types and relationships.
class DocxBuilder
{
public:
    // The namespace declarations that the fragments may use: w, r, mc, wp, wps, v, m.
    static QString namespaces();

    explicit DocxBuilder(const QString& bodyXml = {});

    // Body in the strict form of the format instead of the transitional one.
    DocxBuilder& strict();
    DocxBuilder& styles(const QString& stylesXml);
    // A header or footer part under relationship id `id`; `kind` is "header" or "footer".
    DocxBuilder& headerFooter(const QString& kind, const QString& id, const QString& storyXml);
    // Any part, written as is (it replaces a part the builder makes).
    DocxBuilder& part(const QString& name, const QByteArray& bytes);
    DocxBuilder& withoutPart(const QString& name);
    DocxBuilder& mainContentType(const QString& contentType);
    // Application properties (docProps/app.xml) that store `pages` as the page count.
    DocxBuilder& storedPages(const QString& pages);
    // Stores `name` encrypted with a password.
    DocxBuilder& encrypt(const QString& name);

    // Writes the package to `path`.
    void writeTo(const QString& path) const;

private:
    QString wordNs() const;
    QByteArray contentTypes() const;
    QByteArray documentRelationships() const;
    QByteArray packageRelationships() const;

    QString m_body;
    bool m_strict = false;
    QString m_mainContentType;
    QMap<QString, QByteArray> m_parts;
    QMap<QString, QString> m_relationships; // id -> "type target"
    QStringList m_removed;
    QStringList m_encrypted;
    std::optional<QString> m_storedPages;
};

// Writes the package that `builder` describes into `dir` and returns its path.
QString WriteDocx(const TempDir& dir, const DocxBuilder& builder,
    const QString& name = QStringLiteral("test.docx"));

} // namespace inkwright::test
