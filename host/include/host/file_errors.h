// What a host file error means, in words a person can act on, and the error
// a system call's errno becomes.
#pragma once

#include <cstdint>
#include <string>

enum class FileAction : uint8_t { kReading, kWriting };

// The host file error (files.h) for an errno of open, write, rename, ...
int16_t FileErrorOfErrno(int error);
// Why the action failed, as a clause: "the disk is full". Writing names the
// folder where reading names the file (a file being written is made anew, so
// "not found" can only be its folder).
std::string FileErrorReason(int16_t error, FileAction action);
