#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace inkwright {

// One open document of a word-processor instance, with its selection.
// Every operation throws RunTimeError when it fails.
class WordDocument
{
public:
    virtual ~WordDocument() = default;

    // Places the insertion point at the start of `page`. A page past the last one stops at the
    // start of the last page, a page below 1 at the start of page 1.
    virtual void goToPage(int page) = 0;

    // Extends the selection from the insertion point to the end of the main text.
    virtual void extendToEnd() = 0;

    // The selected text: paragraph ends as CR (13), line breaks 11, tabs 9, page and section
    // breaks 12, table cells ending in CR + 7.
    // `wordsWanted` is a hint: an implementation may return a prefix of the selection, as long as
    // SelectionHoldsWords() holds for that prefix and `wordsWanted`, or the whole selection.
    virtual QString selectionText(int wordsWanted) = 0;

    virtual int pageCount() = 0;

    // The primary header or footer of the first section, ending in CR; a lone CR when absent.
    virtual QString firstSectionHeaderText() = 0;
    virtual QString firstSectionFooterText() = 0;

    // Whether the pages read from the file alone may differ from a word processor's layout: the
    // file records no rendered page breaks, or breaks that give another page count than the one
    // its producer stored. Only such pages are worth a layout.
    virtual bool pagesNeedLayout() { return false; }

    // Why the pages were not laid out although they needed it, in plain words; nothing when they
    // were laid out or needed no layout.
    virtual std::optional<QString> pagesNotLaidOut() const { return std::nullopt; }
};

// One word-processor instance ("application object").
class WordApplication
{
public:
    virtual ~WordApplication() = default;

    // Opens the document at `path`; it becomes the instance's active document.
    virtual WordDocument& open(const QString& path) = 0;
    virtual void setAlertsOff() = 0;
    virtual QString name() = 0;
    // Ends the instance together with its open document; nothing is saved.
    virtual void quit() = 0;
};

// The word-processor class that instances are created from.
class WordAutomation
{
public:
    virtual ~WordAutomation() = default;

    // A new instance of its own; throws RunTimeError when none can be created.
    virtual std::unique_ptr<WordApplication> start() = 0;
    // The instance that is already running; throws RunTimeError when none runs. Never starts one.
    virtual std::unique_ptr<WordApplication> attach() = 0;
};

} // namespace inkwright
