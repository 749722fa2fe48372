/*
 * Gathers the file list's ways of adding files and wires them to the shared services. One folder
 * walker and one file lister serve both Add All and the drop handler. Each command resets the
 * list's already-listed count before adding and reports it afterwards.
 */
#include "filelist/filelistadders.h"

#include "filelist/addall.h"
#include "filelist/addfiles.h"
#include "filelist/filelistview.h"

namespace inkwright {

FileListAdders::FileListAdders(
    QWidget& window, PointerSetting& pointer, FileListView& list, const Services& services)
    : m_window(window)
    , m_pointer(pointer)
    , m_list(list)
    , m_services(services)
    , m_walk(services.folderReader, services.pump, services.errors, services.codePage)
    , m_files(services.folderReader)
    , m_drop(list,
          { services.folderReader, m_walk, m_files, services.errors, services.sayAlreadyListed })
{ }

void FileListAdders::addFiles()
{
    m_list.rows().resetAlreadyListed();
    AddFiles(&m_window,
        { m_services.openFileDialog, m_services.dialogs, m_services.errors, m_services.settings },
        m_list.rows());
    m_services.sayAlreadyListed(m_list.rows().alreadyListed());
}

void FileListAdders::addAll()
{
    m_list.rows().resetAlreadyListed();
    AddAll(&m_window,
        { m_services.dialogs, m_services.settings, m_services.folderBrowser, m_services.errors,
            m_pointer, m_walk, m_files },
        m_list.rows());
    m_services.sayAlreadyListed(m_list.rows().alreadyListed());
}

} // namespace inkwright
