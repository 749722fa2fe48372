#pragma once

#include <QProgressBar>

namespace inkwright {

// A progress bar from 0 to 100 that shows a text of the program's choosing, taken literally.
class CaptionedProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit CaptionedProgressBar(QWidget* parent = nullptr);

    // Throws RunTimeError for a value outside 0..100.
    void setPercent(int value);
    void setCaption(const QString& caption);
    QString text() const override { return m_caption; }

private:
    QString m_caption;
};

} // namespace inkwright
