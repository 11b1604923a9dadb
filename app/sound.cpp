/*
 * Effects go through the MUSIC check unless the caller picks the ungated entry.
 */
#include "app/sound.h"

#include "app/globals.h"
#include "engine/audio/audio_player.h"

void playEffectUngated(const char* file)
{
    engine::AudioPlayer::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void playEffect(const char* file)
{
    if (MUSIC == 1) playEffectUngated(file);
}
