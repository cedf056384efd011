// The floor of start-up: the least a program of this stack does before its first frame shows.
// It opens the window the game opens (same size, flags, renderer and full-screen request),
// sets one line of Chinese with Pango into a Cairo frame of the renderer's size, uploads it to
// a streaming texture and presents it, then answers bench_startup the way the game does.
#include <SDL.h>
#include <pango/pangocairo.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

// The game's window before its settings and shell change anything.
constexpr int WIDTH = 1624;
constexpr int HEIGHT = 750;
constexpr int MIN_WIDTH = 960;
constexpr int MIN_HEIGHT = 450;

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_Window* window = SDL_CreateWindow("实习丘比特", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return 1;
  SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(frame);
  cairo_set_source_rgb(cr, 1.0, 0.96, 0.93);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC Bold 96px");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "实习丘比特", -1);
  cairo_set_source_rgb(cr, 0.83, 0.4, 0.52);
  cairo_move_to(cr, w / 3.0, h / 8.0);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(frame);

  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(frame), cairo_image_surface_get_stride(frame));
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);

  if (const char* probe = getenv("CUPID_STARTUP_PROBE"); probe != nullptr && *probe != '\0') {
    const std::string line = std::to_string(clock_ns(CLOCK_MONOTONIC)) + " " +
                             std::to_string(clock_ns(CLOCK_PROCESS_CPUTIME_ID)) + " " +
                             std::to_string(clock_ns(CLOCK_THREAD_CPUTIME_ID)) + " " + std::to_string(w) + " " +
                             std::to_string(h) + "\n";
    if (write(atoi(probe), line.data(), line.size()) < 0) return 1;
  }
  SDL_DestroyTexture(texture);
  cairo_surface_destroy(frame);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
