#include "core/game.h"

namespace cupid {

int Game::get_aff(const std::string& from, const std::string& to) const {
  auto it = _aff.find(_akey(from, to));
  return it == _aff.end() ? 0 : it->second;
}

}  // namespace cupid
