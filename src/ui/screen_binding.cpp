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
  AppContext* ctx = &context;
  return shell.screen_created.connect([ctx](Widget& screen) { bind_screen(screen, *ctx); });
}

}  // namespace cupid
