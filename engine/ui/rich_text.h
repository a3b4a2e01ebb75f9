// reef::RichText: a label whose text carries colour tags:
//
//     "金币 <color=#63cc7E>+100</color>"   "<color=red>危险</color>"   "<color=#ff000080>faded</color>"
//
// A tag is <color=#RRGGBB>, <color=#RRGGBBAA> (hex digits in either case) or <color=NAME> with a named
// colour (see ParseRichText), closed by </color>. Tags nest; a closing tag goes back to the colour
// outside it, and a tag left open runs to the end. Anything that is not such a tag, a malformed one,
// an unknown colour, another kind of tag or a </color> with nothing open, shows as plain text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace reef {

/// Splits `text` into runs at its colour tags; text outside any tag gets `baseColor`. Adjacent runs of
/// one colour are merged and empty ones left out.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);
/// The colour of a tag value: "#RRGGBB", "#RRGGBBAA", or a name: red, green, blue, white, black, yellow,
/// orange, cyan (aqua), magenta (fuchsia), grey (gray), purple, brown, lime, navy, teal, olive,
/// maroon, silver, pink, lightblue, darkblue; names in any case. Empty for anything else.
std::optional<Color> ParseTagColor(std::string_view value);

class RichText : public Text {
  public:
    /// The text split at its colour tags (see above).
    std::vector<TextRun> Runs() const override { return ParseRichText(text, color); }
};

}  // namespace reef
