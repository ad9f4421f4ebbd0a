// Where the sound of both music players goes. The environment variable VANTOR_AUDIO_SINK is
// read here and nowhere else, so the MPEG decoder library and the media player cannot read it
// two ways:
//   unset or anything else   the system's default audio device;
//   null                     discard the sound, paced in real time like a device;
//   wav:PATH                 record the sound into the WAV file PATH (see TWavRecorder).
// This folder holds only POSIX code: the decoder library links it as well as the program.
#pragma once

#include <string>

namespace vantor {

struct TAudioSinkChoice {
    enum class TKind { Device, Null, Wav };
    TKind Kind = TKind::Device;
    std::string Path;  // the WAV file, for Wav

    bool Records() const { return Kind == TKind::Wav; }
};

// The choice that VANTOR_AUDIO_SINK makes now.
TAudioSinkChoice AudioSinkChoice();

}  // namespace vantor
