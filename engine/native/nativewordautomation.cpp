/*
 * Provides the WordAutomation whose application opens files through OpenNativeDocument and
 * presents each one as a ReaderDocument built over the reader. The application holds one open
 * document at a time, replacing it on each open and releasing it on quit.
 */
#include "engine/native/nativewordautomation.h"

#include "engine/native/common/readerdocument.h"
#include "engine/native/nativeformats.h"
#include "runtime/runtimeerror.h"

namespace inkwright {

namespace {

class NativeApplication : public WordApplication
{
public:
    WordDocument& open(const QString& path) override
    {
        // The new reader is made first, so if it throws, the document already open stays open.
        std::unique_ptr<DocumentReader> reader = OpenNativeDocument(path);
        // The old document goes before its reader is replaced, because it was built over that
        // reader.
        m_document.reset();
        m_reader = std::move(reader);
        m_document = std::make_unique<ReaderDocument>(*m_reader);
        return *m_document;
    }

    void setAlertsOff() override { }
    QString name() override { return QStringLiteral("Inkwright Native Reader"); }
    void quit() override
    {
        // Same order as in open: the document is released before the reader it was built over.
        m_document.reset();
        m_reader.reset();
    }

private:
    std::unique_ptr<DocumentReader> m_reader;
    std::unique_ptr<ReaderDocument> m_document;
};

} // namespace

std::unique_ptr<WordApplication> NativeWordAutomation::start()
{
    return std::make_unique<NativeApplication>();
}

std::unique_ptr<WordApplication> NativeWordAutomation::attach()
{
    throw RunTimeError(QStringLiteral("No running instance of the native reader can be attached."));
}

} // namespace inkwright
