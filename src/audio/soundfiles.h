#pragma once

#include <QByteArray>
#include <QString>

// The files the music is made from, as the platform has them: the soundfont, and a file's name in the form the
// decoders (mpg123, FluidSynth) open it. One file of the platform's defines these (soundfiles_<platform>.cpp).
namespace soundfiles {

// The soundfont the MIDI music is played with.
QString midiSoundFont();

// A file's name as mpg123 and FluidSynth take it.
QByteArray forDecoders(const QString &file);

} // namespace soundfiles
