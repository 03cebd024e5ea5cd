// On Linux the soundfont is Debian's (timgm6mb-soundfont), and file names are the bytes the system keeps them in.

#include "audio/soundfiles.h"

#include <QFile>

namespace soundfiles {

QString midiSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

QByteArray forDecoders(const QString &file)
{
    return QFile::encodeName(file);
}

} // namespace soundfiles
