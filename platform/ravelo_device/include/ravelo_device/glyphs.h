// The renderer's built-in glyphs: 5 columns by 7 rows, one byte per row, bit 4 leftmost.
#pragma once
#include <cstdint>

namespace ravelo::device {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// The rows of a glyph; a blank glyph for characters it does not know. With micr set, 'T',
// 'U', '$' and '-' give the E-13B code-line symbols.
const uint8_t* GlyphRows(char ch, bool micr);

}  // namespace ravelo::device
