/*
 * Forwards start and attach to a reader the factory makes on first use; end drops it, so the next
 * call makes another.
 */
#include "app/runscopedreader.h"

namespace inkwright {

RunScopedReader::RunScopedReader(Factory make)
    : m_make(std::move(make))
{ }

std::unique_ptr<WordApplication> RunScopedReader::start()
{
    return reader().start();
}

std::unique_ptr<WordApplication> RunScopedReader::attach()
{
    return reader().attach();
}

void RunScopedReader::end()
{
    m_reader.reset();
}

WordAutomation& RunScopedReader::reader()
{
    if (!m_reader) {
        m_reader = m_make();
    }
    return *m_reader;
}

} // namespace inkwright
