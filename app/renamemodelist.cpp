#include "app/renamemodelist.h"

#include <QComboBox>

#include <array>

namespace inkwright {

namespace {

// The captions in the order of the modes' numbers: one for each row of the mode table.
constexpr auto Captions = std::to_array<QStringView>({
    u"Rename by x first word(s) where x is a number",
    u"Rename by x first word(s) in header where x is a number",
    u"Rename by x first word(s) in footer where x is a number",
    u"Rename by x first word(s) on page 2 where x is a number",
    u"Rename by x first word(s) on last page where x is a number",
    u"Rename by x first word(s) on page y where x is a number",
});
static_assert(Captions.size() == RenameModes.size(), "every mode has its caption in the list");

} // namespace

QString RenameModeCaption(RenameMode mode)
{
    return Captions.at(IndexOf(mode)).toString();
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
