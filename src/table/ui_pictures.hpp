#pragma once

#include <string>

namespace hk {

// The numbered interface picture "Pic/UI/<number>": a tile face by its face index (1..34), a
// digit of the result panel. The names of the numbers the table shows are made once: the
// claims, the ready options and the result panel name one for nearly every tile they show.
// Numbers past those made once are named again at each call; that name holds until the next
// such call on the same thread.
const std::string& uiPicture(int number);

}  // namespace hk
