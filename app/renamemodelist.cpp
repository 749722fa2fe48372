#include "app/renamemodelist.h"

#include <QComboBox>

namespace inkwright {

QStringList RenameModeEntries()
{
    return {
        QStringLiteral("Rename by x first word(s) where x is a number"),
        QStringLiteral("Rename by x first word(s) in header where x is a number"),
        QStringLiteral("Rename by x first word(s) in footer where x is a number"),
        QStringLiteral("Rename by x first word(s) on page 2 where x is a number"),
        QStringLiteral("Rename by x first word(s) on last page where x is a number"),
        QStringLiteral("Rename by x first word(s) on page y where x is a number"),
    };
}

RenameMode SelectedRenameMode(const QComboBox& list)
{
    return RenameModeAt(list.currentIndex());
}

void SelectRenameMode(QComboBox& list, RenameMode mode)
{
    list.setCurrentIndex(IndexOf(mode));
}

} // namespace inkwright
