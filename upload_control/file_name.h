// The file name of a path, as the upload form names a file.
#pragma once
#include <string_view>

namespace remitra {

// The text after the last separator ('/' or '\'), when that separator is not the first
// character; otherwise (no separator, or only one at index 0) the whole text. A path that
// ends with a separator gives an empty name. The result views `path`.
std::u16string_view FileNameFromPath(std::u16string_view path);

}  // namespace remitra
