// The entry table of mpegdll.so, the MPEG audio decoder library that the MPEG player loads at
// run time. Both sides include this header: the library defines the functions with C linkage
// under these names, and the player resolves them by name into pointers of these types. All
// integers are 32 bits wide; strings are zero-terminated 8-bit text.
//
// Positions and lengths are in milliseconds. Player modes are the MPEG_MODE_* values below; only
// MPEG_MODE_PLAYING (3) is relied on by the player. Failures are reported by MpegLastError after
// the call, with the codes MPEG_ERR_*.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    MPEG_MODE_CLOSED = 0,   // no stream open
    MPEG_MODE_STOPPED = 1,  // a stream is open, not playing (never started, or stopped)
    MPEG_MODE_ENDED = 2,    // the stream was played to its end
    MPEG_MODE_PLAYING = 3,
    MPEG_MODE_PAUSED = 4
};

enum {
    MPEG_ERR_NONE = 0,
    MPEG_ERR_DECODER = 1,       // internal decoder error
    MPEG_ERR_MODE = 2,          // the call does not fit the player's mode
    MPEG_ERR_INPUT = 3,         // the stream cannot be opened or holds no MPEG audio
    MPEG_ERR_NOT_SEEKABLE = 4,  // the stream cannot be positioned
    MPEG_ERR_OUTPUT = 5         // the output device cannot be opened or written
};

enum { MPEG_DEVICE_DEFAULT = 0, MPEG_DEVICE_PCM_FILE = 2 };

typedef void (*MpegStreamCallback)(void);

typedef uint8_t (*MpegInitProc)(void);
typedef void (*MpegDeinitProc)(void);
// name, stream flag (0 = file), six stream callbacks and a user context (all null for a file).
typedef void (*MpegOpenProc)(const char* name, int32_t fromStream, MpegStreamCallback onOpen,
                             MpegStreamCallback onClose, MpegStreamCallback onRestart,
                             MpegStreamCallback onRead, MpegStreamCallback onSeek,
                             MpegStreamCallback onSize, void* user);
typedef void (*MpegPauseProc)(int32_t resume);       // low byte 0 pauses, 1 continues
typedef void (*MpegVoidProc)(void);                  // Restart, Stop, Close, ResetPlayerMode
typedef void (*MpegSetPriorityProc)(int32_t level);  // -15 .. 15
typedef void (*MpegSetOutputDeviceProc)(int32_t device, const char* fileName);
// start and end position (end 0 = to the end); the byte at endFlag is set nonzero, atomically,
// when playing reaches the end. Returns 0 when playing started.
typedef int32_t (*MpegPlayProc)(int32_t startPos, int32_t endPos, uint8_t* endFlag);
typedef int32_t (*MpegIntProc)(void);  // GetFrequency .. GetLength, LastError
typedef void (*MpegSeekProc)(int32_t pos);

#ifdef __cplusplus
}
#endif
