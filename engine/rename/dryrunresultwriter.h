#pragma once

#include "engine/rename/resultwriter.h"

#include <QSet>
#include <QString>

namespace inkwright {

// Decides the names a real run would use without writing anything: each published name is
// reserved, so that the files after it see it as taken. A destination folder that does not exist
// yet but could be created counts as a new empty folder.
class DryRunResultWriter : public ResultWriter
{
public:
    DryRunResultWriter()
        : m_reserved(m_ownReserved)
    { }
    // Shares the reserved names with the other writers of one run, which publish one at a time.
    explicit DryRunResultWriter(QSet<QString>& reserved)
        : m_reserved(reserved)
    { }
    DryRunResultWriter(const DryRunResultWriter&) = delete;
    DryRunResultWriter& operator=(const DryRunResultWriter&) = delete;

    void createScratchCopy(const QString&) override { }
    void syncScratchCopy(FileSystemSync&) override { }
    void fillScratchCopy(const QString& source) override;
    // Nothing is copied, so the document is read from its source.
    QString documentToRead(const QString& source) const override { return source; }
    bool isTaken(const QString& target) override;
    std::optional<PreparedCopy> prepareCopy(const QString&) override { return std::nullopt; }
    bool publish(const QString& target) override;
    void removeScratchCopy() override { m_sourceReadable = false; }

private:
    QSet<QString> m_ownReserved;
    QSet<QString>& m_reserved;
    bool m_sourceReadable = false;
};

} // namespace inkwright
