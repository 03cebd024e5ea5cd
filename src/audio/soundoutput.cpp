/*
 * Ties the output's lock to a scope and renames the output whenever the game's language changes.
 */
#include "audio/soundoutput.h"

#include "i18n/words.h"

#include <QCoreApplication>

SoundOutput::Lock::Lock(SoundOutput &output)
    : m_output(output)
{
    m_output.lock();
}

SoundOutput::Lock::~Lock()
{
    m_output.unlock();
}

SoundOutput::SoundOutput() = default;
SoundOutput::~SoundOutput() = default;

void SoundOutput::followLanguage()
{
    if (m_followed)
        return;
    m_followed = std::make_shared<bool>(true);
    // The language changes for the whole application, which may outlive the output.
    i18n::follow(QCoreApplication::instance(), [this, alive = std::weak_ptr<bool>(m_followed)] {
        // The flag goes with the output, so once it has expired, this must not be touched, not
        // even to lock.
        if (alive.expired())
            return;
        Lock lock(*this);
        setName(i18n::gameName());
    });
}
