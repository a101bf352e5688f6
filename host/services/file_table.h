// Private links between the file-reference table and the open files.
#pragma once

#include <optional>
#include <string>

#include "host/files.h"

namespace host_files {

// The path of a live reference.
std::optional<std::string> PathOf(FileRef ref);
// Closes every file the reference has open, throwing unfinished writes away.
void AbandonOpenFiles(FileRef ref);

}  // namespace host_files
