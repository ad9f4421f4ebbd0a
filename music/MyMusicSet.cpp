// The music playlist and its two players (see MyMusicSet.h).
#include "music/MyMusicSet.h"

#include "core/FileNames.h"
#include "core/SettingsFile.h"
#include "core/StrUtils.h"
#include "music/MPEGPlayer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Log.h"
#include "platform/system/MediaPlayer.h"
#include "platform/system/Random.h"

#include <QCoreApplication>

namespace vantor {

TMyMusicSet MyMusicSet;

namespace {

std::unique_ptr<TMPEGPlayer> Mpeg;
std::unique_ptr<TMediaPlayer> Media;
// Set once FreeMusicPlayers is registered with the current application; FreeMusicPlayers clears it
// so that a player made afterwards registers again.
bool FreeAtAppEnd = false;

// The players hold objects of the Qt application (a timer) and of GStreamer: free them while
// the application still exists.
void FreePlayersWithTheApplication() {
    // Without a Qt application nothing is registered, and the flag stays false so that a later
    // call can still register.
    if (FreeAtAppEnd || !QCoreApplication::instance()) return;
    qAddPostRoutine(FreeMusicPlayers);
    FreeAtAppEnd = true;
}

// The end of a track from either player.
void TrackEnded() {
    PlayNextTrack();
}

}  // namespace

TMPEGPlayer* MpegPlayer() {
    return Mpeg.get();
}
TMediaPlayer* MediaPlayer() {
    return Media.get();
}

void FreeMusicPlayers() {
    Mpeg.reset();
    Media.reset();
    FreeAtAppEnd = false;
}

void StartMusic() {
    // The old playback is stopped before the list is replaced; since a stop here is no end of a
    // track, the new list begins at its first choice.
    if (!Settings.PlayMusic || Settings.MusicList.empty()) return;
    StopMusic();
    SetPlaylist(Settings.MusicList, Settings.RandomMusic, Settings.LoopMusic);
    PlayNextTrack();
}

void SetPlaylist(const TMediaList& list, bool randomOrder, bool loop) {
    if (!MyMusicSet.List) MyMusicSet.List = std::make_unique<TMediaList>();
    *MyMusicSet.List = list;
    MyMusicSet.RandomOrder = randomOrder;
    MyMusicSet.Loop = loop;
    Randomize();
    MyMusicSet.CurrentFile.clear();
    // Index -1 makes the next choice in list order start at 0, and PlayedCount -1 makes the first
    // random pick count as 0.
    MyMusicSet.Index = -1;
    MyMusicSet.PlayedCount = -1;
}

void ClearPlaylist() {
    if (MyMusicSet.List) MyMusicSet.List->clear();
    MyMusicSet.CurrentFile.clear();
    MyMusicSet.Index = -1;
    MyMusicSet.PlayedCount = -1;
}

void ChooseNextTrack() {
    TMyMusicSet& m = MyMusicSet;
    m.CurrentFile.clear();
    if (!m.List || m.List->empty()) return;
    const auto count = int32_t(m.List->size());
    if (m.RandomOrder) {
        // With 3 tracks and no Loop, picks are made at PlayedCount 0, 1 and 2, and at 3 the music
        // ends; a track may be picked more than once.
        ++m.PlayedCount;
        if (!m.Loop && m.PlayedCount >= count)
            m.Index = -1;
        else
            m.Index = int32_t(Rand(uint32_t(count)));
    } else if (m.Index == -1) {
        m.Index = 0;
    } else if (++m.Index >= count) {
        m.Index = m.Loop ? 0 : -1;
    }
    // With no track chosen, CurrentFile stays empty, which PlayNextTrack takes as the end of the
    // music.
    if (m.Index == -1)
        m.PlayedCount = -1;
    else
        m.CurrentFile = (*m.List)[size_t(m.Index)];
}

TMusicPlayer PlayerFor(const std::string& file) {
    // Any case of the extension matches, so "a.Mp3" gives ".MP3".
    const bool mp3 = UpperCase(ExtractFileExt(file)) == ".MP3";
    return mp3 && !UseMediaPlayerForMp3 ? TMusicPlayer::mpMpeg : TMusicPlayer::mpMedia;
}

void PlayNextTrack() {
    ChooseNextTrack();
    const std::string file = MyMusicSet.CurrentFile;
    if (file.empty()) return;
    // A missing file starts no player, so no end event follows and the rest of the list is not
    // played.
    if (!FileExists(file)) {
        TLog::Write("music ends: " + file + ": not found");
        return;
    }
    if (PlayerFor(file) == TMusicPlayer::mpMpeg)
        PlayMp3Track(file);
    else
        PlayMediaTrack(file);
}

void PlayMp3Track(const std::string& file) {
    try {
        if (!Mpeg) {
            Mpeg = std::make_unique<TMPEGPlayer>();
            FreePlayersWithTheApplication();
            Mpeg->SetPlayerPriority(TPlayPriority::Normal);
            Mpeg->SetUseTimer(true);
            Mpeg->SetTimerFreq(1000);
            Mpeg->SetAutoPlay(false);
            Mpeg->SetOutputDevice(TOutputDevice::wavemapper);
            Mpeg->SetStartPos(0);
            Mpeg->SetEndPos(0);
            Mpeg->SetPathToDLL("");
            // The library's end of play arrives here on the UI thread through the player's timer.
            Mpeg->OnPlayEnd = [](TMPEGPlayer*) { TrackEnded(); };
            // A library that fails to load is not tried again: every later MP3 fails at Open.
            Mpeg->LoadDecoder();
        }
        // Setting the stream name closes the stream left open by the previous track before Open.
        Mpeg->SetStreamName(file);
        Mpeg->Open();
        Mpeg->Play();
    } catch (const std::exception& e) {
        // A failure starts nothing, so no end event follows and the music stops at this track.
        TLog::Write("music ends: " + file + ": " + e.what());
    }
}

void PlayMediaTrack(const std::string& file) {
    try {
        if (!Media) {
            Media = std::make_unique<TMediaPlayer>();
            FreePlayersWithTheApplication();
            // Only our own Stop aborts a play, and a stop is no end of a track.
            Media->OnNotify = [](TMediaPlayer* player) {
                if (player->NotifyValue() != TMPNotifyValues::nvAborted) TrackEnded();
            };
        }
        // The previous file is closed before the name changes.
        Media->Close();
        Media->FileName = file;
        Media->Open();
        Media->Play();
    } catch (const std::exception& e) {
        TLog::Write("music ends: " + file + ": " + e.what());
    }
}

void StopMp3Track() {
    if (!Mpeg) return;
    // Library errors are logged and not thrown, so StopMusic still goes on to the media player.
    try {
        if (Mpeg->GetMode() == 3) {
            Mpeg->Stop();
            Mpeg->Close();
        }
    } catch (const std::exception& e) {
        TLog::Write(std::string("music: the MP3 track did not stop: ") + e.what());
    }
}

void StopMediaTrack() {
    if (!Media) return;
    try {
        // A track that is not playing is left as it is.
        if (Media->Mode() == TMPModes::mpPlaying) {
            Media->Stop();
            Media->Close();
        }
    } catch (const std::exception& e) {
        TLog::Write(std::string("music: the track did not stop: ") + e.what());
    }
}

void StopMusic() {
    StopMp3Track();
    StopMediaTrack();
    // Index and PlayedCount are kept; StartMusic resets them through SetPlaylist.
    MyMusicSet.CurrentFile.clear();
}

}  // namespace vantor
