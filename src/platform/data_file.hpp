#pragma once

#include <cstddef>
#include <string>

namespace hk {

// The whole of a data file the game reads (a scene definition, a table). Throws
// std::runtime_error "<kind> <path>: <why>" when it is missing, unreadable, not a regular file
// (a directory, a FIFO) or larger than `maxBytes`.
std::string readDataFile(const std::string& path, const std::string& kind, size_t maxBytes);

}  // namespace hk
