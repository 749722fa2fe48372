#pragma once

namespace inkwright {

// The main window's pointer setting. Hourglass marks a busy window: handlers that change the
// pointer leave it alone, and the file list refuses removal while it shows.
enum class MousePointer { Default = 0, Hourglass = 11, Custom = 99 };

class PointerSetting
{
public:
    virtual ~PointerSetting() = default;

    virtual MousePointer pointer() const = 0;
    virtual void setPointer(MousePointer pointer) = 0;

    bool isBusy() const { return pointer() == MousePointer::Hourglass; }
};

} // namespace inkwright
