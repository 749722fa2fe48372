#pragma once

#include "engine/rename/renameoutcome.h"

#include <QDialog>
#include <QList>

namespace inkwright {

// What a preview found: each row's source, the name its copy would get and its status, in a
// table that can be copied as text. Nothing was written.
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    PreviewDialog(const QList<RenameOutcome>& outcomes, QWidget* parent = nullptr);

    // Puts the table on the clipboard as PreviewTableText.
    void copyTable() const;

private:
    QList<RenameOutcome> m_outcomes;
};

// "renamed", "own name", or "failed: " and the plain reasons.
QString PreviewStatusText(const RenameOutcome& outcome);

// The table as tab-separated lines under a header line: source, new name (the full path the
// copy would get), status. A tab or line break inside a name is written as a space, so every
// row stays one line.
QString PreviewTableText(const QList<RenameOutcome>& outcomes);

} // namespace inkwright
