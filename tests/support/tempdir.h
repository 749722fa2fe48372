#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace inkwright::test {

// A private temporary folder for one test, removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();

    QString path() const { return m_dir.path(); }
    // The full path of `relative` inside the folder.
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }
    // Writes `bytes` to `relative` (creating folders on the way) and returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    // Creates the folder `relative` (and its parents) and returns the full path.
    QString mkdir(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// Points the temporary folder (TMPDIR) at a fresh private folder for the lifetime of the object,
// so that a test can check that nothing is left behind in it.
class ScopedTempFolder
{
public:
    ScopedTempFolder();
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    QString path() const { return m_dir.path(); }
    // The files left in the folder or its sub-folders, hidden ones included (empty folders are
    // not listed).
    QStringList entries() const;

private:
    TempDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace inkwright::test
