#pragma once

#include <QString>

#include <exception>

namespace inkwright {

// A failure of one step. The procedure that runs the step reports it in the error report box
// and goes on with the next step, so the description is written for the user.
class RunTimeError : public std::exception
{
public:
    explicit RunTimeError(QString description)
        : m_description(std::move(description))
        , m_utf8(m_description.toUtf8())
    { }

    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

// Why a document could not be read or its copy not be written.
enum class DocumentErrorCode {
    NotFound,
    Empty,
    NotARegularFile,
    NotADocument,
    Corrupt,
    Encrypted,
    Unsupported,
    TooLarge,
    // The destination folder's path leaves no room for a file name.
    NoRoomForName,
    // Every name of the "!" series is taken or too long for the destination.
    NoFreeName,
    // A symbolic link whose copy would go beside it, in a folder of another owner.
    UntrustedLink,
    // The reader, another program, ended or was ended over the document.
    ReaderStopped,
    // A document of fixed pages without a character of text on them: a scan.
    NoText,
};

class DocumentError : public RunTimeError
{
public:
    DocumentError(DocumentErrorCode code, QString description)
        : RunTimeError(std::move(description))
        , m_code(code)
    { }

    DocumentErrorCode code() const noexcept { return m_code; }

private:
    DocumentErrorCode m_code;
};

} // namespace inkwright
