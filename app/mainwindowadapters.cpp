#include "app/mainwindowadapters.h"

#include "app/progressbar.h"
#include "runtime/legacyerrors.h"
#include "filelist/filelistview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace inkwright {

Form1Choices::Form1Choices(const Form1Controls& controls)
    : m_controls(controls)
{ }

RenameMode Form1Choices::renameMode() const
{
    return RenameModeAt(m_controls.combo1->currentIndex());
}

bool Form1Choices::saveToFolder() const
{
    return m_controls.option1->isChecked();
}

bool Form1Choices::saveBesideOriginal() const
{
    return m_controls.option2->isChecked();
}

QString Form1Choices::destinationFolder() const
{
    return m_controls.text1->text();
}

Form1RunWindow::Form1RunWindow(const Form1Controls& controls, PointerSetting& pointer)
    : m_controls(controls)
    , m_pointer(pointer)
{ }

int Form1RunWindow::rowCount() const
{
    return m_controls.listView1->rows().count();
}

QString Form1RunWindow::rowText(int position) const
{
    if (position < 1 || position > rowCount()) {
        throw LegacyErrors::IndexOutOfBounds();
    }
    return m_controls.listView1->rows().rowText(position);
}

void Form1RunWindow::setProgressValue(int value)
{
    m_controls.progressBar1->setPercent(value);
}

void Form1RunWindow::setProgressText(const QString& text)
{
    m_controls.progressBar1->setCaption(text);
}

void Form1RunWindow::setPointer(MousePointer pointer)
{
    m_pointer.setPointer(pointer);
}

Form1SampleList::Form1SampleList(const Form1Controls& controls)
    : m_controls(controls)
{ }

bool Form1SampleList::hasItem(const QString& path) const
{
    return m_controls.listView1->rows().ListHasItem(path);
}

void Form1SampleList::append(const QString& path)
{
    m_controls.listView1->rows().append(path);
}

} // namespace inkwright
