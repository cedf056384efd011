#pragma once
// The answer to a second start on a data directory where a game already runs.

namespace cupid {

// Shows the notice in a small window of its own until the player closes it, clicks or presses
// a key; without a display only the line on standard error remains. Drawn with the game's own
// text stack: SDL's message box on X11 cannot draw Chinese.
void tell_already_running();

}  // namespace cupid
