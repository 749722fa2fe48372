/*
 * Loads a style sheet file as strict UTF-8 and applies it either to one window or to the whole
 * application.
 */
#include "startup/stylesheetskin.h"

#include "runtime/runtimeerror.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <QWidget>

namespace inkwright {

namespace {

// A style sheet is a short text; anything larger is not one.
constexpr qint64 MaxSkinBytes = 1024 * 1024;

} // namespace

void StyleSheetSkin::load(const QString& skinFile)
{
    QFile file(skinFile);
    // A file that cannot be opened, or that is over 1 MiB, is rejected before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxSkinBytes) {
        throw RunTimeError(QStringLiteral("The skin file cannot be read: %1").arg(skinFile));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString styleSheet = decoder(file.readAll());
    if (decoder.hasError()) {
        throw RunTimeError(QStringLiteral("The skin file is not a style sheet: %1").arg(skinFile));
    }
    // The sheet is stored only after decoding succeeded, so a failed load keeps the previous
    // sheet.
    m_styleSheet = std::move(styleSheet);
}

void StyleSheetSkin::applyTo(QWidget& window)
{
    if (m_options & AllWindows) {
        qApp->setStyleSheet(m_styleSheet);
    } else {
        window.setStyleSheet(m_styleSheet);
    }
}

} // namespace inkwright
