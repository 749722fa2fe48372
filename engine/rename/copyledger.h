#pragma once

#include "engine/files/copyidentity.h"
#include "engine/rename/renameoutcome.h"

namespace inkwright {

// Where each copy is recorded before it gets a name, so that no copy can ever stand under a name
// that no record knows of: a copy is named only after its record is written, and a copy whose
// record cannot be written is never named (it vanishes with its nameless file).
class CopyLedger
{
public:
    virtual ~CopyLedger() = default;

    // Records that the copy `identity` is about to be named `outcome.target`; `outcome` is the
    // document's outcome should the name be given. Called again with the next name when the
    // name turned out to be taken. Throws RunTimeError when the record cannot be written.
    virtual void recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity) = 0;
};

} // namespace inkwright
