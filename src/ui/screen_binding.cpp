/*
 * Finds out a screen's concrete type by dynamic_cast and passes it the parts of the context it
 * takes; a screen of another type is left as it is. bind_screens does this for each screen the
 * shell announces.
 */
#include "ui/screen_binding.h"

#include "engine/screen_shell.h"
#include "ui/ending_screen.h"
#include "ui/game_screen.h"
#include "ui/setup_screen.h"
#include "ui/start_screen.h"

namespace cupid {

void bind_screen(Widget& screen, AppContext& context) {
  if (auto* s = dynamic_cast<StartScreen*>(&screen)) s->set_context(&context);
  if (auto* s = dynamic_cast<SetupScreen*>(&screen)) s->set_context(&context);
  if (auto* s = dynamic_cast<EndingScreen*>(&screen)) s->set_game(&context.game);
  if (auto* s = dynamic_cast<GameScreen*>(&screen)) {
    s->set_comforts(context.preferences, context.quit);
    s->set_game(&context.game, context.bgm);
  }
}

Connection bind_screens(ScreenShell& shell, AppContext& context) {
  // The handler keeps this pointer, so the context must outlive the returned connection.
  AppContext* ctx = &context;
  return shell.screen_created.connect([ctx](Widget& screen) { bind_screen(screen, *ctx); });
}

void quit_when_allowed(ScreenShell& shell, AppContext& context) {
  if (!context.quit) return;
  if (auto* game_screen = dynamic_cast<GameScreen*>(shell.current_screen())) {
    game_screen->leave_run(false, context.quit);
    return;
  }
  context.quit();
}

}  // namespace cupid
