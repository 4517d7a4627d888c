#pragma once
// Opens a challenge turn as a random search that found no open match does: the player's match
// options, then the match manager's new match (the local player first, waiting for an opponent),
// which opens the challenge board.
void play_turn(int seconds, int letters);
