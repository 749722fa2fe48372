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

// Why a document could not be read or copied.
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
