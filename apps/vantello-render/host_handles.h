// Host objects the command-line tools hold for one drawing: a file reference
// and a frame, each released when it goes out of scope.
#pragma once

#include <string>

#include "host/files.h"
#include "host/frames.h"

// A host file reference of a path; 0 when none could be made.
struct TitleFile {
    explicit TitleFile(const std::string& path) : ref(NewFileRef(path.c_str())) {}
    ~TitleFile() {
        if (ref != 0) ReleaseFileRef(ref);
    }
    TitleFile(const TitleFile&) = delete;
    TitleFile& operator=(const TitleFile&) = delete;
    FileRef ref;
};

// A host frame of the rectangle's size, all pixels 0; id 0 when none could be made.
struct HostFrame {
    explicit HostFrame(const RECT& bounds) {
        if (NewFrame(&id, &bounds) != 0) id = 0;
    }
    ~HostFrame() {
        if (id != 0) DisposeFrame(id);
    }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;
    FrameId id = 0;
};
