#pragma once
// Opens a challenge turn as a new match against a waiting opponent would: the player's match
// options, the match record of a new match with the local player first, the challenge board, then
// "open_game".
void play_turn(int seconds, int letters);
