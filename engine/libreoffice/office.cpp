#include "engine/libreoffice/office.h"

#include "engine/libreoffice/unostrings.h"
#include "runtime/runtimeerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <array>
#include <atomic>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XLoadable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <fcntl.h>
#include <mutex>
#include <rtl/bootstrap.hxx>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace inkwright {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// The exit status with which a freshly made profile asks its launcher for a restart.
constexpr int RestartRequested = 81;
constexpr auto ConnectRetry = std::chrono::milliseconds(25);
constexpr auto TerminateTimeout = std::chrono::seconds(3);
// How long an office that broke the connection by dying may take to be gone.
constexpr auto DyingTime = std::chrono::milliseconds(250);

// The client side of UNO, set up once per program from the office's own bootstrap files.
Reference<css::uno::XComponentContext> localContext(const QString& programFolder)
{
    static std::mutex mutex;
    static Reference<css::uno::XComponentContext> context;
    const std::lock_guard lock(mutex);
    if (!context.is()) {
        try {
            rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                ToOUString(
                    QStringLiteral("vnd.sun.star.pathname:%1/fundamentalrc").arg(programFolder)));
            context = cppu::defaultBootstrap_InitialComponentContext();
        } catch (const std::exception&) {
            throw RunTimeError(QStringLiteral("The UNO runtime of LibreOffice cannot be set up."));
        } catch (const css::uno::Exception& error) {
            throw RunTimeError(
                QStringLiteral("The UNO runtime of LibreOffice cannot be set up: %1.")
                    .arg(FromOUString(error.Message)));
        }
    }
    return context;
}

QString newPipeName()
{
    static std::atomic<int> counter = 0;
    return QStringLiteral("inkwright-%1-%2").arg(getpid()).arg(++counter);
}

QString defaultProfileFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/inkwright/office-profile");
}

// Without XDG_RUNTIME_DIR, Qt warns on every program start and falls back to a folder in /tmp
// that it makes itself; the cache folder of our own is private to the user as well.
QString recordFolder()
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString folder
            = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
            + QStringLiteral("/inkwright");
        QDir().mkpath(folder);
        return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString recordPathFor(const QString& profileUrl)
{
    const QByteArray hash
        = QCryptographicHash::hash(profileUrl.toUtf8(), QCryptographicHash::Sha256).toHex();
    return recordFolder()
        + QStringLiteral("/inkwright-office-%1.pid").arg(QString::fromLatin1(hash.left(16)));
}

DocumentError couldNotRead()
{
    return DocumentError(DocumentErrorCode::NotADocument,
        QStringLiteral("LibreOffice could not read the document."));
}

css::beans::PropertyValue property(const char* name, const css::uno::Any& value)
{
    css::beans::PropertyValue result;
    result.Name = OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// Hidden, read-only, no macros, no link updates, and no interaction handler: a document that
// would need to ask (for a password, say) fails to load instead.
css::uno::Sequence<css::beans::PropertyValue> loadArguments()
{
    const std::array arguments {
        property("Hidden", css::uno::Any(true)),
        property("ReadOnly", css::uno::Any(true)),
        property("MacroExecutionMode",
            css::uno::Any(sal_Int16(css::document::MacroExecMode::NEVER_EXECUTE))),
        property(
            "UpdateDocMode", css::uno::Any(sal_Int16(css::document::UpdateDocMode::NO_UPDATE))),
    };
    return { arguments.data(), sal_Int32(arguments.size()) };
}

template<typename T>
T valueOf(const css::uno::Sequence<css::beans::PropertyValue>& properties, const char* name)
{
    for (const css::beans::PropertyValue& each : properties) {
        if (each.Name.equalsAscii(name)) {
            return each.Value.get<T>();
        }
    }
    return T();
}

using Factory = Reference<css::lang::XMultiComponentFactory>;
using Context = Reference<css::uno::XComponentContext>;

// The filter that the office's type detection, looking into the file, picks for it.
OUString preferredFilter(const Factory& factory, const Context& context, const OUString& url)
{
    const Reference<css::document::XTypeDetection> detection(
        factory->createInstanceWithContext(
            OUString("com.sun.star.document.TypeDetection"), context),
        UNO_QUERY_THROW);
    const css::beans::PropertyValue location = property("URL", css::uno::Any(url));
    css::uno::Sequence<css::beans::PropertyValue> descriptor(&location, 1);
    const OUString type = detection->queryTypeByDescriptor(descriptor, true);
    if (type.isEmpty()) {
        return {};
    }
    const Reference<css::container::XNameAccess> types(detection, UNO_QUERY_THROW);
    return valueOf<OUString>(
        types->getByName(type).get<css::uno::Sequence<css::beans::PropertyValue>>(),
        "PreferredFilter");
}

bool isTextFilter(const Factory& factory, const Context& context, const OUString& filter)
{
    const Reference<css::container::XNameAccess> filters(
        factory->createInstanceWithContext(
            OUString("com.sun.star.document.FilterFactory"), context),
        UNO_QUERY_THROW);
    return filters->hasByName(filter)
        && valueOf<OUString>(
               filters->getByName(filter).get<css::uno::Sequence<css::beans::PropertyValue>>(),
               "DocumentService")
        == "com.sun.star.text.TextDocument";
}

} // namespace

