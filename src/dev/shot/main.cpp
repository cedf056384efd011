// cupid-shot: draws a layout file, or one event of the content live on the game screen, to a
// PNG without a display, so layout authors and content designers can look at their work.
#include <iostream>
#include <string>
#include <vector>

#include "dev/shot/shot_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cupid::shot::shot_main(args, std::cout, std::cerr);
}
