/*
 * Connects the word-processor interfaces to one LibreOffice office, which the automation object
 * and every application it hands out share. start() first makes the office run, then returns an
 * application. That application holds at most one open document, released on quit() or when the
 * next one opens. attach() always refuses.
 */
#include "engine/libreoffice/libreofficewordautomation.h"

#include "engine/libreoffice/libreofficedocument.h"
#include "engine/libreoffice/office.h"
#include "runtime/runtimeerror.h"

#include <QFileInfo>

namespace inkwright {

namespace {

class LibreOfficeApplication : public WordApplication
{
public:
    explicit LibreOfficeApplication(std::shared_ptr<Office> office)
        : m_office(std::move(office))
    { }

    WordDocument& open(const QString& path) override
    {
        // Releasing the previous document first closes it in the office before the next one loads.
        // Without this, both would stay open until the assignment.
        m_document.reset();
        m_document = std::make_unique<LibreOfficeDocument>(m_office, path);
        return *m_document;
    }

    void setAlertsOff() override { }
    QString name() override { return QStringLiteral("LibreOffice"); }
    // Releases only the document. The shared office keeps running for the next start().
    void quit() override { m_document.reset(); }

private:
    std::shared_ptr<Office> m_office;
    std::unique_ptr<LibreOfficeDocument> m_document;
};

} // namespace

LibreOfficeSettings DefaultLibreOfficeSettings()
{
    LibreOfficeSettings settings;
    // The program folder comes from a macro fixed when the program is built.
    settings.programFolder = QStringLiteral(INKWRIGHT_OFFICE_PROGRAM_DIR);
    return settings;
}

bool IsLibreOfficeInstalled(const LibreOfficeSettings& settings)
{
    // False when soffice.bin is missing or may not be executed by this user.
    return QFileInfo(settings.programFolder + QStringLiteral("/soffice.bin")).isExecutable();
}

LibreOfficeWordAutomation::LibreOfficeWordAutomation(LibreOfficeSettings settings)
    : m_office(std::make_shared<Office>(std::move(settings)))
{ }

LibreOfficeWordAutomation::~LibreOfficeWordAutomation() = default;

std::unique_ptr<WordApplication> LibreOfficeWordAutomation::start()
{
    // The office must run before an application is handed out, because the application's open()
    // loads documents into it.
    m_office->ensureRunning();
    return std::make_unique<LibreOfficeApplication>(m_office);
}

std::unique_ptr<WordApplication> LibreOfficeWordAutomation::attach()
{
    // Always throws.
    throw RunTimeError(
        QStringLiteral("No running instance of LibreOffice can be attached: Inkwright's office "
                       "runs on a private profile."));
}

} // namespace inkwright
