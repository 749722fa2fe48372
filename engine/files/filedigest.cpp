/*
 * Computes the SHA-256 of a file's content as lower-case hexadecimal. It uses the crypto library's
 * digest context, wrapped in Sha256, which throws RunTimeError at any failing step. Sha256Hex
 * reads with pread from offset 0 in 64 KiB pieces, so the descriptor's own position is left where
 * it was.
 */
#include "engine/files/filedigest.h"

#include "engine/files/filecopy.h"
#include "runtime/runtimeerror.h"

#include <cerrno>
#include <memory>
#include <openssl/evp.h>
#include <unistd.h>

namespace inkwright {

namespace {

// A SHA-256 context of the crypto library, which uses the processor's SHA instructions where
// it has them: hashing every copy is the largest share of a run's processor time otherwise.
class Sha256
{
public:
    Sha256()
        : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free)
    {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1) {
            throw RunTimeError(QStringLiteral("Cannot start a SHA-256 digest"));
        }
    }

    void addData(const char* data, qsizetype size)
    {
        if (EVP_DigestUpdate(m_context.get(), data, std::size_t(size)) != 1) {
            throw RunTimeError(QStringLiteral("Cannot compute a SHA-256 digest"));
        }
    }

    QByteArray result()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(m_context.get(), digest, &size) != 1) {
            throw RunTimeError(QStringLiteral("Cannot compute a SHA-256 digest"));
        }
        // For SHA-256 the size is 32 bytes, which toHex turns into 64 characters.
        return QByteArray(reinterpret_cast<const char*>(digest), size);
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
};

} // namespace

QByteArray Sha256Hex(int fd, const QString& what)
{
    Sha256 hash;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), offset);
        // An interrupted read is retried at the same offset.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(what, LastErrorText()));
        }
        if (count == 0) {
            return hash.result().toHex();
        }
        hash.addData(buffer.constData(), count);
        offset += count;
    }
}

} // namespace inkwright
