#pragma once

#include "engine/libreoffice/libreofficewordautomation.h"
#include "engine/libreoffice/officelog.h"
#include "engine/libreoffice/officeprocess.h"
#include "engine/libreoffice/watchdog.h"
#include "runtime/runtimeerror.h"

#include <QTemporaryDir>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>
#include <optional>
#include <rtl/ustring.hxx>

namespace inkwright {

// The warm office that serves a run, with its connection and its watchdog.
class Office
{
public:
    explicit Office(LibreOfficeSettings settings);
    ~Office();
    Office(const Office&) = delete;
    Office& operator=(const Office&) = delete;

    // Starts and connects the office unless it already runs. Throws RunTimeError.
    void ensureRunning();

    // Whether a document gets a (hidden) view: only a view lays out pages.
    enum class View { None, Hidden };

    // Loads the document at `path` for reading only; the document's time starts now.
    // Throws DocumentError when the office cannot open it. The office's own message goes to
    // the log; the error says in plain words what happened.
    css::uno::Reference<css::lang::XComponent> load(const QString& path, View view);

    // Runs `call` against the office under the document's deadline. A time-out, the office's
    // end or an unexpected failure ends the office and becomes a DocumentError (ReaderStopped);
    // the next ensureRunning() starts a new one. A connection lost while the office runs on is
    // made anew, and the document could not be read.
    template<typename Call> auto guarded(Call&& call) -> decltype(call())
    {
        try {
            const WatchGuard watch(*this);
            return call();
        } catch (const css::uno::Exception& error) {
            throw failure(error);
        }
    }

    // Closes a document that load() returned; failures end the office, since its state is
    // then unknown. A document of an office that has ended since is gone with it.
    void close(const css::uno::Reference<css::lang::XComponent>& document, int generation) noexcept;

    // Whether the last failure lost only the connection, within the document's time, while the
    // office itself ran on (as when a text cannot cross the connection); the office then serves
    // on through a new connection.
    bool lastFailureLostOnlyTheConnection() const { return m_lastFailureLostOnlyTheConnection; }

    // Counts the offices started, so that a document knows the office it belongs to.
    int generation() const { return m_generation; }

private:
    struct WatchGuard
    {
        explicit WatchGuard(Office& office);
        ~WatchGuard();
        Office& office;
    };

    void lockProfile();
    css::uno::Reference<css::lang::XComponent> loadWithoutView(const rtl::OUString& url);
    void connectOnce(const QString& pipeName);
    void connect(const QString& pipeName);
    bool reconnect() noexcept;
    void stop() noexcept;
    [[nodiscard]] DocumentError failure(const css::uno::Exception& error);
    [[noreturn]] void refuse(const css::uno::Exception& error);

    LibreOfficeSettings m_settings;
    QString m_pipeName;
    OfficeLog m_log;
    QString m_documentPath;
    std::optional<QTemporaryDir> m_privateProfile;
    int m_profileLock = -1;
    QString m_profileUrl;
    std::unique_ptr<OfficeProcess> m_process;
    Watchdog m_watchdog;
    Watchdog::Clock::time_point m_documentDeadline;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    css::uno::Reference<css::uno::XComponentContext> m_remote;
    int m_generation = 0;
    bool m_lastFailureLostOnlyTheConnection = false;
};

} // namespace inkwright
