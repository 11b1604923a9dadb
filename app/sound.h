#pragma once
// Sound rules shared by every screen.

// Plays an effect once (pitch 1, pan 0, gain 1) when MUSIC == 1.
void playEffect(const char* file);
// Plays an effect once without looking at MUSIC (a switch that has just turned sound on).
void playEffectUngated(const char* file);
