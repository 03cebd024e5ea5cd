// On Windows the game carries the soundfont beside the program. mpg123 and FluidSynth, built for Windows, take
// file names in UTF-8 and open them by their wide names, so that a folder named in Hangul (a Korean user's
// name) or any other script opens whatever the system's code page.

#include "audio/soundfiles.h"

#include <QCoreApplication>

namespace soundfiles {

QString midiSoundFont()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/TimGM6mb.sf2");
}

QByteArray forDecoders(const QString &file)
{
    return file.toUtf8();
}

} // namespace soundfiles
