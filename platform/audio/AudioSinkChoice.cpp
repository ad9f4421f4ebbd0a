// The one reader of VANTOR_AUDIO_SINK (see AudioSinkChoice.h).
#include "platform/audio/AudioSinkChoice.h"

#include <cstdlib>
#include <cstring>

namespace vantor {

TAudioSinkChoice AudioSinkChoice() {
    TAudioSinkChoice choice;
    // The variable is read on each call, so a change to the environment counts from the next call
    // on.
    const char* value = std::getenv("VANTOR_AUDIO_SINK");
    if (!value) return choice;
    if (std::strcmp(value, "null") == 0) {
        choice.Kind = TAudioSinkChoice::TKind::Null;
    } else if (std::strncmp(value, "wav:", 4) == 0 && value[4] != '\0') {
        choice.Kind = TAudioSinkChoice::TKind::Wav;
        choice.Path = value + 4;
    }
    return choice;
}

}  // namespace vantor
