#include "engine/journal/copyfacts.h"

#include "runtime/runtimeerror.h"

#include <QFile>

#include <fcntl.h>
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
        return QByteArray(reinterpret_cast<const char*>(digest), size);
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
};

QByteArray sha256Of(int fd, const QString& what)
{
    Sha256 hash;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), offset);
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

} // namespace

CopyFacts DescribeOpenFile(int fd, const struct stat& status, const QString& what)
{
    const qint64 modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return { qint64(status.st_size), modified, sha256Of(fd, what) };
}

CopyFacts DescribeCopy(const QString& path)
{
    const FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status
    {
    };
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0) {
        throw RunTimeError(QStringLiteral("Cannot read %1: %2").arg(path, LastErrorText()));
    }
    return DescribeOpenFile(fd.get(), status, path);
}

} // namespace inkwright
