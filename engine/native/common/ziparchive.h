#pragma once

#include "engine/native/common/bytesource.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;

namespace inkwright {

// A read-only ZIP container (libzip). Entry names are matched without regard to letter case,
// as OOXML part names are. Every read is capped: an entry that inflates past the cap the caller
// gives, or past its own recorded size, fails with DocumentError (TooLarge or Corrupt).
class ZipArchive
{
public:
    // Opens the ZIP file at `path`; throws DocumentError (NotADocument, Corrupt) when it is not a
    // readable ZIP file.
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& name) const;
    // The recorded uncompressed size of the entry, or nothing when there is no such entry.
    std::optional<qint64> entrySize(const QString& name) const;

    // The whole entry; throws DocumentError when it is missing, damaged, encrypted or over `cap`.
    QByteArray readAll(const QString& name, qint64 cap) const;
    // A stream over the entry, with the same failures as readAll().
    std::unique_ptr<ByteSource> openEntry(const QString& name, qint64 cap) const;

private:
    qint64 indexOf(const QString& name) const;

    zip* m_zip = nullptr;
};

} // namespace inkwright
