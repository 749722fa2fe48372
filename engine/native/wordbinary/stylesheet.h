#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace inkwright::wordbinary {

// The paragraph styles' page-break-before setting, with inheritance from base styles resolved.
class StyleSheet
{
public:
    StyleSheet() = default;
    // Reads the STSH. A damaged entry ends the list there: styles only add page breaks, so the
    // text stays readable without them.
    explicit StyleSheet(const QByteArray& stsh);

    bool breaksPageBefore(quint16 styleIndex) const
    {
        return styleIndex < m_breaksBefore.size() && m_breaksBefore[styleIndex];
    }

private:
    struct Style
    {
        quint16 base = 0x0FFF;
        std::optional<bool> breaksBefore;
    };

    void readStyles(const QByteArray& stsh);
    void resolve();

    std::vector<Style> m_styles;
    std::vector<bool> m_breaksBefore;
};

} // namespace inkwright::wordbinary
