#pragma once

#include "engine/native/common/xmlstream.h"
#include "engine/native/common/ziparchive.h"

#include <QString>

#include <functional>
#include <memory>

namespace inkwright::ooxml {

// A WordprocessingML package: the ZIP container, its main document part and the parts that the
// main part's relationships name.
class OoxmlPackage
{
public:
    // The largest main part read; the body is streamed, so only the inflated size is bounded.
    static constexpr qint64 MainPartCap = 4LL << 30;

    // Opens the package at `path` and checks that its main part is a word-processing document.
    // Throws DocumentError when it is not.
    explicit OoxmlPackage(const QString& path);

    const QString& mainPart() const { return m_mainPart; }

    // A streaming reader over `part`, refused when the part inflates past `cap` bytes.
    std::unique_ptr<XmlStream> openPart(const QString& part, qint64 cap) const;

    // The part that the main part's first relationship of type `kind` names; empty when none.
    QString mainPartRelatedByType(QStringView kind) const;
    // The part that the package's first relationship of type `kind` names; empty when none.
    QString packageRelatedByType(QStringView kind) const;
    // The part that the main part's relationship `id` names; empty when none.
    QString mainPartRelatedById(QStringView id) const;

    struct Relationship
    {
        QStringView id;
        QStringView type;
    };

private:
    QString findMainPart() const;
    // The part that the first relationship of `sourcePart` that `matches` accepts names; empty
    // when none does. An empty `sourcePart` stands for the package itself.
    QString relatedPart(
        const QString& sourcePart, const std::function<bool(const Relationship&)>& matches) const;
    void checkMainPartContentType() const;
    void checkMainPartRoot() const;

    ZipArchive m_zip;
    QString m_mainPart;
};

} // namespace inkwright::ooxml