Office::Office(LibreOfficeSettings settings)
    : m_settings(std::move(settings))
    , m_log(m_settings.logFile)
    , m_watchdog([this] { m_process->killGroup(); })
{
    lockProfile();
    m_process
        = std::make_unique<OfficeProcess>(m_settings.programFolder + QStringLiteral("/soffice.bin"),
            m_profileUrl, recordPathFor(m_profileUrl), m_log, m_settings.addressSpaceLimit);
}

Office::~Office()
{
    stop();
    if (m_profileLock >= 0) {
        ::close(m_profileLock);
    }
}

// The shared profile serves one run at a time; a run that finds it in use by another live run
// takes a private profile of its own for its lifetime. Holding the lock also proves that an
// office recorded for the shared profile is a leftover, never another run's.
void Office::lockProfile()
{
    const QString folder
        = m_settings.profileFolder.isEmpty() ? defaultProfileFolder() : m_settings.profileFolder;
    QDir().mkpath(folder);
    const QByteArray lockPath = QFile::encodeName(folder + QStringLiteral(".lock"));
    m_profileLock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_profileLock >= 0 && flock(m_profileLock, LOCK_EX | LOCK_NB) == 0) {
        m_profileUrl = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
        OfficeProcess::endLeftover(recordPathFor(m_profileUrl), m_profileUrl);
        return;
    }
    m_privateProfile.emplace();
    m_profileUrl = QUrl::fromLocalFile(m_privateProfile->path()).toString(QUrl::FullyEncoded);
}

void Office::ensureRunning()
{
    if (m_desktop.is()) {
        return;
    }
    m_pipeName = newPipeName();
    m_process->start(m_pipeName);
    ++m_generation;
    connect(m_pipeName);
}

// A connection lost while the office runs on (a text that could not cross it) is made anew to
// the same office, under a short deadline. The documents of the old connection are out of
// reach; they stay open in the office until it ends.
bool Office::reconnect() noexcept
{
    m_desktop.clear();
    m_remote.clear();
    ++m_generation;
    m_watchdog.arm(Watchdog::Clock::now() + TerminateTimeout);
    try {
        connectOnce(m_pipeName);
    } catch (const css::uno::Exception&) {
        m_desktop.clear();
    } catch (const RunTimeError&) {
        m_desktop.clear();
    }
    m_watchdog.disarm();
    return m_desktop.is();
}

void Office::connectOnce(const QString& pipeName)
{
    const auto resolver
        = css::bridge::UnoUrlResolver::create(localContext(m_settings.programFolder));
    const Reference<css::uno::XComponentContext> remote(
        resolver->resolve(ToOUString(
            QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName))),
        UNO_QUERY_THROW);
    m_desktop = css::frame::Desktop::create(remote);
    m_remote = remote;
}

void Office::connect(const QString& pipeName)
{
    const auto deadline = Watchdog::Clock::now() + m_settings.startTimeout;
    for (;;) {
        try {
            connectOnce(pipeName);
            return;
        } catch (const css::connection::NoConnectException&) {
        } catch (const css::uno::Exception& error) {
            stop();
            m_log.note(QStringLiteral("(start)"), FromOUString(error.Message));
            throw RunTimeError(QStringLiteral("LibreOffice cannot be reached."));
        }
        if (int status = 0; m_process->hasExited(status)) {
            if (status != RestartRequested) {
                throw RunTimeError(
                    QStringLiteral("LibreOffice ended while starting (status %1).").arg(status));
            }
            m_process->start(pipeName);
        }
        if (Watchdog::Clock::now() > deadline) {
            stop();
            throw RunTimeError(QStringLiteral("LibreOffice did not start within %1 seconds.")
                                   .arg(m_settings.startTimeout.count() / 1000.0));
        }
        std::this_thread::sleep_for(ConnectRetry);
    }
}

