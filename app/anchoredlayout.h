#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace inkwright {

// How a control follows its container's growth in one direction.
enum class Follow {
    Stay, // keeps its place and size
    Stretch, // grows with the container
    Move, // keeps its distance to the container's far edge
    FirstHalf, // the first of two side-by-side controls: grows by half the growth
    SecondHalf, // the second of them: moves by half the growth and grows by the other half
};

// Lets a container whose controls stand at designed places grow: each control keeps its designed
// geometry at the designed size and follows the growth beyond it as it is told; below the
// designed height the same rules shrink it (a stretching control gets lower, the controls below
// it move up). The designed size is the container's size when the layout is made.
class AnchoredLayout : public QObject
{
    Q_OBJECT

public:
    explicit AnchoredLayout(QWidget& container);

    // `control` (a child of the container, at its designed place) follows the growth.
    void add(QWidget* control, Follow horizontally, Follow vertically);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        QWidget* control;
        QRect designed;
        Follow horizontally;
        Follow vertically;
    };

    void place() const;

    QWidget& m_container;
    QSize m_designed;
    QList<Entry> m_entries;
};

} // namespace inkwright
