// Reading and writing title files: the file is exactly the title block.
#pragma once

#include <cstdint>

#include "host/files.h"
#include "host/memory.h"

namespace title {

constexpr int16_t kReadTitleFailed = 1;
constexpr int16_t kWriteOpenFailed = -1;

// Reads the title of a file already open for reading (`fileNumber` is what
// OpenFile returned). 0 and the new block in *outTitle; or 1 with *outTitle 0
// for a file that is not a good title: wrong tag or version, a stated size
// other than the file's, records that do not tile the block, a read error,
// or no memory. Nothing is allocated for a stated size the file cannot have.
int16_t ReadTitleFile(int16_t fileNumber, Handle* outTitle);

// Writes the title block, byte for byte with the tag renewed, to the file of
// `fileRef`: 0, kWriteOpenFailed when the file cannot be opened, or the
// host's error of writing or of replacing the old file. The host's file
// record is marked as a title the plug-in wrote.
int16_t WriteTitleFile(FileRef fileRef, Handle title);

}  // namespace title
