/*
 * Builds temporary folders on QTemporaryDir: TempDir writes files and folders inside one.
 * ScopedTempFolder points TMPDIR at its own TempDir for its lifetime and puts back the previous
 * value after.
 */
#include "tests/support/tempdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace inkwright::test {

TempDir::TempDir()
{
    // Throws at construction, so no test runs against a folder that was never created.
    if (!m_dir.isValid()) {
        throw std::runtime_error("cannot create a temporary folder");
    }
}

QString TempDir::write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write also throws, e.g. 10 bytes asked for and 8 written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}

QString TempDir::mkdir(const QString& relative) const
{
    const QString path = filePath(relative);
    QDir().mkpath(path);
    return path;
}

ScopedTempFolder::ScopedTempFolder()
    : m_previous(qgetenv("TMPDIR"))
    , m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
{
    // m_dir was created before this line, under the previous temporary folder, so it is not placed
    // inside itself.
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
}

ScopedTempFolder::~ScopedTempFolder()
{
    // Both values were read, so an unset TMPDIR is unset again rather than set to an empty string.
    if (m_hadPrevious) {
        qputenv("TMPDIR", m_previous);
    } else {
        qunsetenv("TMPDIR");
    }
}

QStringList ScopedTempFolder::entries() const
{
    QStringList files;
    // Only files are listed, hidden and system ones included, recursing into sub-folders; each
    // path starts with path().
    QDirIterator it(
        m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    return files;
}

} // namespace inkwright::test
