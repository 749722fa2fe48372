#pragma once

#include <QString>
#include <QUrl>

namespace inkwright {

// Hands a web address, file or folder to the desktop's default action (the browser, the file
// manager, the document's application) without waiting for it.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // False when the desktop could not start the action.
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openPath(const QString& path) = 0;
};

class QtLauncher : public Launcher
{
public:
    bool openUrl(const QUrl& url) override;
    bool openPath(const QString& path) override;
};

} // namespace inkwright
