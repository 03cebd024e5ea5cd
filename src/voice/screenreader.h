#pragma once

#include <memory>

namespace voice {

// Whether a screen reader runs on this desktop and reads the game: while one does, the game's own voice keeps
// silent. Asked when the voice is turned on and before each text it says; the answer comes within half a second.
class ScreenReaderCheck
{
public:
    virtual ~ScreenReaderCheck() = default;
    virtual bool isRunning() = 0;
};

// This platform's check; the build chooses the files that make it.
std::unique_ptr<ScreenReaderCheck> makeScreenReaderCheck();

} // namespace voice
