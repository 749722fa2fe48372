#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace inkwright::test {

// The parts of a small OpenDocument text document, written by hand in the tests.
struct OdfParts
{
    QString body; // children of office:text
    QString automaticStyles; // children of office:automatic-styles in the content
    QString styles; // children of office:styles
    QString masterStyles; // children of office:master-styles
};

QByteArray ContentXml(const OdfParts& parts);
QByteArray StylesXml(const OdfParts& parts);
// The same document as one flat XML file.
QByteArray FlatXml(const OdfParts& parts, const QString& mimeType = {});

using ZipEntries = QList<QPair<QString, QByteArray>>;
// Writes a ZIP file with the entries in order; throws std::runtime_error when it cannot.
void WriteZip(const QString& path, const ZipEntries& entries);
// The entries of a packaged text document: mimetype, manifest, content and styles.
ZipEntries OdtEntries(const OdfParts& parts);

} // namespace inkwright::test
