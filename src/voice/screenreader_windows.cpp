// Whether a screen reader runs on Windows: Narrator, NVDA and JAWS set the system's screen-reader flag while
// they run.

#include "voice/screenreader.h"

#include <windows.h>

namespace voice {
namespace {

class ScreenReaderFlag final : public ScreenReaderCheck
{
public:
    bool isRunning() override
    {
        BOOL running = FALSE;
        return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
    }
};

} // namespace

std::unique_ptr<ScreenReaderCheck> makeScreenReaderCheck()
{
    return std::make_unique<ScreenReaderFlag>();
}

} // namespace voice
