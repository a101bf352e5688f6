// Host files: files are named by a file reference (a short), each with the
// host's file record. Reading and writing go through the number that
// OpenFile returns; CloseFile takes the reference. Results: 0 = done,
// negative = an error below.
#pragma once

#include <cstdint>

using FileRef = int16_t;

constexpr int16_t kOpenForReading = 0;
constexpr int16_t kOpenForWriting = 1;

// SetFilePosition modes.
constexpr int16_t kFromStart = 1;
constexpr int16_t kFromEnd = 2;
constexpr int16_t kFromCurrent = 3;

constexpr int16_t kDiskFullError = -34;
constexpr int16_t kIoError = -36;
constexpr int16_t kBadNameError = -37;      // the name is longer than the file system takes
constexpr int16_t kFileNotOpenError = -38;
constexpr int16_t kEndOfFileError = -39;
constexpr int16_t kPositionError = -40;
constexpr int16_t kTooManyFilesError = -42;
constexpr int16_t kFileNotFoundError = -43;
constexpr int16_t kFileLockedError = -45;   // the file itself is read-only
constexpr int16_t kVolumeLockedError = -46; // the file system is mounted read-only
constexpr int16_t kFileBusyError = -47;
constexpr int16_t kParameterError = -50;
constexpr int16_t kBadRefError = -51;
constexpr int16_t kPermissionError = -54;
constexpr int16_t kWritePermissionError = -61;
constexpr int16_t kNotAFileError = -1302;
constexpr int16_t kLinkLoopError = -1303;   // the name goes round a loop of symbolic links

constexpr int32_t kHostFileRecordSize = 512;

// The host's file record of a reference (kHostFileRecordSize bytes, zero
// when the reference is made), or null. It stays put until the reference is
// released; the plug-in owns bytes 292 to 331 of it.
uint8_t* GetFileInfo(FileRef ref);

// Returns a file number >= 0, or a negative error: kFileNotFoundError,
// kPermissionError, kNotAFileError (a folder, FIFO or device), kBadRefError.
// Reading starts at position 0 of the file as it is.
// Writing goes to a new, empty file beside the real one, which replaces it at
// CloseFile only when every write succeeded, so a failed save never damages
// the file that was there, and the saved file holds exactly what was written
// (see output_file.h: devices are written directly, links are kept, and a
// read-only file refuses with kFileLockedError).
int16_t OpenFile(FileRef ref, int16_t mode);
// Closes the file the reference opened last. For a file opened for writing
// the result tells whether the new contents replaced the old file (0) or
// were thrown away (the write error, or the error of replacing).
int16_t CloseFile(FileRef ref);
int16_t SetFilePosition(int16_t number, int16_t mode, int32_t offset);
// *count bytes are read; fewer than asked is a failure, kEndOfFileError
// (*count tells how many were read).
int16_t ReadFile(int16_t number, int32_t* count, void* buffer);
// *count tells how many bytes were written; any failure also dooms the file
// to be thrown away at CloseFile.
int16_t WriteFile(int16_t number, int32_t* count, const void* buffer);
// Length in bytes of an open file.
int16_t GetFileLength(int16_t number, int32_t* length);

// ---- File-reference bookkeeping ----
// A reference for a path (the file need not exist yet), with one retain;
// 0 on failure. The same path always gives the same reference (retained once
// more), so a file has one host file record.
FileRef NewFileRef(const char* path);
void RetainFileRef(FileRef ref);
// The last release forgets the reference and its record; a file it still has
// open is closed, and one opened for writing is thrown away.
void ReleaseFileRef(FileRef ref);
// The path of a reference, or null.
const char* GetFileRefPath(FileRef ref);

// ---- Write results, for the shell to judge a save by ----
// What the last write of the reference came to: 0 when it replaced the file,
// the error when it was thrown away or could not be opened, kNoWriteFinished
// when none was finished since ForgetLastFileWrite (or ever).
constexpr int16_t kNoWriteFinished = 1;
int16_t LastFileWriteResult(FileRef ref);
void ForgetLastFileWrite(FileRef ref);

// ---- Test controls (not called by the plug-in) ----
// Writes fail (kDiskFullError) once `bytes` more bytes have been written, as
// on a full disk; a write that crosses the limit writes only up to it.
// `atFailure` (no host file calls) runs once as the failure strikes, so a
// test can act as another program at that moment.
void FailFileWritesAfter(int32_t bytes, void (*atFailure)() = nullptr);
void StopFailingFileWrites();
