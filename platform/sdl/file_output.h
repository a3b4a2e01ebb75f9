// Files the player asked for (a screenshot, an input log): written whole or not at all. The bytes go to
// a new file beside the target, are flushed to the disk, and only then take the target's name, so a full
// disk or a failed write never leaves a cut-off file, or a cut-off replacement of an older one.
#pragma once

#include <string>
#include <string_view>

namespace reef::platform {

/// Writes `bytes` to `path` whole, replacing the file there only when every byte is on the disk (a link
/// is followed: the file it names is replaced). Returns the error (naming the path and the system's
/// reason), or empty on success. On failure the old file is untouched and nothing new is left behind.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace reef::platform
