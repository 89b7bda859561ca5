#include "file_name.h"

namespace remitra {

std::u16string_view FileNameFromPath(std::u16string_view path) {
  const size_t i = path.find_last_of(u"/\\");
  if (i == std::u16string_view::npos || i == 0) return path;
  return path.substr(i + 1);
}

}  // namespace remitra
