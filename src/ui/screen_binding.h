#pragma once
// Hands each new screen of the shell what it works on: the run and the music.
#include "platform/signal.h"
#include "ui/app_context.h"

namespace cupid {

class ScreenShell;
class Widget;

// Gives one screen the context, whatever kind of screen it is.
void bind_screen(Widget& screen, AppContext& context);
// From now on every screen the shell creates gets the context.
[[nodiscard]] Connection bind_screens(ScreenShell& shell, AppContext& context);
// The window's close button: quits, unless the screen shown has work to ask about first.
void quit_when_allowed(ScreenShell& shell, AppContext& context);

}  // namespace cupid
