#pragma once

#include "engine/native/common/pagination.h"
#include "engine/word/documentreader.h"

#include <QString>

namespace inkwright {

// Collects a header or footer story whole; pages do not apply there.
class StoryCollector : public BodySink
{
public:
    bool text(QStringView chunk) override
    {
        AppendToHeldText(m_text, chunk);
        return true;
    }
    bool pageBreak() override { return true; }
    bool wantsPageBreaks() const override { return false; }

    QString takeText() { return std::move(m_text); }

private:
    QString m_text;
};

} // namespace inkwright
