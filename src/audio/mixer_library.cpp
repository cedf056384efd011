/*
 * Fills a table of SDL_mixer function pointers once, either by looking up symbols in a shared
 * library at run time or from the linked functions; CUPID_MIXER_LIBRARY chooses at build time.
 * Both ways walk the same function list, so a function added there reaches both.
 */
#include "audio/mixer_library.h"

#include <SDL.h>

#include <string>
#include <type_traits>

#include "platform/dev_log.h"

namespace cupid {

namespace {

#ifdef CUPID_MIXER_LIBRARY
const MixerLibrary* load() {
  void* handle = SDL_LoadObject(CUPID_MIXER_LIBRARY);
  if (handle == nullptr) {
    devlog::error(std::string("SDL_mixer: ") + SDL_GetError());
    return nullptr;
  }
  static MixerLibrary library;
  bool complete = true;
  auto resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(handle, name));
    // One missing symbol rejects the whole library, so callers need not test single pointers.
    complete = complete && function != nullptr;
  };
#define CUPID_MIXER_RESOLVE(name) resolve(library.name, #name);
  CUPID_MIXER_FUNCTIONS(CUPID_MIXER_RESOLVE)
#undef CUPID_MIXER_RESOLVE
  if (!complete) {
    devlog::error(std::string("SDL_mixer: ") + SDL_GetError());
    SDL_UnloadObject(handle);
    return nullptr;
  }
  return &library;
}
#else
const MixerLibrary* load() {
  static const MixerLibrary library = [] {
    MixerLibrary linked;
#define CUPID_MIXER_LINK(name) linked.name = &::name;
    CUPID_MIXER_FUNCTIONS(CUPID_MIXER_LINK)
#undef CUPID_MIXER_LINK
    return linked;
  }();
  return &library;
}
#endif

}  // namespace

const MixerLibrary* mixer_library() {
  // A failed load is remembered too: later calls return nullptr without trying again.
  static const MixerLibrary* const library = load();
  return library;
}

}  // namespace cupid
