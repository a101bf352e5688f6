// Host files: files are named by a file reference (a short), each with the
// host's file record. Reading and writing go through the number that
// OpenFile returns; CloseFile takes the reference. Results: 0 = done.
#pragma once

#include <cstdint>

using FileRef = int16_t;

constexpr int16_t kOpenForReading = 0;
constexpr int16_t kOpenForWriting = 1;
constexpr int16_t kFromStart = 1;

constexpr int16_t kFileNotFoundError = -43;
constexpr int16_t kIoError = -36;
constexpr int16_t kEndOfFileError = -39;
constexpr int16_t kFileBusyError = -47;
constexpr int16_t kBadRefError = -51;

constexpr int32_t kHostFileRecordSize = 512;

// The host's file record of a reference (kHostFileRecordSize bytes), or null.
uint8_t* GetFileInfo(FileRef ref);

// Returns a file number >= 0, or a negative error. Writing goes to a file
// beside the real one, which replaces it at CloseFile only when every write
// succeeded, so a failed save never damages the file that was there.
int16_t OpenFile(FileRef ref, int16_t mode);
int16_t CloseFile(FileRef ref);
int16_t SetFilePosition(int16_t number, int16_t mode, int32_t offset);
// *count bytes are read; fewer than asked is a failure (*count tells how many).
int16_t ReadFile(int16_t number, int32_t* count, void* buffer);
int16_t WriteFile(int16_t number, int32_t* count, const void* buffer);

// ---- File-reference bookkeeping ----
// A new reference for a path (the file need not exist yet); 0 on failure.
FileRef NewFileRef(const char* path);
void RetainFileRef(FileRef ref);
void ReleaseFileRef(FileRef ref);
// The path of a reference, or null.
const char* GetFileRefPath(FileRef ref);
