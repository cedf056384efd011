/*
 * Reports on standard error, then in a small window, that a game is already running. The notice is
 * painted once into a Cairo surface and uploaded to a texture; after that the loop merely redraws
 * the texture until closes accepts an event. Each SDL object is made only when the one before it
 * exists, and those that were made are released at the end.
 */
#include "app/already_running.h"

#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>

#include "engine/default_font.h"
#include "platform/paths.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* TITLE = "实习丘比特";
constexpr const char* ALREADY_RUNNING = "实习丘比特已经在运行了。";
constexpr int WIDTH = 460, HEIGHT = 150;
constexpr double TEXT_SIZE = 22;

void set_source(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The notice on the theme's cream, centred, in the game's face.
void paint(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  set_source(cr, UiTheme::CREAM);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(default_font_family().c_str());
  // Pango counts in units of 1/PANGO_SCALE, so 22 pixels are passed as 22 * 1024 = 22528.
  pango_font_description_set_absolute_size(font, TEXT_SIZE * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, ALREADY_RUNNING, -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  // A text measured at 260 by 30 would start at (100, 60).
  cairo_move_to(cr, (WIDTH - w) / 2.0, (HEIGHT - h) / 2.0);
  set_source(cr, UiTheme::TEXT);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

bool closes(const SDL_Event& e) {
  return e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP ||
         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

void tell_already_running() {
  std::fprintf(stderr, "cupid-intern: already running on this player's data directory\n");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
  SDL_Window* window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STATIC, WIDTH, HEIGHT)
                                             : nullptr;
  if (texture != nullptr) {
    setup_default_font(package_root());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT);
    paint(surface);
    // SDL copies the pixels into the texture, so the surface can be destroyed right after.
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    SDL_Event e;
    // Draws before the first wait and again after each event that does not close, which repaints a
    // window that was covered; a failing SDL_WaitEvent returns 0 and ends the loop too.
    do {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    } while (SDL_WaitEvent(&e) != 0 && !closes(e));
  }
  // The texture goes before its renderer, as destroying the renderer would free it too.
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace cupid
