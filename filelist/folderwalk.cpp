/*
 * Walks the folders breadth-first. collectSubFolders() calls walkLevel() once per depth.
 * walkLevel() puts each folder through walkFolder(), which reads its status, lets events run,
 * skips trash, lists the folder and drops repeats. It then re-checks every sub-folder found in
 * keptSubFolders(). One set of device and inode pairs lasts for the whole walk, and every step
 * runs under one StepRunner by its step name.
 */
#include "filelist/folderwalk.h"

#include "filelist/unsafechars.h"
#include "runtime/eventpump.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <QFile>

#include <climits>

namespace inkwright {

namespace WalkSteps = Steps::CollectSubFolders;

namespace {

bool IsRootFolder(QStringView folder)
{
    // Only names made of slashes alone, such as "/", count as root, so "/home/" does not; root
    // folders are never taken for trash.
    return !folder.isEmpty() && folder.count(u'/') == folder.size();
}

// Directory plus hidden and system, with or without reparse point: the trash folders.
bool IsTrashFolder(int attributes)
{
    using namespace FileAttribute;
    const int trash = Directory | Hidden | System;
    // The match is exact, so a folder that also carries any other attribute is not trash.
    return attributes == trash || attributes == (trash | ReparsePoint);
}

bool IsUnwalkable(ListingFailure failure)
{
    // Only these two failures drop a folder. Any other failure goes on to the identity check and
    // the entries the listing holds.
    return failure == ListingFailure::AccessDenied || failure == ListingFailure::NotFound;
}

} // namespace

FolderWalk::FolderWalk(
    const FolderReader& reader, EventPump& pump, ErrorReporter& errors, const CodePage& codePage)
    : m_reader(reader)
    , m_pump(pump)
    , m_errors(errors)
    , m_codePage(codePage)
{ }

void FolderWalk::collectSubFolders(QStringList& folders)
{
    StepRunner step(m_errors, WalkSteps::Procedure);
    // The set is shared by all levels, so a folder reached again deeper down, through a link, is
    // dropped there.
    std::set<Identity> walked;
    // This first call also removes the starting folders that cannot be listed.
    QStringList level = walkLevel(folders, walked, step);
    while (!level.isEmpty()) {
        // The deeper level is found before `level` is appended, because walkLevel() removes from
        // `level` the folders it drops.
        QStringList deeper = walkLevel(level, walked, step);
        folders += level;
        level = std::move(deeper);
    }
}

// Walks each folder of `level`, drops those that cannot be listed, and returns the kept
// sub-folders of all of them in order.
QStringList FolderWalk::walkLevel(QStringList& level, std::set<Identity>& walked, StepRunner& step)
{
    QStringList next;
    QStringList kept;
    kept.reserve(level.size());
    for (const QString& folder : std::as_const(level)) {
        if (walkFolder(folder, next, walked, step) == Outcome::Keep) {
            kept << folder;
        }
    }
    level = std::move(kept);
    return keptSubFolders(next, step);
}

FolderWalk::Outcome FolderWalk::walkFolder(
    const QString& folder, QStringList& next, std::set<Identity>& walked, StepRunner& step)
{
    PathStatus status;
    step.run(WalkSteps::ReadFolderStatus, [&] { status = m_reader.status(folder); });
    // A non-folder, or a path whose encoded bytes reach PATH_MAX, stays in the list but is not
    // entered.
    if (status.kind != PathKind::Folder || QFile::encodeName(folder).size() >= PATH_MAX) {
        return Outcome::Keep;
    }
    step.run(WalkSteps::ProcessEvents, [&] { m_pump.processEvents(); });
    if (!IsRootFolder(folder) && IsTrashFolder(status.attributes)) {
        return Outcome::Keep;
    }
    FolderListing listing;
    // When the listing step fails, the folder is kept without sub-folders.
    if (!step.run(
            WalkSteps::ListFolder, [&] { listing = m_reader.list(folder, PathKind::Folder); })) {
        return Outcome::Keep;
    }
    if (IsUnwalkable(listing.failure)) {
        return Outcome::Drop;
    }
    const FolderIdentity& id = listing.identity;
    // A listing without an identity is never taken as a repeat. A failed insert means that this
    // file was walked already.
    if (id != FolderIdentity {} && !walked.insert({ id.device, id.inode }).second) {
        return Outcome::Drop;
    }
    appendSubFolders(folder, listing, next, step);
    return Outcome::Keep;
}

void FolderWalk::appendSubFolders(
    const QString& folder, const FolderListing& listing, QStringList& next, StepRunner& step)
{
    for (const FolderEntry& entry : listing.entries) {
        step.run(WalkSteps::ProcessEventsPerEntry, [&] { m_pump.processEvents(); });
        step.run(WalkSteps::AppendSubFolder, [&] {
            if (entry.nameIsExact && !HasUnsafeChars(entry.name, m_codePage)) {
                // `folder` ends with "/", so the child path ends with "/" as well, as the next
                // level expects.
                next << folder + entry.name + u'/';
            }
        });
    }
}

// The sub-folders that go into the folder list: those that still exist, less trash folders.
QStringList FolderWalk::keptSubFolders(const QStringList& next, StepRunner& step)
{
    QStringList kept;
    kept.reserve(next.size());
    for (const QString& folder : next) {
        step.run(WalkSteps::KeepSubFolder, [&] {
            if (isKeptSubFolder(folder)) {
                kept << folder;
            }
        });
    }
    return kept;
}

bool FolderWalk::isKeptSubFolder(const QString& folder) const
{
    // The status is read again, so a folder that vanished or changed after its parent was listed
    // is left out here.
    const PathStatus status = m_reader.status(folder);
    if (status.kind != PathKind::Folder) {
        return false;
    }
    m_pump.processEvents();
    return IsRootFolder(folder) || !IsTrashFolder(status.attributes);
}

} // namespace inkwright
