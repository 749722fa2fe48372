/*
 * Tests BinaryDataFilter, a ByteSource wrapper that empties every element whose local name is
 * binary-data, whatever its prefix. Everything else passes through: self-closing binary-data, a
 * ">" inside quoted attributes, comments, CDATA, processing instructions and a DOCTYPE internal
 * subset. Each case is fed to the filter in source chunks of 1 to 9 bytes and once in a single 1
 * MiB chunk, and is read back through a 5-byte buffer. Every state of the filter therefore meets a
 * chunk boundary, and the output must not depend on where those boundaries fall.
 */
#include "engine/native/odf/binarydatafilter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace inkwright::odf {
namespace {

// Hands out its bytes a few at a time, so every state of the filter meets a chunk boundary.
class TrickleSource : public ByteSource
{
public:
    TrickleSource(QByteArray bytes, qint64 step)
        : m_bytes(std::move(bytes))
        , m_step(step)
    { }
    qint64 read(char* data, qint64 maxSize) override
    {
        // Takes the smallest of the step, the caller's room and what is left. For example, with 10
        // bytes, a step of 3 and an offset of 9, it hands out 1 byte, and 0 from then on.
        const qint64 n = std::min({ m_step, maxSize, qint64(m_bytes.size()) - m_offset });
        std::copy_n(m_bytes.constData() + m_offset, n, data);
        m_offset += n;
        return n;
    }

private:
    QByteArray m_bytes;
    qint64 m_step;
    qint64 m_offset = 0;
};

QByteArray Filtered(const QByteArray& input, qint64 step)
{
    BinaryDataFilter filter(std::make_unique<TrickleSource>(input, step));
    QByteArray output;
    char buffer[5];
    // Reads until the filter returns 0 or less. The 5-byte buffer forces the filter's output to be
    // split as well as its input.
    for (qint64 n; (n = filter.read(buffer, sizeof buffer)) > 0;) {
        output.append(buffer, n);
    }
    return output;
}

struct FilterCase
{
    const char* name;
    QByteArray input;
    QByteArray expected;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

const FilterCase FilterCases[] = {
    { "DropsContentWhateverThePrefix",
        "<r><office:binary-data>QUJD\nREVG</office:binary-data><x:binary-data a='1'>AAAA"
        "</x:binary-data><binary-data>BB</binary-data><t>keep</t></r>",
        "<r><office:binary-data></office:binary-data><x:binary-data a='1'></x:binary-data>"
        "<binary-data></binary-data><t>keep</t></r>" },
    { "KeepsOtherText", "<a:p>binary-data text</a:p><a:binary-datum>kept</a:binary-datum>",
        "<a:p>binary-data text</a:p><a:binary-datum>kept</a:binary-datum>" },
    { "SelfClosingElementDropsNothing", "<r><o:binary-data/>after</r>",
        "<r><o:binary-data/>after</r>" },
    { "QuotedGreaterThanDoesNotEndTheTag",
        "<o:binary-data a=\"x>y\" b='/>'>AAAA</o:binary-data><p q=\">\">text</p>",
        "<o:binary-data a=\"x>y\" b='/>'></o:binary-data><p q=\">\">text</p>" },
    { "CommentsCDataAndInstructionsAreNotTags",
        "<?pi <o:binary-data>?>kept<!-- <o:binary-data> -->kept<![CDATA[<o:binary-data>]]>kept",
        "<?pi <o:binary-data>?>kept<!-- <o:binary-data> -->kept<![CDATA[<o:binary-data>]]>kept" },
    { "DoctypeWithInternalSubset",
        "<!DOCTYPE r [<!ENTITY e \"v\">]><r><o:binary-data>AAAA</o:binary-data>x</r>",
        "<!DOCTYPE r [<!ENTITY e \"v\">]><r><o:binary-data></o:binary-data>x</r>" },
};

class BinaryDataFilterTest : public testing::TestWithParam<FilterCase>
{
};

TEST_P(BinaryDataFilterTest, SameResultForEveryChunkSize)
{
    for (qint64 step = 1; step <= 9; ++step) {
        EXPECT_EQ(Filtered(GetParam().input, step), GetParam().expected) << "step " << step;
    }
    // 1 << 20 is 1048576 bytes, more than any case holds, so the whole input arrives in one read.
    EXPECT_EQ(Filtered(GetParam().input, 1 << 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryDataFilterTest, testing::ValuesIn(FilterCases),
    [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

} // namespace
} // namespace inkwright::odf
