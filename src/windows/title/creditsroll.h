#pragma once

#include "i18n/words.h"

#include <QtGlobal>

// The author's notes that roll up the title window's glass panel: each piece after its number of line
// breaks, the first piece on line 25, the last one on the last line.
i18n::Words creditsRoll();

// Shown while the roll is prepared, three times over.
inline constexpr const char *kRollLoadingMessage
    = QT_TRANSLATE_NOOP("creditsRoll", "텍스트파일 불러오는중 입니다. 멈춰도 끄지마십시오");