void Office::stop() noexcept
{
    if (m_desktop.is()) {
        m_watchdog.arm(Watchdog::Clock::now() + TerminateTimeout);
        try {
            m_desktop->terminate();
        } catch (const css::uno::Exception&) {
            // The office goes away while it answers; the kill below ends it in any case.
        }
        m_watchdog.disarm();
        m_desktop.clear();
        m_remote.clear();
        m_process->end(TerminateTimeout);
    }
    m_process->kill();
}

Reference<css::lang::XComponent> Office::load(const QString& path, View view)
{
    if (!m_desktop.is()) {
        throw RunTimeError(QStringLiteral("LibreOffice stopped before the document was read."));
    }
    m_documentDeadline = Watchdog::Clock::now() + m_settings.documentTimeout;
    m_documentPath = path;
    const OUString url = ToOUString(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    Reference<css::lang::XComponent> document;
    try {
        const WatchGuard watch(*this);
        document = view == View::None
            ? loadWithoutView(url)
            : m_desktop->loadComponentFromURL(url, OUString("_blank"), 0, loadArguments());
    } catch (const css::lang::IllegalArgumentException& error) {
        refuse(error);
    } catch (const css::io::IOException& error) {
        refuse(error);
    } catch (const css::uno::Exception& error) {
        throw failure(error);
    }
    if (!document.is()) {
        throw couldNotRead();
    }
    return document;
}

// A model without a frame or view loads several times faster; it is read as it is stored, with
// no layout. A file whose type is not one of the word processor's gets no model.
Reference<css::lang::XComponent> Office::loadWithoutView(const OUString& url)
{
    const auto factory = m_remote->getServiceManager();
    const auto filter = preferredFilter(factory, m_remote, url);
    if (filter.isEmpty() || !isTextFilter(factory, m_remote, filter)) {
        return {};
    }
    const Reference<css::frame::XLoadable> model(
        factory->createInstanceWithContext(OUString("com.sun.star.text.TextDocument"), m_remote),
        UNO_QUERY_THROW);
    auto arguments = loadArguments();
    const std::array more { property("URL", css::uno::Any(url)),
        property("FilterName", css::uno::Any(filter)) };
    const sal_Int32 size = arguments.getLength();
    arguments.realloc(size + sal_Int32(more.size()));
    std::copy(more.begin(), more.end(), arguments.getArray() + size);
    try {
        model->load(arguments);
    } catch (...) {
        Reference<css::lang::XComponent>(model, UNO_QUERY_THROW)->dispose();
        throw;
    }
    return Reference<css::lang::XComponent>(model, UNO_QUERY_THROW);
}

void Office::close(const Reference<css::lang::XComponent>& document, int generation) noexcept
{
    if (generation != m_generation || !m_desktop.is() || !document.is()) {
        return;
    }
    try {
        const WatchGuard watch(*this);
        if (const Reference<css::util::XCloseable> closeable { document, UNO_QUERY };
            closeable.is()) {
            closeable->close(true);
        } else {
            document->dispose();
        }
    } catch (const css::uno::Exception&) {
        stop();
    }
}

// The office could not load the document but is well: unless it ran out of time.
void Office::refuse(const css::uno::Exception& error)
{
    if (m_watchdog.expired()) {
        throw failure(error);
    }
    m_log.note(m_documentPath, FromOUString(error.Message));
    throw couldNotRead();
}

DocumentError Office::failure(const css::uno::Exception& error)
{
    const bool timedOut = m_watchdog.expired();
    m_log.note(m_documentPath, FromOUString(error.Message));
    m_lastFailureLostOnlyTheConnection
        = !timedOut && !m_process->exitsWithin(DyingTime) && reconnect();
    if (m_lastFailureLostOnlyTheConnection) {
        return couldNotRead();
    }
    stop();
    if (timedOut) {
        return DocumentError(DocumentErrorCode::ReaderStopped,
            QStringLiteral("LibreOffice took longer than %1 seconds over the document and was "
                           "restarted.")
                .arg(m_settings.documentTimeout.count() / 1000.0));
    }
    return DocumentError(DocumentErrorCode::ReaderStopped,
        QStringLiteral("LibreOffice stopped while reading the document and was restarted."));
}

Office::WatchGuard::WatchGuard(Office& office)
    : office(office)
{
    office.m_watchdog.arm(office.m_documentDeadline);
}

Office::WatchGuard::~WatchGuard()
{
    office.m_watchdog.disarm();
}

} // namespace inkwright
