// The background music of the show: one playlist for the process, the choice of the next track
// (in list order or at random, once through or looping), and the choice of its player: MP3
// files go to the MPEG player unless the settings send them to the media player, which plays
// everything else. The full-screen window starts the music when it is shown and clears and
// stops it when it closes.
//
// Each player raises its end of play on the UI thread, and both ends lead to PlayNextTrack, so
// the list plays itself through from the event loop. Nothing here reports a failure: a track
// that cannot be played ends the music quietly, and the show goes on. A stop made here is not
// taken as the end of a track, so starting the music afresh while it plays begins at the first
// track and skips nothing.
//
// The players are made on first use and kept to the end of the process; they are freed before
// the Qt application goes, since the MPEG player owns a timer of that application.
#pragma once

#include "core/SaverSetting.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantor {

class TMPEGPlayer;
class TMediaPlayer;

struct TMyMusicSet {
    std::unique_ptr<TMediaList> List;  // a copy of the music list; made on first use
    bool RandomOrder = false;
    bool Loop = false;
    std::string CurrentFile;   // the track chosen or playing; empty for none
    int32_t Index = -1;        // its place in List; -1 for none
    int32_t PlayedCount = -1;  // random order: picks made so far minus one
};

// The playlist of the process.
extern TMyMusicSet MyMusicSet;

// Called by the full-screen window.
void StartMusic();
void ClearPlaylist();
void StopMusic();

void SetPlaylist(const TMediaList& list, bool randomOrder, bool loop);
void ChooseNextTrack();
void PlayNextTrack();
void PlayMp3Track(const std::string& file);
void PlayMediaTrack(const std::string& file);
void StopMp3Track();
void StopMediaTrack();

enum class TMusicPlayer { mpMpeg, mpMedia };

// The player that a track goes to: the MPEG player for ".mp3" in any case of letters, unless
// UseMediaPlayerForMp3 is set; the media player for everything else.
TMusicPlayer PlayerFor(const std::string& file);

// The players, or null before their first track.
TMPEGPlayer* MpegPlayer();
TMediaPlayer* MediaPlayer();
// Frees both players (at the end of the process, and between tests).
void FreeMusicPlayers();

}  // namespace vantor
