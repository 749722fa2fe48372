// Name cleaning: the forbidden characters and the character filter of each kind of code page.
// Beyond not crashing, it checks that what cleaning keeps is what a name may hold, and that the
// kept text survives the trip to the code page's bytes and back unchanged.

#include "engine/word/wordtake.h"
#include "runtime/codepage.h"

#include <QList>
#include <QString>

#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkKeptText(QStringView text, const inkwright::CodePage& codePage)
{
    const QString kept = inkwright::KeepAllowedChars(text, codePage);
    for (const char32_t c : kept.toUcs4()) {
        check(codePage.isAllowed(c));
    }
    check(codePage.decode(codePage.encode(kept)) == kept);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const inkwright::CodePage pages[]
        = { inkwright::CodePage::utf8(), inkwright::CodePage::named("WINDOWS-1252"),
              inkwright::CodePage::named("KOI8-R"), inkwright::CodePage::named("SHIFT_JIS") };
    const QString text(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    const QString cleaned = inkwright::RemoveForbiddenNameChars(text);
    for (const QChar c : u"\t\r\n/\\*:?<>|") {
        check(c.isNull() || !cleaned.contains(c));
    }
    for (const auto& page : pages) {
        checkKeptText(cleaned, page);
    }
    const QStringView set = QStringView(text).first(std::min<qsizetype>(text.size(), 4));
    check(inkwright::FilterChars(text, set, true).size()
            + inkwright::FilterChars(text, set, false).size()
        == text.size());
    return 0;
}
