#pragma once

// The face the layouts ask for, "굴림", or a Korean face in its place where the system lacks it. Once, before the
// first window.
void installFonts();
