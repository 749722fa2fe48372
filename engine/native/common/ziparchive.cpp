/*
 * Reads a ZIP archive with libzip from a descriptor that has already been checked to be a regular
 * file, and looks entries up by name without regard to case. Each entry is handed out as a
 * ZipEntryStream, which inflates through zip_fread and counts the inflated bytes against a limit.
 * openEntry fixes that limit before any byte is read. It first refuses encrypted entries, entries
 * recorded above the cap and entries with an extreme recorded ratio, then uses the caller's cap,
 * lowered to the recorded size when known. readAll drains such a stream, and each failure maps to
 * a DocumentError code.
 */
#include "engine/native/common/ziparchive.h"

#include "engine/native/common/documentfile.h"
#include "runtime/runtimeerror.h"

#include <zip.h>

namespace inkwright {

namespace {

// A compressed entry that inflates more than this many times its stored size is refused:
// real documents stay far below, while a zip bomb lies far above.
constexpr qint64 MaxInflationRatio = 1000;
// Small entries may compress very well (runs of spaces), so the ratio applies only above this.
constexpr qint64 RatioExemptSize = 1 << 20;

DocumentError zipError(DocumentErrorCode code, const QString& what)
{
    return DocumentError(code, what);
}

class ZipEntryStream : public ByteSource
{
public:
    ZipEntryStream(zip_file_t* file, QString name, qint64 limit)
        : m_file(file)
        , m_name(std::move(name))
        , m_limit(limit)
    { }
    // The stream owns the libzip file handle and closes it once. Copying is deleted so that two
    // objects never close the same handle.
    ~ZipEntryStream() override { zip_fclose(m_file); }
    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    qint64 read(char* data, qint64 maxSize) override
    {
        const zip_int64_t n = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        if (n < 0) {
            throw zipError(DocumentErrorCode::Corrupt,
                QStringLiteral("The document is damaged: part %1 cannot be read (%2).")
                    .arg(m_name, QString::fromUtf8(zip_file_strerror(m_file))));
        }
        // m_total adds up across calls, and the check comes after the bytes are already in `data`.
        // With a limit of 100, a first read of 64 passes and a second read of 64 (total 128)
        // throws.
        m_total += n;
        if (m_total > m_limit) {
            throw zipError(DocumentErrorCode::TooLarge,
                QStringLiteral("The document is too large: part %1 exceeds %2 bytes.")
                    .arg(m_name)
                    .arg(m_limit));
        }
        return n;
    }

private:
    zip_file_t* m_file;
    QString m_name;
    qint64 m_limit;
    qint64 m_total = 0;
};

} // namespace

ZipArchive::ZipArchive(const QString& path)
{
    // Opened here rather than by name inside libzip, so that a FIFO put in the file's place after
    // the format was sniffed can never block the open.
    RegularFile file = OpenDocumentFile(path);
    int error = 0;
    // On success libzip takes over the descriptor, so the RegularFile must give it up.
    m_zip = zip_fdopen(file.fd.get(), 0, &error);
    if (m_zip) {
        file.fd.release(); // libzip owns it now
    } else {
        // The integer error code is turned into libzip's message through a temporary zip_error_t.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        const auto code
            = error == ZIP_ER_NOZIP ? DocumentErrorCode::NotADocument : DocumentErrorCode::Corrupt;
        throw zipError(code, QStringLiteral("The document is damaged: %1.").arg(reason));
    }
}

ZipArchive::~ZipArchive()
{
    // zip_discard closes the archive without writing anything back.
    zip_discard(m_zip);
}

qint64 ZipArchive::indexOf(const QString& name) const
{
    // ZIP_FL_NOCASE makes the match case-insensitive, and ZIP_FL_ENC_GUESS lets libzip guess the
    // encoding of stored names. A negative result means the name was not found, which contains,
    // entrySize and openEntry all test for.
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

bool ZipArchive::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

std::optional<qint64> ZipArchive::entrySize(const QString& name) const
{
    const qint64 index = indexOf(name);
    zip_stat_t st;
    // There is also no size when the stat call fails or the archive does not record the
    // uncompressed size.
    if (index < 0 || zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0
        || !(st.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    return static_cast<qint64>(st.size);
}

std::unique_ptr<ByteSource> ZipArchive::openEntry(const QString& name, qint64 cap) const
{
    const qint64 index = indexOf(name);
    if (index < 0) {
        throw zipError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: part %1 is missing.").arg(name));
    }
    zip_stat_t st;
    // Initialising first leaves the valid flags clear if the stat call fails; the checks below are
    // then skipped and only the cap applies.
    zip_stat_init(&st);
    zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st);
    // Encryption is refused before libzip is asked to open the entry.
    if (st.valid & ZIP_STAT_ENCRYPTION_METHOD && st.encryption_method != ZIP_EM_NONE) {
        throw zipError(DocumentErrorCode::Encrypted, QStringLiteral("The document is encrypted."));
    }
    qint64 limit = cap;
    if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE)) {
        const auto size = static_cast<qint64>(st.size);
        const auto stored = static_cast<qint64>(st.comp_size);
        if (size > cap) {
            throw zipError(DocumentErrorCode::TooLarge,
                QStringLiteral("The document is too large: part %1 holds %2 bytes.")
                    .arg(name)
                    .arg(size));
        }
        // Integer ratio of recorded to stored size, with a stored size of zero treated as one. A 5
        // MiB entry stored in 4 KiB gives 1280 and is refused. An entry of exactly 1 MiB is
        // exempt, since only sizes above RatioExemptSize are checked.
        if (size > RatioExemptSize && size / qMax<qint64>(stored, 1) > MaxInflationRatio) {
            throw zipError(DocumentErrorCode::TooLarge,
                QStringLiteral("The document is damaged: part %1 inflates %2 times.")
                    .arg(name)
                    .arg(size / qMax<qint64>(stored, 1)));
        }
        // Never inflate more than the entry claims: libzip checks the CRC only at the end.
        limit = qMin(cap, size);
    }
    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        // The password-related failures are reported as Encrypted rather than Corrupt.
        const int code = zip_error_code_zip(zip_get_error(m_zip));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
            throw zipError(
                DocumentErrorCode::Encrypted, QStringLiteral("The document is encrypted."));
        }
        throw zipError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: part %1 cannot be opened (%2).")
                .arg(name, QString::fromUtf8(zip_strerror(m_zip))));
    }
    return std::make_unique<ZipEntryStream>(file, name, limit);
}

QByteArray ZipArchive::readAll(const QString& name, qint64 cap) const
{
    auto stream = openEntry(name, cap);
    QByteArray data;
    char buffer[64 * 1024];
    // Reading stops at the first zero count, and failures reach the caller as exceptions from the
    // stream. The 64 KiB buffer sits on the stack.
    for (qint64 n; (n = stream->read(buffer, sizeof buffer)) > 0;) {
        data.append(buffer, n);
    }
    return data;
}

} // namespace inkwright
